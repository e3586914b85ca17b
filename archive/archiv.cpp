/*
 * Lists the archived seasons and their clubs in a dialog and shows what the user picks from them.
 * OpenArchiv reads the entries, the aliases and the clubs in that order and builds the dialog only
 * when all three steps succeed and a season is there. Rows of Liste1 index m_entries and both
 * boxes index m_clubs, so widgets and vectors must keep the same order. A command reads its data
 * while the dialog is still open, so a failure leaves it there; then it calls accept() and shows
 * the result. Text files are written before the view opens, and a failed write is reported after
 * it.
 */
#include "archive/archiv.h"

#include "core/export.h"
#include "core/file_io.h"
#include "core/schedule.h"
#include "core/schedule_text.h"
#include "core/table_output.h"
#include "core/text1252.h"
#include "output/screen_medium.h"
#include "platform/platform.h"
#include "platform/quiet_widgets.h"
#include "platform/text_qt.h"
#include "shell/child.h"
#include "shell/dialogs.h"
#include "shell/status_panel.h"
#include "shell/table_screen.h"
#include "views/ansicht.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Serves as window title, as title of the message for an empty archive and as status text.
const QString kTitle = QStringLiteral("Saisonarchiv");

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Qt makes buttons in a dialog auto-default, so the focused one would take over Enter.
    // Switched off here, Enter stays with the one button set as default.
    b->setAutoDefault(false);
    return b;
}

std::string today() {
    // DateFormat is declared outside this function and keeps this value after the call; it has to
    // be set before the date text is fetched.
    DateFormat = "d/m/yyyy";
    return ss(platform().dateText());
}

} // namespace

Archiv::Archiv(std::vector<ArchiveEntry> entries, Aliases aliases, std::vector<std::string> clubs,
               QWidget* parent)
    : QDialog(parent), m_entries(std::move(entries)), m_aliases(std::move(aliases)),
      m_clubs(std::move(clubs)) {
    setObjectName(QStringLiteral("ARCHIV"));
    setWindowTitle(kTitle);

    SSPanel1 = new QLabel(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->setMargin(6);
    SSPanel1->setText(QStringLiteral("%1 Saisons im Archiv").arg(m_entries.size()));

    Liste1 = new CalmFocusList(this);
    Liste1->setObjectName(QStringLiteral("Liste1"));
    Liste1->setAccessibleName(QStringLiteral("Saisons"));
    // One insertion each for the list and the boxes: with 200 seasons and
    // their clubs, item by item costs a few milliseconds of the opening.
    QStringList labels;
    labels.reserve(static_cast<qsizetype>(m_entries.size()));
    for (const ArchiveEntry& e : m_entries)
        labels << qs(e.label);
    // Every row is one line of the same font: the list need not measure 200
    // rows before it can paint the first ten.
    Liste1->setUniformItemSizes(true);
    // The view does not take ownership of a delegate; the list as its parent deletes it.
    Liste1->setItemDelegate(new PlainRowsDelegate(Liste1));
    Liste1->addItems(labels);
    // Starts on the last entry. With no entries this is row -1, which selects nothing, and the
    // slots test for that.
    Liste1->setCurrentRow(Liste1->count() - 1);
    Liste1->setMinimumSize(twipsToPixels(QSize(4200, 4200)));

    Kombi1 = new MeasuredOnceBox(this);
    Kombi1->setObjectName(QStringLiteral("Kombi1"));
    Kombi1->setAccessibleName(QStringLiteral("Verein"));
    Kombi2 = new MeasuredOnceBox(this);
    Kombi2->setObjectName(QStringLiteral("Kombi2"));
    Kombi2->setAccessibleName(QStringLiteral("Gegner"));
    QStringList clubNames;
    clubNames.reserve(static_cast<qsizetype>(m_clubs.size()));
    for (const std::string& c : m_clubs)
        clubNames << qs(c);
    Kombi1->addItems(clubNames);
    Kombi2->addItems(clubNames);
    // Starts on the second club, since Kombi1 stands on the first and headToHead() refuses two
    // equal clubs. With 20 clubs min(1, 19) gives 1, with one club 0, with none -1, which means no
    // selection.
    Kombi2->setCurrentIndex(std::min(1, Kombi2->count() - 1));

    SSCommand1 = button(this, "SSCommand1", "&Ansichten …");
    SSCommand2 = button(this, "SSCommand2", "Verein über die &Saisons");
    SSCommand3 = button(this, "SSCommand3", "&Direkter Vergleich");
    SSCommand4 = button(this, "SSCommand4", "Schl&ießen");
    SSCommand5 = button(this, "SSCommand5", "Spiel&plan");
    SSCommand1->setDefault(true);

    auto* seasons = new QLabel(QStringLiteral("Sais&on:"), this);
    seasons->setBuddy(Liste1);
    auto* club = new QLabel(QStringLiteral("&Verein:"), this);
    club->setBuddy(Kombi1);
    auto* other = new QLabel(QStringLiteral("&Gegner:"), this);
    other->setBuddy(Kombi2);

    auto* grid = new QGridLayout(this);
    grid->addWidget(SSPanel1, 0, 0, 1, 3);
    grid->addWidget(seasons, 1, 0, 1, 2);
    grid->addWidget(Liste1, 2, 0, 1, 2);
    auto* seasonButtons = new QVBoxLayout;
    seasonButtons->addWidget(SSCommand1);
    seasonButtons->addWidget(SSCommand5);
    seasonButtons->addStretch();
    grid->addLayout(seasonButtons, 2, 2);
    grid->addWidget(club, 3, 0);
    grid->addWidget(Kombi1, 3, 1);
    grid->addWidget(SSCommand2, 3, 2);
    grid->addWidget(other, 4, 0);
    grid->addWidget(Kombi2, 4, 1);
    grid->addWidget(SSCommand3, 4, 2);
    grid->addWidget(SSCommand4, 5, 2);

    connect(Liste1, &QListWidget::itemActivated, this, &Archiv::openSeason);
    connect(SSCommand1, &QPushButton::clicked, this, &Archiv::openSeason);
    connect(SSCommand2, &QPushButton::clicked, this, &Archiv::clubSeasons);
    connect(SSCommand3, &QPushButton::clicked, this, &Archiv::headToHead);
    connect(SSCommand4, &QPushButton::clicked, this, &QDialog::reject);
    connect(SSCommand5, &QPushButton::clicked, this, &Archiv::showSchedule);
    connect(Liste1, &QListWidget::currentRowChanged, this, &Archiv::seasonChosen);
    // The first row was selected before currentRowChanged was connected, so the state of
    // SSCommand5 is set once by hand.
    seasonChosen();
    // The size hint depends on the texts and rows, so it is taken after everything is filled and
    // laid out; centring in turn comes after the size is fixed.
    setFixedSize(sizeHint());
    CentreForm(this);
}

void Archiv::openSeason() {
    const int row = Liste1->currentRow();
    if (row < 0)
        return;
    // A reference into m_entries. It stays valid after accept() below, because accept() closes the
    // dialog but does not destroy it: the object lives in OpenArchiv until runDialog returns
    // there.
    const ArchiveEntry& e = m_entries[static_cast<std::size_t>(row)];
    LeagueData league;
    ResultsFile results;
    if (const Status s = ReadArchiveEntry(e, league, results); !s) {
        ReportFailure(s);
        return;
    }
    accept();
    // Read-only: what the views write goes beside the data, not into the archive.
    Ansicht views(std::move(league), std::move(results), ArchiveSlug(e.label) + ".dat",
                  QApplication::activeWindow());
    platform().runDialog(views);
}

namespace {

// "archiv/1977-78-1-bundesliga.dat" -> "archiv/1977-78-1-bundesliga.spl".
std::string scheduleOf(const ArchiveEntry& e) {
    // Cuts exactly four characters, the dot included, so leagueFile has to end in a three-letter
    // extension.
    return e.leagueFile.substr(0, e.leagueFile.size() - 4) + ".spl";
}

} // namespace

void Archiv::seasonChosen() {
    const int row = Liste1->currentRow();
    // The row test comes first and keeps -1 from being used as an index. The file is looked up
    // again at each change of row, so the button follows the season selected now.
    SSCommand5->setEnabled(row >= 0 &&
                           file_io::exists(scheduleOf(m_entries[static_cast<std::size_t>(row)])));
}

void Archiv::showSchedule() {
    const int row = Liste1->currentRow();
    if (row < 0)
        return;
    const ArchiveEntry& e = m_entries[static_cast<std::size_t>(row)];
    Schedule schedule;
    // The button was enabled on the file's existence alone; whether its content can be read shows
    // only here, and a failure leaves the dialog open.
    if (const Status s = ReadScheduleFile(scheduleOf(e), schedule); !s) {
        ReportFailure(s);
        return;
    }
    accept();
    const std::string file = ArchiveSlug(e.label) + "-spielplan.txt";
    // The status is kept, not acted on yet: the schedule can be shown on the screen even when the
    // text file could not be written.
    const Status written = writeTextFile(file, scheduleText(schedule, e.label));
    // Index of the last matchday, counted from 0: 34 days give 33, an empty schedule gives -1.
    const int last = static_cast<int>(schedule.days.size()) - 1;
    // The lambda holds schedule, e and last by reference, so it may be called only while this
    // function is running.
    ShowColumns([&](ColumnMedium& m) { renderScheduleDays(m, schedule, e.label, 0, last); },
                QStringLiteral("Spielplan ") + qs(e.label) + QStringLiteral("    Textdatei ") +
                    qs(file),
                table_export::Table{}, file);
    if (!written)
        ReportFailure(written);
}

void Archiv::clubSeasons() {
    if (Kombi1->currentIndex() < 0)
        return;
    const std::string club = m_clubs[static_cast<std::size_t>(Kombi1->currentIndex())];
    std::vector<ClubSeason> seasons;
    if (const Status s = ClubAcrossSeasons(m_entries, m_aliases, club, seasons); !s) {
        ReportFailure(s);
        return;
    }
    accept();
    // Taken once, so that the text file, the table for export and the view carry the same date.
    const std::string date = today();
    const std::string text = ClubSeasonsText(club, seasons, date);
    const std::string file = ArchiveSlug(club) + "-saisons.txt";
    table_export::Table t;
    t.heading = club;
    t.date = date;
    using C = table_export::Column;
    // The order here is the order of the cells in each row below; a column added or moved has to
    // be changed in both places. A Pair column names its two halves, and its cells fill both
    // numbers.
    t.columns = {{"Saison", C::Text, {}, {}},
                 {"Platz", C::Number, {}, {}},
                 {"Spiele", C::Number, {}, {}},
                 {"g", C::Number, {}, {}},
                 {"u", C::Number, {}, {}},
                 {"v", C::Number, {}, {}},
                 {"Tore", C::Pair, "Tore", "Gegentore"},
                 {"Punkte", C::Pair, "Pluspunkte", "Minuspunkte"}};
    for (const ClubSeason& s : seasons) {
        // The games played are not read from a field but derived from the points: a win counts 2:0
        // and a draw 1:1, so each game adds two to the sum. 40 plus points and 28 minus points
        // make 68, hence 34 games.
        const ClubRecord& c = s.record;
        // Each cell is a text, a first and a second number. The season is the label up to its
        // first blank: "1977-78 1. Bundesliga" gives "1977-78". Without a blank find() returns
        // npos and the whole label is used.
        t.rows.push_back({{s.label.substr(0, s.label.find(' ')), 0, 0},
                          {{}, double(s.position), 0},
                          {{}, (c.PlusPoints + c.MinusPoints) / 2.0, 0},
                          {{}, double(c.Won), 0},
                          {{}, double(c.Drawn), 0},
                          {{}, double(c.Lost), 0},
                          {{}, double(c.GoalsFor), double(c.GoalsAgainst)},
                          {{}, double(c.PlusPoints), double(c.MinusPoints)}});
    }
    const Status written = writeTextFile(file, text);
    ShowColumns([&](ColumnMedium& m) { renderClubSeasons(m, club, seasons, date); },
                qs(club) + QStringLiteral(": %1 Saisons    Textdatei ").arg(seasons.size()) +
                    qs(file),
                std::move(t), file);
    if (!written)
        ReportFailure(written);
}

void Archiv::headToHead() {
    if (Kombi1->currentIndex() < 0 || Kombi2->currentIndex() < 0)
        return;
    const std::string a = m_clubs[static_cast<std::size_t>(Kombi1->currentIndex())];
    const std::string b = m_clubs[static_cast<std::size_t>(Kombi2->currentIndex())];
    // A club has no matches against itself; the beep leaves the dialog open for another choice.
    if (a == b) {
        platform().beep();
        return;
    }
    std::vector<ArchivedMatch> matches;
    if (const Status s = HeadToHead(m_entries, m_aliases, a, b, matches); !s) {
        ReportFailure(s);
        return;
    }
    accept();
    // One lambda draws the comparison twice, first into the text file's medium and then on the
    // screen, so both show the same lines. It refers to local variables and must not outlive this
    // function.
    const auto render = [&](ColumnMedium& medium) {
        ColumnWriter out(medium);
        out.endLine();
        out.text(a + " – " + b);
        out.endLine();
        out.endLine();
        // Declared inside the lambda so that each run counts from zero; outside it, the second
        // drawing would add to the totals of the first.
        int winsA = 0, winsB = 0, draws = 0;
        for (const ArchivedMatch& m : matches) {
            out.text(m.label.substr(0, m.label.find(' ')));
            out.alignedNumber(m.matchday, 10, 1);
            out.tab(14);
            out.text(DateText(m.date));
            out.tab(26);
            out.text(m.home);
            out.tab(52);
            out.text(m.away);
            out.alignedNumber(m.homeGoals, 77, 1);
            out.tab(80);
            out.text(":");
            out.alignedNumber(m.awayGoals, 81, 1);
            out.endLine();
            // The match carries the name the club played under, which may differ from the one in
            // the box, so it is mapped through the aliases before comparing. If the home side is
            // not a, a is taken to be the away side; this relies on HeadToHead giving only matches
            // between the two.
            const bool aHome = ClubOf(m_aliases, m.home) == a;
            // Turns the score to the view of club a. In a 1:3 with a playing away, ga is 3 and gb
            // is 1, so winsA goes up; equal goals count as a draw.
            const int ga = aHome ? m.homeGoals : m.awayGoals,
                      gb = aHome ? m.awayGoals : m.homeGoals;
            (ga > gb ? winsA : ga < gb ? winsB : draws) += 1;
        }
        out.endLine();
        out.text(std::to_string(matches.size()) + " Spiele: " + std::to_string(winsA) + " Siege " +
                 a + ", " + std::to_string(draws) + " Unentschieden, " + std::to_string(winsB) +
                 " Siege " + b);
        out.endLine();
    };
    TextMedium text;
    render(text);
    // The order of the boxes goes into the name, as it does into the heading and the totals.
    const std::string file = ArchiveSlug(a) + "-" + ArchiveSlug(b) + ".txt";
    const Status written = writeTextFile(file, text.content());
    ShowColumns(render,
                QString::fromUtf8("Direkter Vergleich ") + qs(a) + QString::fromUtf8(" – ") +
                    qs(b) + QStringLiteral("    Textdatei ") + qs(file),
                table_export::Table{}, file);
    if (!written)
        ReportFailure(written);
}

namespace {

// Said once for every file of the archive that was left out; a file whose
// question the user has answered ("Nein" to converting it) is not said again.
void reportLeftOut(const std::vector<Status>& leftOut, std::size_t shown) {
    // Answered entries are sorted out first, so that the limit, the rest count and the choice of
    // singular or plural below go by what is really said.
    std::vector<std::string> messages;
    for (const Status& s : leftOut)
        if (!s.answered)
            messages.push_back(s.message);
    if (messages.empty())
        return;
    // Keeps the message box short: of five messages the first three are written out, followed by
    // "… und 2 weitere Dateien."
    constexpr std::size_t Said = 3;
    std::string text;
    for (std::size_t i = 0; i < messages.size() && i < Said; ++i)
        text += (i ? "\n" : "") + messages[i];
    if (messages.size() > Said)
        text += "\n… und " + std::to_string(messages.size() - Said) + " weitere Dateien.";
    text += messages.size() == 1 ? "\n\nDiese Datei fehlt in der Liste des Archivs"
                                 : "\n\nDiese Dateien fehlen in der Liste des Archivs";
    // The other seasons are mentioned only if there are some; with none listed the sentence just
    // ends.
    text += shown ? "; die übrigen Saisons sind zu sehen." : ".";
    ReportFailure(Status::failure(text));
}

} // namespace

void OpenArchiv() {
    std::vector<ArchiveEntry> entries;
    Aliases aliases;
    std::vector<std::string> clubs;
    std::vector<Status> leftOut;
    // Success here can still mean that single files were left out; these come back in leftOut with
    // their own status.
    Status s = ListArchive(ArchiveFolder, entries, &leftOut);
    if (s)
        reportLeftOut(leftOut, entries.size());
    if (s)
        s = ReadAliases(ArchiveAliasFile, aliases);
    // With nothing said in between, the clubs come from the files just listed.
    if (s)
        s = ArchiveClubs(entries, aliases, clubs, leftOut.empty());
    // A failed step skips those after it, so s holds the first failure and one check is enough for
    // all three.
    if (!s) {
        ReportFailure(s);
        SetStatus(ReadyText);
        return;
    }
    // Files were found but none could be listed. reportLeftOut has said so, or the user answered
    // the question himself, so the message about an empty archive would be wrong here. This test
    // has to stand before the next one.
    if (entries.empty() && !leftOut.empty()) {
        SetStatus(ReadyText);
        return;
    }
    if (entries.empty()) {
        platform().message(QStringLiteral("Im Ordner „archiv“ ist noch keine Saison."), kTitle,
                           Platform::Icon::Information);
        SetStatus(ReadyText);
        return;
    }
    SetStatus(kTitle);
    // The dialog takes over the three lists; the local ones must not be used after this.
    Archiv dialog(std::move(entries), std::move(aliases), std::move(clubs),
                  QApplication::activeWindow());
    platform().runDialog(dialog);
}
