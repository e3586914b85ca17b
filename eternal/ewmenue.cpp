/*
 * Offers five commands on the eternal table as a column of captioned picture buttons. One table of
 * entries drives the loop that builds the rows, and all positions are computed by hand in twips,
 * without a layout. A click first closes this dialogue and then starts its command from within the
 * same handler. The ways of closing differ in what they leave in the status panel, which is why
 * each handler picks its own.
 */
#include "eternal/ewmenue.h"

#include "platform/controls.h"
#include "platform/pictures.h"
#include "platform/platform.h"
#include "shell/dialogs.h"
#include "shell/status_panel.h"
#include "shell/table_screen.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

// Caption and name hold umlauts or ß and are decoded as UTF-8; button and picture are plain ASCII
// and go through Latin-1.
struct Entry {
    const char* caption;
    const char* button;
    const char* picture;
    const char* name; // accessible name and tooltip of the picture button
};

// The order matters: entry i takes kRowTops[i] and ends up as SSCommand(i+1). A further entry also
// needs a row top, a larger buttons array, a higher loop bound and a taller dialogue.
const Entry kEntries[] = {
    {" Tabelle anzeigen", "SSCommand1", ":/pictures/screen.svg", "Ewige Tabelle anzeigen"},
    {" Tabelle drucken", "SSCommand2", ":/pictures/printer.svg", "Ewige Tabelle drucken"},
    {" Tabelle berichtigen", "SSCommand3", ":/pictures/pencil.svg", "Ewige Tabelle berichtigen"},
    {" Saisonabschluß", "SSCommand4", ":/pictures/sum.svg", "Saisonabschluß"},
    {" Beenden", "SSCommand5", ":/pictures/door.svg", "Beenden"},
};

// Twips, as the league chooser beside which this dialogue stands.
constexpr int kWidth = 3060;
constexpr int kHeight = 4200;
constexpr int kRowLeft = 120;
constexpr int kRowWidth = 2800;
constexpr int kRowHeight = 690;
// Steps of 750 leave a gap of 60 below each row of 690. The last row ends at 3375 + 690 = 4065,
// inside the height of 4200.
constexpr int kRowTops[] = {375, 1125, 1875, 2625, 3375};
constexpr int kCaptionLeft = 60;
constexpr int kCaptionWidth = 2160;
// The button starts where the caption ends, 60 + 2160 = 2220, and ends at 2670 of the row's 2800.
constexpr int kButtonLeft = 2220;
constexpr int kButtonTop = 115;
constexpr int kButtonSize = 450;

const QString kWait = QStringLiteral("Einen Moment bitte..........");

} // namespace

Ewmenue::Ewmenue(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EWMENUE"));
    setWindowTitle(QStringLiteral("Ewige Tabelle"));

    const QFont captionFont = boldFont(font(), 9.75);
    int widest = 0;
    for (const Entry& e : kEntries)
        widest = std::max(
            widest, QFontMetrics(captionFont).horizontalAdvance(QString::fromUtf8(e.caption)));
    // The captions keep their room unless this font needs more.
    const int extra = std::max(0, widest + twipsToPixels(60) - twipsToPixels(kCaptionWidth));
    // The same extra width goes to the dialogue, each row and each caption, and shifts the buttons
    // right, so the margins stay as they are. A caption needing 2400 twips, for example, gives
    // about 2400 + 60 - 2160 = 300 twips more.
    setFixedSize(twipsToPixels(QSize(kWidth, kHeight)) + QSize(extra, 0));
    PlaceForm(this, 75, 1545);

    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Needs the fixed size set above, because rect() is read once and the panel does not follow a
    // later resize.
    SSPanel1->setGeometry(rect());
    heading = new QLabel(QStringLiteral("Ewige Tabelle"), SSPanel1);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setFont(captionFont);
    heading->setAlignment(Qt::AlignCenter);
    heading->setGeometry(0, twipsToPixels(60), width(),
                         std::max(twipsToPixels(300), QFontMetrics(captionFont).height()));

    QPushButton* buttons[5] = {};
    for (int i = 0; i < 5; ++i) {
        const Entry& e = kEntries[i];
        auto* row = new QFrame(SSPanel1);
        // SSPanel1 is the surrounding frame, so the rows are named SSPanel2 to SSPanel6.
        row->setObjectName(QStringLiteral("SSPanel%1").arg(i + 2));
        row->setFrameStyle(QFrame::Panel | QFrame::Raised);
        row->setGeometry(QRect(twipsToPixels(QPoint(kRowLeft, kRowTops[i])),
                               twipsToPixels(QSize(kRowWidth, kRowHeight)) + QSize(extra, 0)));
        auto* caption = new QLabel(QString::fromUtf8(e.caption), row);
        caption->setFont(captionFont);
        caption->setGeometry(twipsToPixels(kCaptionLeft), 0, twipsToPixels(kCaptionWidth) + extra,
                             row->height());
        auto* button = new QPushButton(row);
        button->setObjectName(QString::fromLatin1(e.button));
        button->setGeometry(QRect(twipsToPixels(QPoint(kButtonLeft, kButtonTop)) + QPoint(extra, 0),
                                  twipsToPixels(QSize(kButtonSize, kButtonSize))));
        button->setIcon(SharedIcon(QString::fromLatin1(e.picture)));
        button->setIconSize(button->size() * 0.8);
        button->setAccessibleName(QString::fromUtf8(e.name));
        button->setToolTip(QString::fromUtf8(e.name));
        caption->setBuddy(button);
        buttons[i] = button;
    }
    SSCommand1 = buttons[0];
    SSCommand2 = buttons[1];
    SSCommand3 = buttons[2];
    SSCommand4 = buttons[3];
    SSCommand5 = buttons[4];

    // done() hides the window but returns here, so the table is shown while the click is still
    // being handled. Nothing is written to the status panel on the way.
    connect(SSCommand1, &QPushButton::clicked, this, [this] {
        closeQuietly();
        ShowEternalTable();
    });
    connect(SSCommand2, &QPushButton::clicked, this, [this] {
        giveWay();
        PrintEternalTableCommand();
    });
    connect(SSCommand3, &QPushButton::clicked, this, [this] {
        // The waiting text stays while the correction loads: this dialogue
        // closes itself here, before the correction opens.
        SetStatusColour(Status3::DarkRed);
        SetStatus(kWait);
        // Nothing in this handler takes the hourglass, colour or waiting text back; that is left
        // to the correction. Closing through giveWay or reject instead would overwrite the waiting
        // text at once.
        platform().setHourglass(true);
        closeQuietly();
        OpenEwigein();
    });
    connect(SSCommand4, &QPushButton::clicked, this, [this] {
        giveWay();
        OpenSaisonab();
    });
    connect(SSCommand5, &QPushButton::clicked, this, &Ewmenue::reject);
    SSCommand1->setFocus();
}

void Ewmenue::reject() {
    SetStatus(ReadyText);
    QDialog::reject();
}

// The status text is set before the caller starts its command, so that whatever the command writes
// there afterwards remains.
void Ewmenue::giveWay() {
    SetStatus(ReadyText);
    done(QDialog::Rejected);
}

void Ewmenue::closeQuietly() {
    done(QDialog::Accepted);
}

// The result of the dialogue is not used: the click handlers have already started the chosen
// command by the time this returns.
void OpenEwmenue() {
    Ewmenue dialog(QApplication::activeWindow());
    platform().runDialog(dialog);
}
