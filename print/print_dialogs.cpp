// The print questions and their entry points.
#include "print/print_dialogs.h"

#include "core/league_store.h"
#include "core/ranking.h"
#include "platform/pictures.h"
#include "platform/platform.h"
#include "print/printing.h"
#include "shell/dialogs.h"
#include "shell/status_panel.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

// Text printout style of the help texts.
constexpr int PlainTextMode = 1;

} // namespace

// Builds the window the three questions share. A subclass supplies print(), which runs from the
// button's handler and not from this constructor, where the subclass does not exist yet.
PrintQuestion::PrintQuestion(const QString& objectName, const QString& question, QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Drucken"));
    // Set before the children are placed: the panel takes rect() and the question takes width() as
    // they are now, and no layout corrects them later.
    setFixedSize(twipsToPixels(QSize(4800, 2100)));

    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->setGeometry(rect());

    auto* text = new QLabel(question, SSPanel1);
    QFont f = text->font();
    f.setPointSizeF(13.5);
    f.setBold(true);
    text->setFont(f);
    text->setAlignment(Qt::AlignCenter);
    text->setGeometry(0, twipsToPixels(180), width(), twipsToPixels(600));

    const QSize buttonSize = twipsToPixels(QSize(1335, 705));
    SSCommand1 = new QPushButton(QStringLiteral("&Ja"), SSPanel1);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setGeometry(QRect(twipsToPixels(QPoint(360, 1080)), buttonSize));
    SSCommand1->setDefault(true);
    QFont bf = SSCommand1->font();
    bf.setBold(true);
    SSCommand1->setFont(bf);

    SSCommand2 = new QPushButton(SSPanel1);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    // Mirrors the left button: 4800 - 360 - 1335 = 3105 twips from the left leaves the same 360
    // twips at the right.
    SSCommand2->setGeometry(QRect(twipsToPixels(QPoint(4800 - 360 - 1335, 1080)), buttonSize));
    SSCommand2->setIcon(SharedIcon(QStringLiteral(":/pictures/door.svg")));
    SSCommand2->setIconSize(twipsToPixels(QSize(480, 480)));
    SSCommand2->setAccessibleName(QStringLiteral("Nicht drucken"));
    SSCommand2->setToolTip(QStringLiteral("Nicht drucken"));

    connect(SSCommand1, &QPushButton::clicked, this, [this] {
        // One printout per question, however often the button is pressed.
        if (m_printing)
            return;
        // Set before print(), which may open a message or the PDF question and so let another
        // click in. The dialogue then closes whether or not the printout succeeded, as print()
        // returns nothing.
        m_printing = true;
        print();
        accept();
    });
    connect(SSCommand2, &QPushButton::clicked, this, &QDialog::reject);
    CentreForm(this);
}

Drucker::Drucker(QWidget* parent)
    : PrintQuestion(QStringLiteral("DRUCKER"), QStringLiteral("Drucker eingeschaltet?"), parent) {}

void Drucker::print() {
    PrintLeagueTable();
    SetStatus(ReadyText);
}

// Escape and the window's close button also arrive here through QDialog, so the status line is
// reset on those ways out too.
void Drucker::reject() {
    SetStatus(ReadyText);
    QDialog::reject();
}

Drucker1::Drucker1(QWidget* parent)
    : PrintQuestion(QStringLiteral("DRUCKER1"), QStringLiteral("Drucker bereit?"), parent) {}

// PrintEternalTable() neither loads nor sorts, so the table in memory is put in order first.
void Drucker1::print() {
    SortTable();
    PrintEternalTable();
    SetStatus(ReadyText);
}

void Drucker1::reject() {
    SetStatus(ReadyText);
    QDialog::reject();
}

Drucker2::Drucker2(QWidget* parent)
    : PrintQuestion(QStringLiteral("DRUCKER2"), QStringLiteral("Drucker bereit?"), parent) {
    Bild1 = new QLabel(SSPanel1);
    Bild1->setObjectName(QStringLiteral("Bild1"));
    const QSize iconSize = twipsToPixels(QSize(480, 480));
    Bild1->setPixmap(SharedPicture(QStringLiteral(":/pictures/printer.svg"), iconSize));
    // Centred between the buttons: 2400 - 240 puts the middle of the 480 twips at 2400, and 1080 +
    // (705 - 480) / 2 gives 1192, level with their middle.
    Bild1->setGeometry(QRect(twipsToPixels(QPoint(2400 - 240, 1192)), iconSize));
}

// In another mode nothing is printed, yet the dialogue still closes as accepted.
void Drucker2::print() {
    // Its caller names the style; plain text is the one there is.
    if (MenuMode == PlainTextMode)
        PrintTextFile();
}

void OpenDrucker() {
    Drucker dialog(QApplication::activeWindow());
    platform().runDialog(dialog);
}

void OpenDrucker1() {
    Drucker1 dialog(QApplication::activeWindow());
    platform().runDialog(dialog);
}

void OpenDrucker2() {
    Drucker2 dialog(QApplication::activeWindow());
    platform().runDialog(dialog);
}
