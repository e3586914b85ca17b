#include "shell/message1.h"

#include "shell/dispatch.h"
#include "shell/platform.h"
#include "shell/status_panel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

Message1::Message1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MESSAGE1"));
    setWindowTitle(QStringLiteral("Tabuliga"));
    setFixedSize(twipsToPixels(QSize(3915, 1965)));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(rect());

    auto* text = new QLabel(QStringLiteral("Liga ist noch nicht erstellt!"), panel);
    QFont f = text->font();
    f.setPointSizeF(13.5);
    f.setBold(true);
    text->setFont(f);
    text->setAlignment(Qt::AlignCenter);
    text->setGeometry(0, twipsToPixels(90), width(), twipsToPixels(450));

    auto* stop = new QLabel(panel);
    stop->setObjectName(QStringLiteral("Bild1"));
    const QSize stopSize = twipsToPixels(QSize(480, 480));
    stop->setPixmap(QIcon(QStringLiteral(":/pictures/stop.svg")).pixmap(stopSize));
    stop->setGeometry(QRect(twipsToPixels(QPoint(1635, 585)), stopSize));

    okButton = new QPushButton(QStringLiteral("&OK"), panel);
    okButton->setObjectName(QStringLiteral("SSCommand1"));
    okButton->setGeometry(QRect(twipsToPixels(QPoint(1200, 1260)), twipsToPixels(QSize(1440, 510))));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, [this] {
        SetStatus(ReadyText);
        accept();
    });
    CentreForm(this);
}

void Message1::closeEvent(QCloseEvent* e) {
    SetStatus(ReadyText);
    QDialog::closeEvent(e);
}

void ShowMessage1() {
    Message1 message(QApplication::activeWindow());
    platform().runDialog(message);
}
