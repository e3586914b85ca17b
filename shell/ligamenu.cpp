/*
 * Builds a small dialog of six labelled rows and starts the command behind the button that is
 * pressed. The first four rows hand a built-in league to RunLeagueCommand(), the fifth opens the
 * user leagues and the sixth just closes. What is to be done with the league is not passed along
 * here, so MenuMode has to be set before OpenLigamenu() is called. The status text tells the ways
 * out apart: leaving without a choice resets it to ReadyText, while closeQuietly() keeps it.
 */
#include "shell/ligamenu.h"

#include "core/league_store.h"
#include "platform/controls.h"
#include "platform/pictures.h"
#include "platform/platform.h"
#include "shell/dialogs.h"
#include "shell/dispatch.h"
#include "shell/status_panel.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

struct BuiltInLeague {
    const char* caption;
    const char* button;
    const char* objectName;
    const char* file;
    const char* title;
    CreationPath path;
};

// The order is fixed: entry i supplies the caption and the command of row i. The click handlers
// keep references to these entries, so the table must have static lifetime.
const BuiltInLeague kLeagues[] = {
    {" 1. Bundesliga  ", "&1.", "SSCommand1", "ligaeins.dat", "1. Bundesliga",
     CreationPath::ReferenceList},
    {" 2. Bundesliga   ", "&2.", "SSCommand2", "ligazwei.dat", "2. Bundesliga",
     CreationPath::ClubCount},
    {" Regionalliga", "&R", "Command3D1", "ligaregi.dat", "Regionalliga", CreationPath::ClubCount},
    {" Amateuroberliga", "&A", "SSCommand3", "ligaamat.dat", "Amateuroberliga",
     CreationPath::ClubCount},
};

} // namespace

Ligamenu::Ligamenu(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LIGAMENU"));
    setWindowTitle(QStringLiteral("Liga"));
    setFixedSize(twipsToPixels(QSize(3060, 4950)));
    PlaceForm(this, 75, 1545);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(rect());
    auto* heading = new QLabel(QStringLiteral("Welche Liga?"), panel);
    heading->setFont(boldFont(font(), 9.75));
    heading->setAlignment(Qt::AlignCenter);
    heading->setGeometry(0, twipsToPixels(60), width(), twipsToPixels(300));

    // Rows are 690 twips high and start 750 apart, which leaves gaps of 60; the last one ends at
    // 4125 + 690 = 4815 of the form's 4950.
    const int tops[] = {375, 1125, 1875, 2625, 3375, 4125};
    const char* captions[] = {kLeagues[0].caption, kLeagues[1].caption,  kLeagues[2].caption,
                              kLeagues[3].caption, " Andere Ligen     ", " Beenden"};
    QPushButton* buttons[6] = {};
    for (int i = 0; i < 6; ++i) {
        auto* row = new QFrame(panel);
        row->setObjectName(QStringLiteral("SSPanel%1").arg(i + 2));
        row->setFrameStyle(QFrame::Panel | QFrame::Raised);
        row->setGeometry(
            QRect(twipsToPixels(QPoint(120, tops[i])), twipsToPixels(QSize(2800, 690))));
        auto* label = new QLabel(QString::fromUtf8(captions[i]), row);
        label->setFont(boldFont(font(), 9.75));
        label->setGeometry(twipsToPixels(60), 0, twipsToPixels(2160), row->height());
        auto* button = new QPushButton(row);
        button->setGeometry(
            QRect(twipsToPixels(QPoint(2220, 115)), twipsToPixels(QSize(450, 450))));
        button->setFont(boldFont(font(), 13.5));
        button->setAccessibleName(QString::fromUtf8(captions[i]).trimmed());
        label->setBuddy(button);
        buttons[i] = button;
    }
    SSCommand1 = buttons[0];
    SSCommand2 = buttons[1];
    Command3D1 = buttons[2];
    SSCommand3 = buttons[3];
    SSCommand4 = buttons[4];
    SSCommand5 = buttons[5];

    for (int i = 0; i < 4; ++i) {
        const BuiltInLeague& league = kLeagues[i];
        buttons[i]->setObjectName(QString::fromLatin1(league.objectName));
        buttons[i]->setText(QString::fromUtf8(league.button));
        connect(buttons[i], &QPushButton::clicked, this, [this, &league] {
            RunLeagueCommand(league.file, league.title, league.path, this);
        });
    }
    SSCommand4->setObjectName(QStringLiteral("SSCommand4"));
    SSCommand4->setText(QStringLiteral("&L"));
    // The chooser closes first and leaves the status alone, so SavedStatus keeps the calling
    // command's text; saving after SetStatus() would keep the waiting text instead.
    connect(SSCommand4, &QPushButton::clicked, this, [this] {
        closeQuietly();
        SavedStatus = StatusText().toStdString();
        SetStatus(QStringLiteral("Einen Moment bitte....."));
        platform().setHourglass(true);
        OpenAnligen();
    });
    SSCommand5->setObjectName(QStringLiteral("SSCommand5"));
    SSCommand5->setIcon(SharedIcon(QStringLiteral(":/pictures/door.svg")));
    SSCommand5->setIconSize(SSCommand5->size() * 0.8);
    SSCommand5->setToolTip(QStringLiteral("Beenden"));
    connect(SSCommand5, &QPushButton::clicked, this, [this] {
        SetStatus(ReadyText);
        closeQuietly();
    });
}

// done() hides the dialog, so a second call finds it invisible and neither changes the result nor
// ends the dialog twice.
void Ligamenu::closeQuietly() {
    if (isVisible())
        done(QDialog::Accepted);
}

// The visibility test matters after closeQuietly(): a deactivation that arrives once the dialog is
// hidden must not overwrite the next command's status with ReadyText.
void Ligamenu::deactivate() {
    if (!isVisible())
        return;
    SetStatus(ReadyText);
    done(QDialog::Rejected);
}

void Ligamenu::reject() {
    // Escape or the window's close box.
    SetStatus(ReadyText);
    QDialog::reject();
}

void OpenLigamenu() {
    Ligamenu chooser(QApplication::activeWindow());
    platform().runDialog(chooser);
}
