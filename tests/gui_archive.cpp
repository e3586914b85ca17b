// ARCHIV through the main window's menu, on the delivered archive: a season
// opens read-only in the views (1977/78: Köln ahead of Gladbach at the end),
// a club across the seasons, two clubs against each other; nothing in the
// archive changes.
#include "archive/archiv.h"
#include "archive/neusaison.h"
#include "core/results_file.h"
#include "core/schedule.h"
#include "eternal/saisonab.h"
#include "gui_helpers.h"
#include "platform/quiet_widgets.h"
#include "platform/text_qt.h"
#include "setup/lig1erst.h"
#include "views/ansicht.h"
#include "views/fieber.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QListWidget>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdint>
#include <map>
#include <optional>

namespace {

// Snapshot of the archive folder as a map from relative path to bytes, so that comparing two
// snapshots notices an added, a missing and a changed file alike. Subfolders are not entered, and
// the map's sorting makes the order of the directory listing irrelevant.
std::map<QString, QByteArray> archiveFiles() {
    std::map<QString, QByteArray> files;
    QDirIterator it(QStringLiteral("archiv"), QDir::Files);
    while (it.hasNext()) {
        const QString f = it.next();
        files[f] = WorkDir::read(f);
    }
    return files;
}

// What a window has put on the screen (its backing store), not a new drawing.
QImage shown(QWidget& window) {
    // One fixed pixel format drops any alpha channel and makes two pictures comparable with a
    // plain equality test. Because the pixels come from the screen, a spot that a partial repaint
    // forgot stays visible in the picture.
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Event filter that adds up the regions of the paint events a widget receives, from its
// construction until it goes out of scope. Install it on the widget that really paints, for an
// item view its viewport.
struct PaintedRegion : QObject {
    explicit PaintedRegion(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        // The type test has to come first: it is what makes the cast to QPaintEvent valid.
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(e)->region();
        // False passes the event on, so the widget still paints itself while it is being watched.
        return false;
    }
    QRegion region;
};

// Compares both size hints of each box with those of Qt's own box holding the same names. The text
// in when is printed on failure and tells the stages of a test apart. A failed check returns from
// this function, not from the test that called it.
void measuredAsQtMeasures(const QComboBox& qts, std::initializer_list<const QComboBox*> boxes,
                          const char* when) {
    for (const QComboBox* b : boxes) {
        QVERIFY2(b->sizeHint() == qts.sizeHint(), when);
        QVERIFY2(b->minimumSizeHint() == qts.minimumSizeHint(), when);
    }
}

} // namespace

// The test functions share this one object, but init() and cleanup() give each a world of its own.
// The pattern throughout is to queue the dialogue handlers and the scripted answers first and then
// trigger the menu action, because the dialogues run inside that call and the checks after it look
// at what they left behind.
class ArchiveTest : public QObject, MainWindowFixture<> {
    Q_OBJECT

    void openArchive(const std::function<void(Archiv&)>& steps) {
        // The handler keeps steps by reference, which holds because the dialogue runs and ends
        // within the trigger() below.
        os->expectDialog(QStringLiteral("ARCHIV"),
                         [&](QDialog& d) { steps(static_cast<Archiv&>(d)); });
        trigger(window.get(), "archiv");
    }
    // Selects a club by its name, decoded as UTF-8 so that umlauts match. A name that is not in
    // the box gives index -1 and fails here with that name as the message, leaving the selection
    // alone.
    static void choose(QComboBox* box, const char* club) {
        const int i = box->findText(QString::fromUtf8(club));
        QVERIFY2(i >= 0, club);
        box->setCurrentIndex(i);
    }

    // 1977/78 as the user's own 1. Bundesliga, ready to be archived.
    void ownSeason() {
        // Reads the archived season and saves it as league file and results file together, so that
        // the two agree. It needs the archive copy made by init(), and the tests that archive,
        // replace or succeed a season start from it.
        LeagueData league;
        ResultsFile results;
        QVERIFY(ReadArchiveEntry({"1977/78 1. Bundesliga", "archiv/1977-78-1-bundesliga.dat"},
                                 league, results));
        QVERIFY(SaveLeagueAndResults("ligaeins.dat", results, league.count, "1. Bundesliga",
                                     league.clubs));
        // Kept for the later comparisons of clubs and table order.
        mine = league;
    }
    // Runs the archiving once: LIGAMENU appears first and its SSCommand1 picks the league, then
    // the input box for the label receives the answer. A null string stands for Cancel there,
    // while a string of blanks is a real answer.
    void archiveThroughTheMenu(const QString& answer) {
        os->expectDialog(QStringLiteral("LIGAMENU"), [](QDialog& d) { click(&d, "SSCommand1"); });
        os->inputAnswers.append(answer);
        trigger(window.get(), "archivieren");
    }
    // The league as ownSeason() stored it. It is valid only in a test that has called ownSeason(),
    // since the object outlives the single test and would otherwise still hold the league of an
    // earlier one.
    LeagueData mine;

private slots:
    void initTestCase() { InitTabuligaResources(); }
    // Copies the delivered archive into the working folder, so that tests may break, replace and
    // add files there. mkdir() fails if the folder exists already, which means each test has to
    // begin without one left over.
    void init() {
        openWorld();
        QVERIFY(QDir().mkdir(QStringLiteral("archiv")));
        QDirIterator it(QStringLiteral(TABULIGA_DATA "/archiv"), QDir::Files);
        while (it.hasNext()) {
            const QString f = it.next();
            QVERIFY(QFile::copy(f, QStringLiteral("archiv/") + QFileInfo(f).fileName()));
        }
        // The clock decides the season offered as a label: 1.7.1996 yields "1996/97 1.
        // Bundesliga", while a test that sets 12.5.1996 is offered "1995/96 1. Bundesliga".
        os->date = QStringLiteral("1.7.1996");
        openMainWindow();
    }
    void cleanup() { tearDownWorld(); }

    // Three dialogues follow from a single menu action: ARCHIV opens ANSICHT, which opens FIEBER.
    // All three handlers must therefore be queued before the trigger near the end.
    void aSeasonOpensInTheViewsAndTheArchiveStaysAsItWas() {
        const auto before = archiveFiles();
        // 65 files are 32 seasons of two files each, plus vereine.dat. The count also guards
        // against an empty folder, with which the comparison at the end would prove nothing.
        QCOMPARE(before.size(), std::size_t(65));
        os->expectDialog(QStringLiteral("ARCHIV"), [&](QDialog& d) {
            auto& a = static_cast<Archiv&>(d);
            QCOMPARE(a.Liste1->count(), 32);
            // The row is looked up by its exact label, so this step does not depend on the order
            // of the list.
            a.Liste1->setCurrentRow(a.Liste1->row(
                a.Liste1->findItems(QStringLiteral("1977/78 1. Bundesliga"), Qt::MatchExactly)
                    .value(0)));
            click(&a, "SSCommand1");
        });
        os->expectDialog(QStringLiteral("ANSICHT"), [&](QDialog& d) {
            auto& v = static_cast<Ansicht&>(d);
            // 18 clubs meeting twice make 2 x 17 = 34 matchdays, one entry for each.
            QCOMPARE(v.Kombi1->count(), 34);
            v.Liste1->setCurrentRow(Ansicht::Chart);
            click(&v, "SSCommand1");
        });
        os->expectDialog(QStringLiteral("FIEBER"), [&](QDialog& d) {
            auto& f = static_cast<Fieber&>(d);
            const PositionChart& c = f.chart();
            QCOMPARE(c.matchdays.size(), std::size_t(34));
            // Index of a club in the chart, or names.size() if it is missing. The callers check
            // against that size before they use the index on the positions and points.
            const auto at = [&](const char* name) {
                for (std::size_t i = 0; i < c.names.size(); ++i)
                    if (c.names[i] == name)
                        return i;
                return c.names.size();
            };
            const std::size_t koeln = at("1. FC Köln"), gladbach = at("Borussia Mönchengladbach");
            QVERIFY(koeln < c.names.size() && gladbach < c.names.size());
            // The last element is the standing after matchday 34.
            QCOMPARE(c.positions[koeln].back(), 1);
            QCOMPARE(c.positions[gladbach].back(), 2);
            // Both clubs finish with the same number of plus points, so the order 1 and 2 above
            // has to come from a criterion beyond the points.
            QCOMPARE(c.plusPoints[koeln].back(), c.plusPoints[gladbach].back());
            click(&f, "SSCommand5");
        });
        trigger(window.get(), "archiv");
        // The snapshot covers the bytes too, so a view that rewrote a season under the same name
        // would be noticed.
        QCOMPARE(archiveFiles(), before);
    }

    // A stray or hand-broken file in the folder is named once; every other
    // season still opens.
    void aBrokenFileInTheArchiveHidesOnlyItself_data() {
        // Each row names the file to write, its bytes and a piece of text that the message must
        // contain: the size for junk, the line for a damaged league file.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        // Junk with a repeatable pattern: byte i is i * 7919 mod 251, so byte 0 is 0 and byte 1 is
        // 138. The product reaches about 15.8 thousand million, which is why it is calculated in
        // 64 bits.
        QByteArray junk(2'000'000, '\0');
        for (qsizetype i = 0; i < junk.size(); ++i)
            junk[i] = static_cast<char>((static_cast<std::uint64_t>(i) * 7919u) % 251u);
        QTest::newRow("2 MB of junk") << "archiv/junk.dat" << junk << "2.000.000 Bytes";
        // No bytes: the delivered season cut off inside its fifth line.
        QTest::newRow("league file cut in a line")
            << "archiv/1977-78-1-bundesliga.dat" << QByteArray() << "(Zeile 5)";
        QTest::newRow("a copy with a broken count")
            << "archiv/kopie.dat" << QByteArray("18x\r\n\"Kopie\"\r\n") << "(Zeile 1)";
    }
    void aBrokenFileInTheArchiveHidesOnlyItself() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        // Must be asked before the write below, after which the file exists in every case. It
        // decides the expected count: a spoilt delivered season leaves 31 of 32, an extra broken
        // file leaves all 32.
        const bool replaced = QFile::exists(file);
        // An empty byte array is the sign to cut the delivered file. The cut lies 9 bytes from the
        // start of "Hertha", three past the end of that word, and so falls in the middle of a
        // line.
        if (bytes.isEmpty()) {
            const QByteArray season = WorkDir::read(file);
            bytes = season.left(season.indexOf("Hertha") + 9);
        }
        WorkDir::write(file, bytes);
        // The count is taken inside the handler and checked after it, since the dialogue and its
        // list are not to be used once the menu action has returned.
        int listed = 0;
        openArchive([&](Archiv& a) {
            listed = a.Liste1->count();
            click(&a, "SSCommand4");
        });
        // One message for the whole opening, even though the dialogue has to go through all the
        // seasons.
        QCOMPARE(os->messages.size(), 1);
        const QString text = os->messages.first().text;
        // The message must name the file with its folder, in German quotation marks.
        QVERIFY2(text.contains(QString::fromUtf8("„") + file + QString::fromUtf8("“")),
                 qPrintable(text));
        QVERIFY2(text.contains(said), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("die übrigen Saisons")), qPrintable(text));
        QCOMPARE(listed, replaced ? 31 : 32);
        // A file that cannot be read is left as found, neither repaired nor removed.
        QCOMPARE(WorkDir::read(file), bytes);
    }

    // "Nein" to converting a UTF-8 season leaves that season out, and says nothing more.
    void aUtf8SeasonLeftUnconvertedIsLeftOut() {
        const QString file = QStringLiteral("archiv/1977-78-1-bundesliga.dat");
        // Turns the one-byte umlauts into two-byte sequences: ö goes from F6 to C3 B6. The text
        // stays the same, only its encoding changes.
        const QByteArray utf8 =
            QString::fromLatin1(WorkDir::read(file)).toUtf8(); // Windows-1252 = Latin-1 here
        WorkDir::write(file, utf8);
        // The one scripted answer, "Nein", belongs to the one question expected below.
        os->questionAnswers = {false};
        int listed = 0;
        openArchive([&](Archiv& a) {
            listed = a.Liste1->count();
            QVERIFY(a.Liste1->findItems(QStringLiteral("1977/78 1. Bundesliga"), Qt::MatchExactly)
                        .isEmpty());
            click(&a, "SSCommand4");
        });
        QCOMPARE(os->questions.size(), 1);
        QVERIFY(os->questions.first().text.contains(file));
        // Unlike a broken file, a season the user chose not to convert is no error and produces no
        // message.
        QCOMPARE(os->messages.size(), 0);
        QCOMPARE(listed, 31);
        // Declining must also leave the UTF-8 bytes on the disk.
        QCOMPARE(WorkDir::read(file), utf8);
    }

    // The view is opened without choosing an entry in its list, so its preselected one, the table,
    // is what gets written. The text file goes to the working folder, under a name made from the
    // season's label and the matchday.
    void theFinalTableIsWrittenBesideTheDataNotIntoTheArchive() {
        const auto before = archiveFiles();
        os->expectDialog(QStringLiteral("ARCHIV"), [&](QDialog& d) {
            auto& a = static_cast<Archiv&>(d);
            // The list starts with 1963/64 in row 0, so 1977/78 is row 1977 - 1963 = 14. The next
            // check confirms it.
            a.Liste1->setCurrentRow(14); // 1977/78
            QCOMPARE(a.Liste1->currentItem()->text(), QStringLiteral("1977/78 1. Bundesliga"));
            click(&a, "SSCommand1");
        });
        os->expectDialog(QStringLiteral("ANSICHT"), [&](QDialog& d) {
            auto& v = static_cast<Ansicht&>(d);
            v.Kombi1->setCurrentIndex(16); // after matchday 17
            click(&v, "SSCommand1");
        });
        trigger(window.get(), "archiv");
        const QByteArray text =
            WorkDir::read(QStringLiteral("1977-78-1-bundesliga-spieltag17.txt"));
        QVERIFY(text.startsWith("\r\n1977/78 1. Bundesliga, nach dem 17. Spieltag"));
        QCOMPARE(archiveFiles(), before);
    }

    // The same result is checked in three places: the text file, the status text and the table
    // window. The file name is the club's name in small letters, with ö written as oe and hyphens
    // for points and blanks.
    void koelnAcrossTheSeasons() {
        openArchive([&](Archiv& a) {
            choose(a.Kombi1, "1. FC Köln");
            click(&a, "SSCommand2");
        });
        const QList<QByteArray> lines = fileLines(QStringLiteral("1-fc-koeln-saisons.txt"));
        QCOMPARE(lines.size(), 6 + 32);
        QVERIFY(lines[6].startsWith("1963/64    1 "));
        QVERIFY(lines[6 + 14].startsWith("1977/78    1 "));
        QVERIFY(StatusText().contains(QStringLiteral("32 Saisons")));
        QVERIFY(TableWindow()->shownTable());
        QCOMPARE(TableWindow()->shownTable()->rows.size(), std::size_t(32));
    }

    // Two games in each season that both clubs played make 60 games in 30 seasons, which fits
    // 1965/66 to 1994/95, the last season in the archive.
    void twoClubsAgainstEachOtherOverAllSeasons() {
        openArchive([&](Archiv& a) {
            choose(a.Kombi1, "1. FC Köln");
            choose(a.Kombi2, "Borussia Mönchengladbach");
            click(&a, "SSCommand3");
        });
        const QByteArray text =
            WorkDir::read(QStringLiteral("1-fc-koeln-borussia-moenchengladbach.txt"));
        // This checks the sum in the file; the table window is then checked for the first season
        // the two had in common.
        QVERIFY(text.contains("60 Spiele: "));
        QVERIFY(
            canvasLines(TableWindow()).join(QLatin1Char('\n')).contains(QStringLiteral("1965/66")));
    }

    // One world serves the whole sequence of cancel, refusal, success, "Nein" and "Ja". The steps
    // build on each other: the questions further down need the entry stored in the middle, and the
    // snapshots before and after mark the states in between.
    void aSeasonIsArchivedThroughTheMenuAndReadsBackTheSame() {
        ownSeason();
        const auto before = archiveFiles();
        // Cancel: nothing happens; blanks only: refused.
        archiveThroughTheMenu(QString());
        QCOMPARE(os->inputTitles.last(), QStringLiteral("Saison archivieren"));
        // The preset follows from the date set in init(), not from the league, which really holds
        // 1977/78.
        QCOMPARE(os->inputPresets.last(), QStringLiteral("1996/97 1. Bundesliga"));
        QCOMPARE(os->messages.size(), 0);
        archiveThroughTheMenu(QStringLiteral("   "));
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages.last().text.contains(QStringLiteral("Bezeichnung")));
        QVERIFY(archiveFiles() == before);

        // The blank at the end of the label is deliberate: the message, the title and the file
        // name all have to come out without it.
        archiveThroughTheMenu(QStringLiteral("1995/96 1. Bundesliga "));
        QCOMPARE(os->messages.size(), 2);
        QVERIFY(os->messages.last().text.contains(QStringLiteral("„1995/96 1. Bundesliga“")));
        auto after = archiveFiles();
        // Two files are added, league and results. No schedule exists in this test, so there is no
        // third.
        QCOMPARE(after.size(), before.size() + 2);
        std::vector<ArchiveEntry> entries;
        QVERIFY(ListArchive(ArchiveFolder, entries));
        // The 32 delivered seasons and the new one, which shows that the listing accepts the new
        // files as a season.
        QCOMPARE(entries.size(), std::size_t(33));
        LeagueData back;
        ResultsFile results;
        QVERIFY(ReadArchiveEntry({"1995/96 1. Bundesliga", "archiv/1995-96-1-bundesliga.dat"}, back,
                                 results));
        QCOMPARE(back.title, std::string("1995/96 1. Bundesliga"));
        // Entries of the table from count onwards do not belong to the league and are left out of
        // the comparison.
        for (int i = 0; i < mine.count; ++i)
            QCOMPARE(back.clubs[static_cast<std::size_t>(i)],
                     mine.clubs[static_cast<std::size_t>(i)]);

        // A label that is there asks: "Nein" keeps the entry, also a delivered one.
        os->questionAnswers = {false, false};
        // Each of these two calls uses up one of the two answers.
        archiveThroughTheMenu(QStringLiteral("1995/96 1. Bundesliga"));
        archiveThroughTheMenu(QStringLiteral("1977/78 1. Bundesliga"));
        QCOMPARE(os->questions.size(), 2);
        QVERIFY(os->questions.last().text.contains(QStringLiteral("„1977/78 1. Bundesliga“")));
        QVERIFY(archiveFiles() == after);
        // "Ja" replaces it.
        ClubTable changed = mine.clubs;
        // Swapping the first two clubs marks the replacement: afterwards the archived entry must
        // begin with what was mine.clubs[1].
        std::swap(changed[0], changed[1]);
        QVERIFY(WriteLeagueFile("ligaeins.dat", mine.count, "1. Bundesliga", changed));
        os->questionAnswers = {true};
        archiveThroughTheMenu(QStringLiteral("1995/96 1. Bundesliga"));
        QVERIFY(archiveFiles() != after);
        // The path determines what is read; the label "x" is arbitrary here.
        QVERIFY(ReadArchiveEntry({"x", "archiv/1995-96-1-bundesliga.dat"}, back, results));
        QCOMPARE(back.clubs[0].Name, mine.clubs[1].Name);
    }

    // Checks two effects of the season's end side by side, the archive and the eternal table in
    // ligaewig.dat, for a new label, a label already there and a cancelled input.
    void theSeasonEndArchivesAndAsksBeforeCountingASeasonTwice() {
        ownSeason();
        WorkDir::deliver(QStringLiteral("ligaewig.dat"));
        os->date = QStringLiteral("12.5.1996");
        // Plays one season's end: SAISONAB leads to ABFRAGE, which asks for the label. The answer
        // is left empty when no question about an existing entry should appear, so that no unused
        // answer stays in the queue for a later question.
        auto seasonEnd = [&](const QString& label, std::optional<bool> answer) {
            os->expectDialog(QStringLiteral("SAISONAB"),
                             [](QDialog& d) { static_cast<Saisonab&>(d).SSCommand4->click(); });
            os->expectDialog(QStringLiteral("ABFRAGE"), [&](QDialog& d) {
                auto& a = static_cast<Abfrage&>(d);
                os->inputAnswers.append(label);
                if (answer)
                    os->questionAnswers.append(*answer);
                a.SSCommand1->click();
                // After a refusal the dialogue is still open. SSCommand2 then closes it, so that
                // the menu action can come to its end.
                if (a.isVisible())
                    a.SSCommand2->click();
            });
            trigger(window.get(), "saisonende");
        };
        // Three states of the file are compared: as delivered, after the first counting in once,
        // and after the later attempts.
        const QByteArray eternal = WorkDir::read(QStringLiteral("ligaewig.dat"));
        seasonEnd(QStringLiteral("1995/96 1. Bundesliga"), std::nullopt);
        QCOMPARE(os->inputPresets.last(), QStringLiteral("1995/96 1. Bundesliga"));
        const QByteArray once = WorkDir::read(QStringLiteral("ligaewig.dat"));
        QVERIFY(once != eternal);
        LeagueData back;
        ResultsFile results;
        QVERIFY(ReadArchiveEntry({"x", "archiv/1995-96-1-bundesliga.dat"}, back, results));
        QCOMPARE(back.clubs[0], mine.clubs[0]);
        // The same label again: "Nein" stores nothing.
        seasonEnd(QStringLiteral("1995/96 1. Bundesliga"), false);
        // The size counts all questions of the test so far, so this also shows that the first run
        // asked none.
        QCOMPARE(os->questions.size(), 1);
        QCOMPARE(WorkDir::read(QStringLiteral("ligaewig.dat")), once);
        // Cancel in the input box: stored as always, not archived.
        const auto files = archiveFiles();
        // A null label cancels the archiving alone: ligaewig.dat changes a second time, while the
        // archive keeps the files it had.
        seasonEnd(QString(), std::nullopt);
        QVERIFY(WorkDir::read(QStringLiteral("ligaewig.dat")) != once);
        QVERIFY(archiveFiles() == files);
    }

    // Creating the 1. Bundesliga over a season whose results are not archived:
    // archive first, create without, or cancel. The created league starts a
    // new part of its results file, so its next opening finds no mismatch.
    void creatingOverAnUnarchivedSeasonAsksFirst_data() {
        // Two ways of creating a league times three answers give six rows. The answer is the index
        // of the button in the choice box: 0 archives first, 1 goes on without, 2 cancels.
        QTest::addColumn<bool>("reference");
        QTest::addColumn<int>("answer");
        for (const bool reference : {true, false})
            for (int answer = 0; answer < 3; ++answer)
                QTest::addRow("%s, %s", reference ? "LIG1ERST" : "ANZAHL/ERST2LIG",
                              answer == 0   ? "archive first"
                              : answer == 1 ? "without archiving"
                                            : "cancel")
                    << reference << answer;
    }
    // Builds a season that the archive does not hold, creates a new league over it and follows the
    // chosen branch. The flag reference selects the file as well as the dialogue: ligaeins.dat
    // with LIG1ERST, or ligazwei.dat with ANZAHL and ERST2LIG.
    void creatingOverAnUnarchivedSeasonAsksFirst() {
        QFETCH(bool, reference);
        QFETCH(int, answer);
        WorkDir::deliver(QStringLiteral("referenz.dat"));
        ownSeason();
        const std::string file = reference ? "ligaeins.dat" : "ligazwei.dat";
        // One result short of the delivered 1977/78: not in the archive.
        ResultsFile shorter;
        // Records that are not games may follow the last game, so the loop removes them first and
        // the pop after it takes the game itself. Without the loop the pop might hit such a record
        // and leave the results complete. The loop relies on there being at least one game.
        QVERIFY(ReadResultsFile("ligaeins.erg", shorter));
        while (shorter.records.back().kind != RecordKind::Match)
            shorter.records.pop_back();
        shorter.records.pop_back();
        LeagueData table;
        // The table is calculated anew from the shortened results, so that league file and results
        // file agree with each other before the creation starts.
        QVERIFY(ReplayResults(shorter, mine, table));
        QVERIFY(SaveLeagueAndResults(file, shorter, table.count,
                                     reference ? "1. Bundesliga" : "2. Bundesliga", table.clubs));
        const QByteArray dat = WorkDir::read(QString::fromStdString(file));
        const auto archived = archiveFiles();

        os->choiceAnswers = {answer};
        // The label is asked for only when archiving was chosen, so only this branch queues an
        // input.
        if (answer == 0)
            os->inputAnswers = {QStringLiteral("1977/78 Ohne letztes Spiel")};
        if (answer != 2 && reference)
            os->expectDialog(QStringLiteral("LIG1ERST"), [](QDialog& d) {
                // Two clubs are enough for a league here, and the count is checked further down.
                static_cast<Lig1erst&>(d).choose(0);
                static_cast<Lig1erst&>(d).choose(1);
                click(&d, "SSCommand2");
            });
        if (answer != 2 && !reference) {
            os->expectDialog(QStringLiteral("ANZAHL"), [](QDialog& d) {
                // This way also creates two clubs, named by the two input answers that follow.
                byName<QComboBox>(&d, "Kombi1")->setCurrentIndex(2);
                click(&d, "SSCommand1");
            });
            os->inputAnswers << QStringLiteral("Alpha") << QStringLiteral("Beta");
            os->expectDialog(QStringLiteral("ERST2LIG"),
                             [](QDialog& d) { click(&d, "SSCommand1"); });
        }
        trigger(window.get(), reference ? "ersteliga" : "zweiteliga");
        QCOMPARE(os->choices.size(), 1);
        QVERIFY(os->choices[0].text.contains(QStringLiteral("nicht im Saisonarchiv")));
        // Three captions, one for each of the answers 0 to 2.
        QCOMPARE(os->choiceCaptions[0].size(), 3);
        // The choice box replaces the ordinary question about existing games; the user is not
        // asked twice.
        QCOMPARE(os->questions.size(), 0);
        // Archiving adds league and results file; the other two answers add nothing.
        QCOMPARE(archiveFiles().size(), archived.size() + (answer == 0 ? 2 : 0));
        if (answer == 0) {
            LeagueData back;
            ResultsFile backResults;
            QVERIFY(
                ReadArchiveEntry({"", "archiv/1977-78-ohne-letztes-spiel.dat"}, back, backResults));
            // Compared with the recalculated table and not with mine, because the season with the
            // missing game is the one that was archived.
            QCOMPARE(back.clubs[0], table.clubs[0]);
        }
        if (answer == 2) {
            // Cancel leaves the league file as it was, byte for byte, and there is no new league
            // to check.
            QCOMPARE(WorkDir::read(QString::fromStdString(file)), dat);
            return;
        }
        // The new league and its results agree; the old season stays readable before it.
        ResultsCheck check;
        QVERIFY(CheckResults(file, check));
        // Converted to int so that a failure prints the two values.
        QCOMPARE(int(check.state), int(ResultsState::Agrees));
        QCOMPARE(check.league.count, std::int16_t(2));
        // Matchday 0 although the old records are still in the file: the counting starts at the
        // new part. That the file holds more records than before shows that the new part was
        // appended.
        QCOMPARE(LastMatchday(check.results), 0);
        QVERIFY(check.results.records.size() > shorter.records.size());
        // Nothing left to archive: a second creation asks nothing of the archive.
        bool notArchived = true;
        // The variable starts as true, so the check after this call fails if the function does not
        // set it.
        QVERIFY(SeasonNotArchived(file, ArchiveFolder, notArchived));
        QVERIFY(!notArchived);
    }

    // The delivered season as the user's league is archived already: the
    // creation asks only whether its games may go.
    void creatingOverAnArchivedSeasonAsksOnlyTheUsualQuestion() {
        // The league equals the delivered season, so the choice box is skipped. "Nein" ends the
        // creation before LIG1ERST, which is why no handler is queued for it. 306 games are 18 x
        // 17.
        WorkDir::deliver(QStringLiteral("referenz.dat"));
        ownSeason();
        os->questionAnswers = {false};
        trigger(window.get(), "ersteliga");
        QCOMPARE(os->choices.size(), 0);
        QCOMPARE(os->questions.size(), 1);
        QVERIFY(os->questions[0].text.contains(QStringLiteral("306 Spiele")));
    }

    // A season archived with its fixture list shows it from the archive; the
    // delivered seasons have none.
    void aSeasonsScheduleIsShownFromTheArchive() {
        // The schedule lies beside the league as ligaeins.spl and has to be there before the
        // archiving, which takes it along as a third file.
        ownSeason();
        std::vector<std::string> names;
        for (int i = 0; i < mine.count; ++i)
            names.push_back(mine.clubs[static_cast<std::size_t>(i)].Name);
        Schedule plan = GenerateSchedule(names);
        // The first matchday is 6.8.1977, the date that the delivered results also contain.
        SpreadDatesWeekly(plan, 6, 8, 1977);
        QVERIFY(WriteScheduleFile("ligaeins.spl", plan));
        archiveThroughTheMenu(QStringLiteral("1977/78 Mit Spielplan"));
        QVERIFY(QFile::exists(QStringLiteral("archiv/1977-78-mit-spielplan.spl")));
        openArchive([&](Archiv& a) {
            // Finds a row by its label, since the position of the newly archived season is not
            // fixed here.
            const auto row = [&](const char* label) {
                return a.Liste1->row(
                    a.Liste1->findItems(QString::fromUtf8(label), Qt::MatchExactly).value(0));
            };
            // The button follows the selected row: disabled for a season without a schedule,
            // enabled for one that has it.
            a.Liste1->setCurrentRow(row("1977/78 1. Bundesliga"));
            QVERIFY(!a.SSCommand5->isEnabled());
            a.Liste1->setCurrentRow(row("1977/78 Mit Spielplan"));
            QVERIFY(a.SSCommand5->isEnabled());
            click(&a, "SSCommand5");
        });
        const QString shown = canvasLines(TableWindow()).join(QLatin1Char('\n'));
        QVERIFY(shown.contains(QStringLiteral("34. Spieltag")));
        QVERIFY(shown.contains(QString::fromStdString(names[0])));
        QVERIFY(StatusText().startsWith(QStringLiteral("Spielplan 1977/78 Mit Spielplan")));
        // The label itself ends in "Mit Spielplan" and the view adds its own ending, hence the
        // doubled word in the file name.
        const QByteArray text =
            WorkDir::read(QStringLiteral("1977-78-mit-spielplan-spielplan.txt"));
        QVERIFY(text.contains("1. Spieltag"));
    }

    // Goes through the whole change of season in one dialogue: refused additions, two abandoned
    // attempts that must not touch any file, then the real one. The results of the last attempt
    // are checked after the menu action has returned.
    void theNextSeasonIsBegunAfterTheArchiving() {
        ownSeason();
        // Played a day later than the delivered season: not in the archive yet.
        QByteArray moved = WorkDir::read(QStringLiteral("ligaeins.erg"));
        // Replacing a text that does not occur would change nothing without a word, and the season
        // would then count as archived. This check rules that out.
        QVERIFY(moved.contains("\"06.08.1977\""));
        WorkDir::write(QStringLiteral("ligaeins.erg"),
                       moved.replace("\"06.08.1977\"", "\"07.08.1977\""));
        std::vector<std::string> names;
        for (int i = 0; i < mine.count; ++i)
            names.push_back(mine.clubs[static_cast<std::size_t>(i)].Name);
        QVERIFY(WriteScheduleFile("ligaeins.spl", GenerateSchedule(names)));
        // A second league on the disk supplies the clubs that can be offered for promotion.
        ClubTable second{};
        second[0].Name = "Arminia Bielefeld";
        second[1].Name = "1. FC Nürnberg";
        QVERIFY(WriteLeagueFile("ligazwei.dat", 2, "2. Bundesliga", second));
        // Bytes of league and results before the dialogue, against which the abandoned attempts
        // are checked.
        const QByteArray dat = WorkDir::read(QStringLiteral("ligaeins.dat"));
        const QByteArray erg = WorkDir::read(QStringLiteral("ligaeins.erg"));
        const auto archived = archiveFiles();
        os->date = QStringLiteral("1.8.1978");

        os->expectDialog(QStringLiteral("LIGAMENU"), [](QDialog& d) { click(&d, "SSCommand1"); });
        os->expectDialog(QStringLiteral("NEUSAISON"), [&](QDialog& d) {
            auto& n = static_cast<Neusaison&>(d);
            // Table order, the bottom three ticked as relegated.
            QCOMPARE(n.Liste1->count(), 18);
            // The first "1." is the place, the second belongs to the club's name.
            QCOMPARE(n.Liste1->item(0)->text(), QStringLiteral("1. 1. FC Köln"));
            for (int i = 0; i < 18; ++i)
                QCOMPARE(n.Liste1->item(i)->checkState() == Qt::Checked, i >= 15);
            // One of them stays after all.
            n.Liste1->item(15)->setCheckState(Qt::Unchecked);
            // 18 clubs less the two still ticked, rows 16 and 17 counted from 0, leave 16. The
            // panel has to follow the change of a tick at once.
            QVERIFY(
                n.SSPanel1->text().contains(QStringLiteral("16 Vereine bleiben, 2 steigen ab")));
            // Offered: the other leagues' clubs, not this league's.
            QVERIFY(n.Kombi1->findText(QStringLiteral("Arminia Bielefeld")) >= 0);
            // -1 means not found: clubs of this league cannot be picked as promoted.
            QCOMPARE(n.Kombi1->findText(QStringLiteral("1. FC Köln")), -1);
            n.Kombi1->setCurrentIndex(n.Kombi1->findText(QStringLiteral("Arminia Bielefeld")));
            QVERIFY(n.addPromoted());
            // Typed, with blanks around and a composed umlaut.
            n.Kombi1->setEditText(QString::fromUtf8(" Fortuna Du\xCC\x88sseldorf II "));
            // The typed name contains a u followed by a separate combining diaeresis. The list
            // must show it with the single character ü, without the blanks around it.
            click(&n, "SSCommand1");
            QCOMPARE(n.Liste2->count(), 2);
            QCOMPARE(n.Liste2->item(1)->text(), QStringLiteral("Fortuna Düsseldorf II"));
            // Refused: twice, a club of the league, a name the files cannot hold, nothing.
            const int messages = static_cast<int>(os->messages.size());
            // Each of the three names must be refused with a message of its own. The second
            // message is the one for a club that already plays in the league; the third name uses
            // Cyrillic letters, which Windows-1252 lacks.
            for (const char* refused :
                 {"Arminia Bielefeld", "1. FC Köln", "Zenit Санкт-Петербург"}) {
                n.Kombi1->setEditText(QString::fromUtf8(refused));
                QVERIFY(!n.addPromoted());
            }
            QCOMPARE(os->messages.size(), messages + 3);
            QVERIFY(os->messages[messages + 1].text.contains(QStringLiteral("spielt schon")));
            n.Kombi1->setEditText(QStringLiteral("   "));
            // An empty name gives a beep instead of a message, and the list keeps its two entries.
            const int beeps = os->beeps;
            QVERIFY(!n.addPromoted());
            QCOMPARE(os->beeps, beeps + 1);
            QCOMPARE(n.Liste2->count(), 2);

            // Cancel in the label box: no archiving, no new season, the dialogue stays.
            os->inputAnswers.append(QString());
            click(&n, "SSCommand3");
            QVERIFY(n.isVisible());
            QVERIFY(os->messages.last().text.contains(QStringLiteral("nicht begonnen")));
            QCOMPARE(WorkDir::read(QStringLiteral("ligaeins.dat")), dat);
            // The archive is compared as well, because an attempt broken off halfway could leave
            // files there.
            QVERIFY(archiveFiles() == archived);
            // A label that is there, "Nein": the same.
            os->inputAnswers.append(QStringLiteral("1977/78 1. Bundesliga"));
            os->questionAnswers.append(false);
            click(&n, "SSCommand3");
            QVERIFY(n.isVisible());
            QCOMPARE(WorkDir::read(QStringLiteral("ligaeins.erg")), erg);

            os->inputAnswers.append(QStringLiteral("1977/78 Meine Saison"));
            // A fresh label needs no question. Now the dialogue closes, the sign that the new
            // season was begun.
            click(&n, "SSCommand3");
            QVERIFY(!n.isVisible());
        });
        trigger(window.get(), "naechstesaison");
        // The preset again comes from the clock, 1.8.1978, although the season being archived is
        // 1977/78; the scripted label overrides it.
        QCOMPARE(os->inputPresets.last(), QStringLiteral("1978/79 1. Bundesliga"));
        // 16 clubs kept and 2 promoted make 18 again.
        QVERIFY(os->messages.last().text.contains(QStringLiteral("18 Vereinen")));
        QVERIFY(os->messages.last().text.contains(QStringLiteral("Spielplan der alten Saison")));

        // The old season in the archive, with its results.
        LeagueData old;
        ResultsFile oldResults;
        QVERIFY(ReadArchiveEntry({"", "archiv/1977-78-meine-saison.dat"}, old, oldResults));
        // The old results are archived in full, up to matchday 34.
        QCOMPARE(LastMatchday(oldResults), 34);
        QVERIFY(QFile::exists(QStringLiteral("archiv/1977-78-meine-saison.spl")));
        // The new one: 16 clubs kept in table order, 2 promoted, nothing played, no schedule.
        QVERIFY(!QFile::exists(QStringLiteral("ligaeins.spl")));
        ResultsCheck check;
        QVERIFY(CheckResults("ligaeins.dat", check));
        QCOMPARE(int(check.state), int(ResultsState::Agrees));
        QCOMPARE(check.league.count, std::int16_t(18));
        // The order comes from the league as ownSeason() stored it. Its first 16 names are the
        // kept clubs because row 15, the sixteenth place, was unticked above. The promoted clubs
        // follow in the order they were added.
        const std::vector<std::string> order = ClubsInTableOrder(mine);
        for (int i = 0; i < 16; ++i)
            QCOMPARE(check.league.clubs[static_cast<std::size_t>(i)].Name,
                     order[static_cast<std::size_t>(i)]);
        QCOMPARE(check.league.clubs[16].Name, std::string("Arminia Bielefeld"));
        QCOMPARE(check.league.clubs[17].Name, std::string("Fortuna Düsseldorf II"));
        // Kept clubs must start from zero just like the promoted ones; only their names carry
        // over.
        for (int i = 0; i < 18; ++i)
            QVERIFY(FiguresOf(check.league.clubs[static_cast<std::size_t>(i)]) == Figures{});
        QCOMPARE(LastMatchday(check.results), 0);
    }

    // A season the archive holds already (here the delivered 1977/78, as at
    // the season end) begins its next season without a second entry.
    void aSeasonTheArchiveHoldsIsNotArchivedAgain() {
        ownSeason();
        const auto archived = archiveFiles();
        // No label is queued as an answer. The number of input boxes must stay the same, which
        // shows that no label was asked for.
        const auto inputs = os->inputTitles.size();
        os->expectDialog(QStringLiteral("LIGAMENU"), [](QDialog& d) { click(&d, "SSCommand1"); });
        os->expectDialog(QStringLiteral("NEUSAISON"), [&](QDialog& d) {
            click(&d, "SSCommand3");
            QVERIFY(!d.isVisible());
        });
        trigger(window.get(), "naechstesaison");
        QCOMPARE(os->inputTitles.size(), inputs);
        QVERIFY(archiveFiles() == archived);
        // The message names the entry the archive already has, so the user learns where the old
        // season is.
        QVERIFY2(os->messages.last().text.contains(QString::fromUtf8("„1977/78 1. Bundesliga“")),
                 qPrintable(os->messages.last().text));
        LeagueData next;
        QVERIFY(ReadLeagueFile("ligaeins.dat", next));
        // The bottom three gone by default, nothing promoted.
        QCOMPARE(next.count, std::int16_t(15));
        const std::vector<std::string> order = ClubsInTableOrder(mine);
        for (int i = 0; i < next.count; ++i) {
            QCOMPARE(next.clubs[static_cast<std::size_t>(i)].Name,
                     order[static_cast<std::size_t>(i)]);
            QVERIFY(FiguresOf(next.clubs[static_cast<std::size_t>(i)]) == Figures{});
        }
    }

    // The archive's drop-down lists take Qt's sizes, measured once for the
    // same names: the same before and after they are shown, and new ones
    // when the names or the font change.
    void aBoxIsMeasuredAsQtMeasuresIt_data() {
        // The names come from the real archive, so the boxes are measured with the texts they will
        // show in use.
        std::vector<ArchiveEntry> entries;
        Aliases aliases;
        std::vector<std::string> clubs;
        // Before init(): the delivered archive where it lies.
        QVERIFY(ListArchive(TABULIGA_DATA "/archiv", entries));
        QVERIFY(ReadAliases(TABULIGA_DATA "/archiv/vereine.dat", aliases));
        QVERIFY(ArchiveClubs(entries, aliases, clubs));
        QStringList names;
        for (const std::string& c : clubs)
            names << qs(c);
        // Guards the rows below against running with a nearly empty list.
        QVERIFY(names.size() > 40);
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("minimumLength");
        QTest::newRow("no names") << QStringList{} << false << 0;
        QTest::newRow("the archive's clubs") << names << false << 0;
        QTest::newRow("the clubs, or one typed") << names << true << 0;
        QTest::newRow("one name") << QStringList{QStringLiteral("1. FC Köln")} << false << 0;
        // Its minimum size leaves the names out.
        QTest::newRow("the clubs, at least 5 characters") << names << false << 5;
    }
    // Puts Qt's box and the archive's boxes side by side with the same settings and compares their
    // hints at each stage: built, shown, with an added name, with another font, and in new
    // windows. No size in pixels is written down, so the test does not depend on the font
    // installed.
    void aBoxIsMeasuredAsQtMeasuresIt() {
        QFETCH(QStringList, names);
        QFETCH(bool, editable);
        QFETCH(int, minimumLength);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // Gives each kind of box the same settings and adds it to the current layout. The lambda
        // refers to the variable layout itself, so giving that variable a new layout in the loop
        // below sends later boxes to the new window.
        const auto box = [&](QComboBox* b, const QStringList& n) {
            b->setEditable(editable);
            b->setMinimumContentsLength(minimumLength);
            b->addItems(n);
            layout->addWidget(b);
            return b;
        };
        QComboBox* qts = box(new QComboBox(&window), names);
        QComboBox* first = box(new MeasuredOnceBox(&window), names);
        // The second box has the same names as the first, so a size remembered from the first one
        // is tested too.
        QComboBox* second = box(new MeasuredOnceBox(&window), names);
        measuredAsQtMeasures(*qts, {first, second}, "built");
        window.show();
        // Qt's box fixes its size at the first showing by default, so the comparison has to wait
        // until the window is really there.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        measuredAsQtMeasures(*qts, {first, second}, "shown");
        // Names that come after the first showing leave the size as it is.
        for (QComboBox* b : {qts, first, second})
            b->addItem(QStringLiteral("Sportvereinigung Blau-Weiß Oberneuland-Lesum von 1904"));
        measuredAsQtMeasures(*qts, {first, second}, "a longer name added when shown");
        // The boxes take over the window's font, and a size remembered for the old font would now
        // be wrong.
        window.setFont(QFont(window.font().family(), window.font().pointSize() + 4));
        measuredAsQtMeasures(*qts, {first, second}, "a larger font when shown");

        // As at the next opening; then a season of one's own with a longer
        // name archived, and another font.
        QStringList longer = names;
        longer << QStringLiteral("Sportvereinigung Blau-Weiß Oberneuland-Lesum von 1904");
        // Based on the window's font, which is already 4 points larger: a start of 9 points gives
        // 13 there and 15 here.
        const QFont larger(window.font().family(), window.font().pointSize() + 2);
        // Three openings: everything as before, a longer list of names, and another font. The
        // first element spells out the pair type and the other two follow it.
        for (const auto& [n, font] :
             {std::pair{names, window.font()}, {longer, window.font()}, {names, larger}}) {
            QWidget next;
            next.setFont(font);
            layout = new QVBoxLayout(&next);
            QComboBox* fresh = box(new QComboBox(&next), n);
            QComboBox* kept = box(new MeasuredOnceBox(&next), n);
            measuredAsQtMeasures(*fresh, {kept}, "the next opening, built");
            next.show();
            QVERIFY(QTest::qWaitForWindowExposed(&next));
            measuredAsQtMeasures(*fresh, {kept}, "the next opening, shown");
        }
    }

    // A list of the archive's dialogues that gets the focus draws again only
    // what the focus changes, and looks as if it had been drawn whole.
    void aListsFocusDrawsOnlyWhatItChanges_data() {
        // The first four columns set the scene; calm says what is expected: true for a repaint
        // within the current row, false for a repaint of the whole viewport.
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("coloursDiffer");
        QTest::addColumn<bool>("calm");
        const int window = Qt::ActiveWindowFocusReason, tab = Qt::TabFocusReason;
        QTest::newRow("the window's focus, as a dialogue opens")
            << window << true << false << false << true;
        QTest::newRow("by Tab, with the focus mark") << tab << true << false << false << true;
        QTest::newRow("check boxes, by Tab") << tab << true << true << false << true;
        QTest::newRow("no current row: Qt's list makes one")
            << tab << false << false << false << false;
        QTest::newRow("the selection in another colour without the focus")
            << window << true << false << true << false;
    }
    // Moves the focus to the list, records what was painted, and then draws everything anew. The
    // two pictures of the window must be equal; a repaint that was too small would show as a
    // difference.
    void aListsFocusDrawsOnlyWhatItChanges() {
        QFETCH(int, reason);
        QFETCH(bool, current);
        QFETCH(bool, checkable);
        QFETCH(bool, coloursDiffer);
        QFETCH(bool, calm);
        QWidget dialog;
        dialog.setGeometry(100, 100, 300, 320);
        auto* button = new QPushButton(QStringLiteral("Schl&ießen"), &dialog);
        button->setGeometry(10, 270, 120, 30);
        auto* list = new CalmFocusList(&dialog);
        list->setGeometry(10, 10, 220, 240);
        for (int i = 0; i < 40; ++i) {
            // The second year is taken modulo 100 and padded to two digits: i = 0 gives 1963/64
            // and i = 36 gives 1999/00.
            auto* item = new QListWidgetItem(QStringLiteral("%1/%2 1. Bundesliga")
                                                 .arg(1963 + i)
                                                 .arg((64 + i) % 100, 2, 10, QLatin1Char('0')),
                                             list);
            if (checkable) {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                item->setCheckState(i >= 34 ? Qt::Checked : Qt::Unchecked);
            }
        }
        if (current)
            list->setCurrentRow(31);
        if (coloursDiffer) {
            QPalette p = list->palette();
            // With its own highlight colour for the inactive state, the selection looks different
            // with and without the focus, and the list is then expected to repaint as a whole.
            p.setColor(QPalette::Inactive, QPalette::Highlight, Qt::darkGray);
            list->setPalette(p);
        }
        // The button holds the focus first, so that the list gains it later, while the painting is
        // being watched.
        button->setFocus();
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCoreApplication::processEvents();
        QVERIFY(button->hasFocus());

        // Installed after the pending events are handled, so that the first drawing of the window
        // is not counted.
        PaintedRegion painted(list->viewport());
        // Tab goes through a real key press on the button and reaches the list as the next
        // control; the other reason is handed to setFocus() directly.
        if (reason == Qt::TabFocusReason)
            QTest::keyClick(button, Qt::Key_Tab);
        else
            list->setFocus(static_cast<Qt::FocusReason>(reason));
        // Repaints are queued, so they have to be carried out before the region and the picture
        // are looked at.
        QCoreApplication::processEvents();
        QVERIFY(list->hasFocus());
        QVERIFY(list->currentIndex().isValid());
        const QImage focused = shown(dialog);
        QVERIFY(!focused.isNull());
        if (calm) {
            // Something must be painted, but nothing outside the current row. Without the first
            // check, a list that ignored the focus would pass the second.
            QVERIFY(!painted.region.isEmpty());
            QVERIFY(list->visualRect(list->currentIndex()).contains(painted.region.boundingRect()));
        } else {
            QCOMPARE(painted.region.boundingRect(), list->viewport()->rect());
        }

        // Both are needed: the list draws its frame and the viewport draws the rows.
        list->update();
        list->viewport()->update();
        QCoreApplication::processEvents();
        QCOMPARE(shown(dialog), focused);
    }

    // The season list's rows look as Qt's own delegate draws them, in every
    // state a row can be drawn in; what the short way leaves out is Qt's.
    void plainRowsAreDrawnAsQtDrawsThem_data() {
        // The state is a plain text that the test compares word for word to set up the scene, so a
        // changed wording here must be changed there too.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("state");
        QStringList seasons;
        for (int i = 0; i < 40; ++i)
            seasons << QStringLiteral("%1/%2 1. Bundesliga")
                           .arg(1963 + i)
                           .arg((64 + i) % 100, 2, 10, QLatin1Char('0'));
        seasons << QStringLiteral("1977/78 1. Bundesliga, Wiederholung 3")
                << QStringLiteral("1995/96 Meine Saison: Köln, Düsseldorf, Gießen")
                << QStringLiteral("1996/97");
        QStringList longer = seasons;
        // Inserted directly below row 38, the row the test selects and scrolls to, so that the
        // long label is among the rows drawn.
        longer.insert(39, QStringLiteral("1994/95 1. Bundesliga der Saisons mit den meisten "
                                         "Spielen und Toren aller Zeiten"));
        QStringList lines = seasons;
        lines.insert(40, QStringLiteral("1994/95\n1. Bundesliga"));
        for (const char* state : {"the list with the focus", "another control with the focus",
                                  "the window inactive", "the list disabled", "from right to left"})
            QTest::newRow(state) << seasons << QString::fromLatin1(state);
        QTest::newRow("a label too long for its row")
            << longer << QStringLiteral("the list with the focus");
        QTest::newRow("a label of two lines") << lines << QStringLiteral("the list with the focus");
    }
    // Draws the same list twice, first with Qt's delegate and then with PlainRowsDelegate, and
    // requires the same picture pixel by pixel. Nothing else may change between the two pictures.
    void plainRowsAreDrawnAsQtDrawsThem() {
        QFETCH(QStringList, texts);
        QFETCH(QString, state);
        QWidget window;
        window.setGeometry(100, 100, 300, 320);
        if (state == QLatin1String("from right to left"))
            window.setLayoutDirection(Qt::RightToLeft);
        auto* button = new QPushButton(QStringLiteral("Schl&ießen"), &window);
        button->setGeometry(10, 270, 120, 30);
        auto* list = new QListWidget(&window);
        list->setGeometry(10, 10, 220, 240);
        // All rows take the height of the first one, so the label of two lines has to fit the
        // height of a plain row.
        list->setUniformItemSizes(true);
        list->addItems(texts);
        list->setCurrentRow(38);
        list->setEnabled(state != QLatin1String("the list disabled"));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The selected row among those drawn, as the season list opens.
        list->scrollToItem(list->currentItem());
        // If the selected row were scrolled out of sight, the comparison would say nothing about
        // drawing a selection.
        QVERIFY(list->viewport()->rect().intersects(list->visualItemRect(list->currentItem())));
        if (state == QLatin1String("another control with the focus"))
            button->setFocus();
        else
            list->setFocus(Qt::TabFocusReason);
        // Declared outside the condition so that it lives until both pictures are taken; if it
        // closed earlier, the first window could become active again.
        QWidget other;
        if (state == QLatin1String("the window inactive")) {
            other.setGeometry(500, 100, 100, 100);
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QVERIFY(!window.isActiveWindow());
        }
        QCoreApplication::processEvents();
        // grab() renders the list anew, unlike the screen picture used in the focus test, so
        // changing the delegate is enough to get a second drawing.
        const QImage qts = list->grab().toImage();
        QVERIFY(!qts.isNull());
        // The view does not take ownership of a delegate; having the list as its parent is what
        // gets it deleted.
        list->setItemDelegate(new PlainRowsDelegate(list));
        QCOMPARE(list->grab().toImage(), qts);
    }
};

// Supplies main() with a QApplication and runs the private slots in the order of their
// declaration, with a _data slot feeding the test of the same name.
QTEST_MAIN(ArchiveTest)
#include "gui_archive.moc"
