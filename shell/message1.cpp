/*
 * Builds a fixed-size dialogue that says the league has not been created yet. The constructor
 * places the text, the stop picture and the OK button by twip coordinates and widens the layout
 * where the font needs it. ShowMessage1 runs it over the active window, and both OK and closing
 * the window put the ready text back in the status panel.
 */
#include "shell/message1.h"

#include "platform/pictures.h"
#include "platform/platform.h"
#include "shell/dispatch.h"
#include "shell/status_panel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

Message1::Message1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MESSAGE1"));
    setWindowTitle(QStringLiteral("Tabuliga"));
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);

    auto* text = new QLabel(QStringLiteral("Liga ist noch nicht erstellt!"), panel);
    QFont f = text->font();
    f.setPointSizeF(13.5);
    f.setBold(true);
    text->setFont(f);
    text->setAlignment(Qt::AlignCenter);
    // The message keeps its size unless its text needs more room in this font.
    const int textWidth = QFontMetrics(f).horizontalAdvance(text->text()) + twipsToPixels(240);
    // Half the missing width: with 40 pixels too few, extra is 20, the dialogue grows by 40, and
    // picture and button move right by 20, so they keep their place relative to the middle.
    const int extra = std::max(0, textWidth - twipsToPixels(3915)) / 2;
    setFixedSize(twipsToPixels(QSize(3915, 1965)) + QSize(2 * extra, 0));
    panel->setGeometry(rect());
    // At least one line of the font high, so that a tall font is not cut off.
    text->setGeometry(0, twipsToPixels(90), width(),
                      std::max(twipsToPixels(450), QFontMetrics(f).height()));

    auto* stop = new QLabel(panel);
    stop->setObjectName(QStringLiteral("Bild1"));
    const QSize stopSize = twipsToPixels(QSize(480, 480));
    stop->setPixmap(SharedPicture(QStringLiteral(":/pictures/stop.svg"), stopSize));
    stop->setGeometry(QRect(twipsToPixels(QPoint(1635, 585)) + QPoint(extra, 0), stopSize));

    okButton = new QPushButton(QStringLiteral("&OK"), panel);
    okButton->setObjectName(QStringLiteral("SSCommand1"));
    okButton->setGeometry(QRect(twipsToPixels(QPoint(1200, 1260)) + QPoint(extra, 0),
                                twipsToPixels(QSize(1440, 510))));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, [this] {
        SetStatus(ReadyText);
        accept();
    });
    CentreForm(this);
}

// Closing the window does not pass through the button's click handler, so the status is reset here
// too.
void Message1::closeEvent(QCloseEvent* e) {
    SetStatus(ReadyText);
    QDialog::closeEvent(e);
}

void ShowMessage1() {
    Message1 message(QApplication::activeWindow());
    platform().runDialog(message);
}
