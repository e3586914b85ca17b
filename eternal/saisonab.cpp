/*
 * Adds the first division's season to the eternal table in memory and, in a second dialogue,
 * stores the sum on disk. Both dialogues go through CumulateSeason, which works from the two
 * files, so repeating it does not pile one season on another. Saisonab remembers whether a
 * cumulation has succeeded and lets the result be shown or printed only then. Abfrage settles the
 * archive question first, then merges, saves and archives, stopping at the first step that fails.
 * LeagueFile and EternalFile are shared globals that carry the paths from the merge to the saving
 * and archiving.
 */
#include "eternal/saisonab.h"

#include "archive/archivieren.h"
#include "core/archive.h"
#include "core/file_io.h"
#include "core/league_store.h"
#include "core/ranking.h"
#include "core/season_merge.h"
#include "platform/controls.h"
#include "platform/pictures.h"
#include "platform/platform.h"
#include "platform/text_qt.h"
#include "shell/child.h"
#include "shell/dialogs.h"
#include "shell/status_panel.h"
#include "shell/table_screen.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Bare names, turned into full paths by workingPath where they are used. The season name serves
// both the merge and the title lookup in askArchive, so the suggested label comes from the league
// being added.
const char* const kSeasonFile = "ligaeins.dat";
const char* const kEternalFile = "ligaewig.dat";

// The bracket matters: u8("x") calls this function, while u8"x" would be the language's own
// literal prefix and give no QString.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}

const QString kTitle = QStringLiteral("Kumulieren der Ewigen Tabelle + Saisonabschluß");
const QString kSeasonEnd = QStringLiteral("Saisonabschluß");

// The two instructions, piece by piece: the grave accent (96) opens the
// first button name, acute accents (180) close it and frame the second.
QString cumulateText() {
    return u8("Während der Saison nur die Taste ") + QChar(0x60) +
           u8("Ewige Tabelle kumulieren´ drücken. Danach können Sie die die neue ") +
           QLatin1Char('"') + u8("Ewige Tabelle") + QLatin1Char('"') + u8(" ausgeben und drucken.");
}

QString seasonEndText() {
    return u8("Die Taste ´Saisonabschluß´ nur nach Beendigung der Saison drücken, jetzt wird "
              "die Saison in der ") +
           QLatin1Char('"') + u8("Ewigen Tabelle") + QLatin1Char('"') +
           u8(" eingearbeitet und gespeichert.");
}

// The text is forced to plain so that no character in it is taken for markup. The palette is
// copied, changed and set again, because palette() gives only a constant reference. Callers may
// change the font afterwards, as Abfrage does, and keep the colour.
QLabel* redText(const char* name, const QString& text, QWidget* parent) {
    QLabel* label = MakeTextPanel(name, text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(boldFont(label->font(), 9.75));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Status3::DarkRed);
    label->setPalette(p);
    return label;
}

// Only a minimum size is set, so a longer caption can still widen the button. Callers wanting
// another shape set their own minimum afterwards.
QPushButton* textButton(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumSize(twipsToPixels(QSize(2895, 435)));
    return b;
}

// With no caption on the button, the meaning has to reach the user through the tooltip and, for
// screen readers, the accessible name.
QPushButton* doorButton(const char* name, const QString& meaning, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(twipsToPixels(QSize(600, 600)));
    b->setIcon(SharedIcon(QStringLiteral(":/pictures/door.svg")));
    b->setIconSize(b->size() * 0.8);
    b->setAccessibleName(meaning);
    b->setToolTip(meaning);
    return b;
}

// Fixed width; the height the wrapped texts need at that width.
void fixSize(QDialog* dialog, int widthTwips) {
    // The dialogue's outer layout must be installed and filled before this runs, as layout() is
    // null without one. The width is settled first because the height of wrapped text depends on
    // it: a narrower window means more lines. The width given is a lower limit, exceeded when the
    // widgets need more.
    const int width = std::max(twipsToPixels(widthTwips), dialog->layout()->minimumSize().width());
    dialog->layout()->activate();
    const int height = dialog->layout()->hasHeightForWidth()
                           ? dialog->layout()->heightForWidth(width)
                           : dialog->layout()->sizeHint().height();
    // The height for that width may be less than the layout's minimum, so the larger of the two is
    // taken and nothing is cut off.
    dialog->setFixedSize(width, std::max(height, dialog->layout()->minimumSize().height()));
}

} // namespace

bool CumulateSeason() {
    // LeagueFile is set before the check and EternalFile only after it, so with a missing season
    // file LeagueFile already names that file while EternalFile keeps its value.
    LeagueFile = file_io::workingPath(kSeasonFile);
    if (!LeagueFileExists(LeagueFile)) {
        platform().beep();
        platform().message(QStringLiteral("Liga ist noch nicht erstellt!"),
                           QStringLiteral("Status"));
        return false;
    }
    EternalFile = file_io::workingPath(kEternalFile);
    if (const Status s = MergeSeason(LeagueFile, EternalFile); !s) {
        ReportFailure(s);
        return false;
    }
    return true;
}

Saisonab::Saisonab(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SAISONAB"));
    setWindowTitle(kTitle);

    SSPanel1 = MakePanel("SSPanel1", this);
    Picture1 = new QLabel(SSPanel1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    const QSize iconSize = twipsToPixels(QSize(480, 480));
    Picture1->setPixmap(SharedPicture(QStringLiteral(":/pictures/table.svg"), iconSize));
    Picture1->setFixedSize(iconSize);
    heading = new QLabel(kSeasonEnd, SSPanel1);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setFont(boldFont(font(), 13.5));
    heading->setAlignment(Qt::AlignCenter);
    SSPanel2 = redText("SSPanel2", cumulateText(), SSPanel1);
    SSPanel3 = redText("SSPanel3", seasonEndText(), SSPanel1);

    SSCommand1 = textButton("SSCommand1", u8("&Ewige Tabelle kumulieren"), SSPanel1);
    SSCommand2 = textButton("SSCommand2", u8("&Aktuelle Tabelle ausgeben"), SSPanel1);
    SSCommand3 = textButton("SSCommand3", u8("Aktuelle Tabelle &drucken"), SSPanel1);
    SSCommand4 = textButton("SSCommand4", u8("&Saisonabschluß"), SSPanel1);
    // Replaces the 2895 by 435 minimum from textButton: this button is narrower and taller than
    // the three beside it.
    SSCommand4->setMinimumSize(twipsToPixels(QSize(2175, 600)));
    SSCommand5 = doorButton("SSCommand5", u8("Schließen"), SSPanel1);

    auto* top = new QHBoxLayout;
    top->addWidget(Picture1);
    top->addWidget(heading, 1);
    // Blank space as wide as the picture on the left keeps the heading centred over the whole
    // dialogue.
    top->addSpacing(iconSize.width());
    auto* left = new QVBoxLayout;
    for (QPushButton* b : {SSCommand1, SSCommand2, SSCommand3})
        left->addWidget(b);
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(left);
    buttons->addStretch(1);
    buttons->addWidget(SSCommand5, 0, Qt::AlignVCenter);
    buttons->addStretch(1);
    buttons->addWidget(SSCommand4, 0, Qt::AlignVCenter);
    auto* inner = new QVBoxLayout(SSPanel1);
    inner->setContentsMargins(twipsToPixels(150), twipsToPixels(120), twipsToPixels(150),
                              twipsToPixels(150));
    inner->addLayout(top);
    inner->addWidget(SSPanel2);
    inner->addWidget(SSPanel3);
    inner->addSpacing(twipsToPixels(60));
    inner->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(SSPanel1);
    fixSize(this, 7500);

    connect(SSCommand1, &QPushButton::clicked, this, &Saisonab::cumulate);
    connect(SSCommand2, &QPushButton::clicked, this, &Saisonab::showResult);
    connect(SSCommand3, &QPushButton::clicked, this, &Saisonab::printResult);
    // Works without a previous cumulation, because Abfrage merges from the files itself. This
    // dialogue is hidden first, so the two do not stand on top of each other.
    connect(SSCommand4, &QPushButton::clicked, this, [this] {
        done(QDialog::Accepted);
        OpenAbfrage();
    });
    connect(SSCommand5, &QPushButton::clicked, this, &QDialog::reject);
    CentreForm(this);
    SSCommand1->setFocus();
}

// The flag is set on success and not cleared by a later failure. That fits as long as a failed
// CumulateSeason leaves the earlier sum in memory, as its declaration promises.
void Saisonab::cumulate() {
    if (CumulateSeason())
        m_cumulated = true;
    else
        FocusAfterMessage(SSCommand1);
}

// True means that the hint was given and the caller must stop; showResult and printResult both
// return at once on it.
bool Saisonab::hintNothingCumulated() {
    // The table store was cleared when this command began: without a
    // cumulation there is no eternal table in memory to show or print.
    if (m_cumulated)
        return false;
    platform().message(u8("Es ist noch keine Ewige Tabelle kumuliert. Bitte zuerst „Ewige "
                          "Tabelle kumulieren“ drücken."),
                       kSeasonEnd, Platform::Icon::Information);
    FocusAfterMessage(SSCommand1);
    return true;
}

void Saisonab::showResult() {
    if (hintNothingCumulated())
        return;
    done(QDialog::Accepted);
    // Without a table window only the buttons are skipped; sorting and showing still run. The sort
    // comes before the page is shown, since the merge is not followed by a ranking in this file.
    if (Child* child = TableWindow())
        child->showEternalButtons();
    SortTable();
    ShowEternalPage1();
}

void Saisonab::printResult() {
    if (hintNothingCumulated())
        return;
    done(QDialog::Accepted);
    OpenDrucker1();
}

void OpenSaisonab() {
    Saisonab dialog(QApplication::activeWindow());
    platform().runDialog(dialog);
}

Abfrage::Abfrage(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ABFRAGE"));
    setWindowTitle(kSeasonEnd);

    SSPanel1 = MakePanel("SSPanel1", this);
    text = redText("text",
                   u8("Achtung!!! Die Ewige Tabelle wird aktualisiert und dann gespeichert. Daher "
                      "diese Operation wirklich nur am Ende der Saison durchführen."),
                   SSPanel1);
    // Overrides the look given by redText: no frame and 12 points instead of 9.75, while the dark
    // red stays.
    text->setFrameStyle(QFrame::NoFrame);
    text->setFont(boldFont(font(), 12));
    SSCommand1 = textButton("SSCommand1", u8("&OK+Speichern"), SSPanel1);
    SSCommand1->setMinimumSize(twipsToPixels(QSize(2175, 600)));
    SSCommand2 = doorButton("SSCommand2", u8("Nicht speichern"), SSPanel1);
    // Storing rewrites years of figures: Enter alone never does it, only a
    // click, the space bar or Alt+O.
    for (QPushButton* b : {SSCommand1, SSCommand2})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SSCommand1, 0, Qt::AlignVCenter);
    buttons->addStretch(1);
    buttons->addWidget(SSCommand2, 0, Qt::AlignVCenter);
    auto* inner = new QVBoxLayout(SSPanel1);
    inner->setContentsMargins(twipsToPixels(240), twipsToPixels(180), twipsToPixels(240),
                              twipsToPixels(180));
    inner->addWidget(text);
    inner->addSpacing(twipsToPixels(120));
    inner->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(SSPanel1);
    fixSize(this, 5400);

    connect(SSCommand1, &QPushButton::clicked, this, &Abfrage::store);
    connect(SSCommand2, &QPushButton::clicked, this, &Abfrage::reject);
    CentreForm(this);
    SSCommand1->setFocus();
}

// With the archive folder in the data directory, the stored season also goes
// into the archive under a label the user confirms; a label already there
// most likely means the season is in the eternal table already, so storing
// asks first. Without the folder the season end is as it always was.
bool Abfrage::askArchive(std::string& label) {
    // The return value says whether to go on storing, and label says whether to archive: store()
    // starts with an empty label and archives only when it comes back filled. So true with an
    // empty label, as here, means store without archiving.
    if (!QFileInfo(QString::fromUtf8(ArchiveFolder)).isDir())
        return true;
    // The title is read into a local LeagueData, so it does not depend on which table is in
    // memory. An unreadable file only leads to the default title here; reporting it is left to
    // CumulateSeason, which runs next.
    LeagueData league;
    const std::string title =
        ReadLeagueFile(file_io::workingPath(kSeasonFile), league) ? league.title : "1. Bundesliga";
    switch (AskArchiveLabel(u8("Nach dem Speichern wird die 1. Bundesliga unter dieser "
                               "Bezeichnung archiviert (Abbrechen: nicht archivieren):"),
                            kSeasonEnd, SeasonLabelToday(title), label)) {
    case LabelAnswer::Cancelled:
        return true; // stored as always, not archived
    case LabelAnswer::Refused:
        return false; // nothing stored: the user meant to give a label
    case LabelAnswer::Given:
        break;
    }
    // The question is asked only when the label is already taken. A no stores nothing at all,
    // neither archive entry nor eternal table; a yes goes on to both.
    if (ArchiveEntryExists(label) &&
        !platform().question(qs("Im Archiv gibt es „" + label +
                                "“ schon: diese Saison ist wahrscheinlich schon in der Ewigen "
                                "Tabelle. Trotzdem speichern und den Archiveintrag ersetzen?"),
                             kSeasonEnd)) {
        label.clear();
        return false;
    }
    return true;
}

// Each failure returns with the dialogue still open, so the user can press again. Merging anew
// makes that harmless: with 300 games on file and 34 in the season, memory holds 334 after a
// failed save, and the next press gives 334 again, not 368.
void Abfrage::store() {
    std::string label;
    if (!askArchive(label)) {
        FocusAfterMessage(SSCommand1);
        return;
    }
    // Always from the two files, whatever was cumulated before.
    if (!CumulateSeason()) {
        FocusAfterMessage(SSCommand1);
        return;
    }
    if (const Status s = SaveLeague(EternalFile); !s) {
        // ligaewig.dat is as before; pressing again adds the season once.
        ReportFailure(
            Status::failure(s.message + "\n\nDie Ewige Tabelle ist noch nicht gespeichert."));
        FocusAfterMessage(SSCommand1);
        return;
    }
    // Archiving comes after the save, so no archive entry arises for a season that failed to reach
    // the eternal table. Its outcome is not checked here: the table is already stored, and the
    // dialogue closes either way.
    if (!label.empty())
        ArchiveSeasonUnder(LeagueFile, label, false, kSeasonEnd);
    SetStatus(ReadyText);
    accept();
}

void Abfrage::reject() {
    SetStatus(ReadyText);
    QDialog::reject();
}

// Reached from Saisonab's button once that dialogue is hidden, so the parent is whichever window
// is active then. activeWindow() may return null, which leaves the dialogue without a parent.
void OpenAbfrage() {
    Abfrage dialog(QApplication::activeWindow());
    platform().runDialog(dialog);
}
