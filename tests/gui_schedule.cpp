// SPIELPLAN through the main window's menu: generating (and the question
// before replacing), the pairings of a matchday, swap, move, dates, the
// views in the table window, the text file and the printout.
#include "core/schedule.h"
#include "core/text1252.h"
#include "gui_helpers.h"
#include "schedule/spielplan.h"
#include "scripted_platform.h"

#include <QComboBox>
#include <QListWidget>

// Drives the schedule dialog against files in a working directory and checks the dialog's lists,
// the files on disk and what the scripted `os` recorded (questions, messages, print jobs). Qt Test
// runs init() and cleanup() around each test and each data row, so a test starts from 18 clubs
// without games and builds its own schedule. Answers and expected dialogs are queued on `os`
// before the menu entry is triggered, because the steps run while the dialog is open. readBack()
// reads the file anew, so a change held only in the dialog's memory does not pass.
class ScheduleTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private:
    // Opens SPIELPLAN for the 1. Bundesliga from the menu and runs `steps` in it.
    void openSchedule(const std::function<void(Spielplan&)>& steps) {
        // The handler has to be registered before trigger() opens the dialog. The cast inside is
        // unchecked and relies on the dialog named SPIELPLAN being a Spielplan.
        os->expectDialog(QStringLiteral("SPIELPLAN"), [&](QDialog& d) {
            auto& plan = static_cast<Spielplan&>(d);
            // A failing QVERIFY or QCOMPARE inside `steps` returns from that lambda only. The code
            // below still closes the dialog, and the test body runs on after openSchedule().
            steps(plan);
            if (plan.isVisible())
                click(&plan, "SSCommand10");
        });
        trigger(window.get(), "erste5");
    }
    // A read error is only logged here; the caller then compares whatever `s` holds, so the
    // warning explains the mismatch that follows.
    static Schedule readBack() {
        Schedule s;
        const Status st = ReadScheduleFile("ligaeins.spl", s);
        if (!st)
            qWarning("%s", st.message.c_str());
        return s;
    }

private slots:
    void initTestCase() { InitTabuligaResources(); }
    void init() {
        openWorld();
        // The main window is made, not shown: these tests only use its menu.
        window = std::make_unique<MdiForm1>();
        // A league of 18 clubs without a game yet.
        std::vector<ClubRecord> fresh;
        // The names count from 1, so combo index 4 later stands for "Verein 5". Other tests build
        // the same names for their schedule, which has to fit this league.
        for (int i = 1; i <= 18; ++i)
            fresh.push_back(clubWith("Verein " + std::to_string(i), 0, 0, 0, 0, 0));
        WorkDir::write(QStringLiteral("ligaeins.dat"), leagueFileBytes("1. Bundesliga", fresh));
    }
    void cleanup() { tearDownWorld(); }

    // With 18 clubs meeting twice there are 2 * 17 = 34 matchdays of 18 / 2 = 9 games.
    void generateListsTheMatchdaysAndWritesTheFile() {
        openSchedule([&](Spielplan& plan) {
            QVERIFY(!plan.SSCommand2->isEnabled());
            QCOMPARE(plan.Kombi1->count(), 0);
            click(&plan, "SSCommand1"); // no games, no schedule: no question
            QVERIFY(plan.schedule().has_value());
            QCOMPARE(plan.Kombi1->count(), 34);
            QCOMPARE(plan.Kombi1->itemText(0), QStringLiteral("1. Spieltag"));
            QCOMPARE(plan.Liste1->count(), 9);
            QVERIFY(plan.Liste1->item(0)->text().contains(QString::fromUtf8(" – ")));
            plan.Kombi1->setCurrentIndex(33);
            QCOMPARE(plan.Liste1->count(), 9);
        });
        QVERIFY(os->questions.isEmpty());
        const Schedule s = readBack();
        QCOMPARE(s.days.size(), std::size_t(34));
        // Holds only while GenerateSchedule() gives the same result for the same clubs in the same
        // order.
        QCOMPARE(s, GenerateSchedule(s.clubs));
        QCOMPARE(StatusText(), ReadyText);
    }

    // `games` decides whether the league file gets results, `answer` is the reply to the question;
    // a schedule file exists in each row.
    void regenerateAsksWhenGamesOrAScheduleExist_data() {
        QTest::addColumn<bool>("games");
        QTest::addColumn<bool>("answer");
        QTest::newRow("schedule, Nein") << false << false;
        QTest::newRow("schedule, Ja") << false << true;
        QTest::newRow("games and schedule, Nein") << true << false;
    }
    void regenerateAsksWhenGamesOrAScheduleExist() {
        QFETCH(bool, games);
        QFETCH(bool, answer);
        Schedule moved = GenerateSchedule([] {
            std::vector<std::string> n;
            for (int i = 1; i <= 18; ++i)
                n.push_back("Verein " + std::to_string(i));
            return n;
        }());
        // The moved game makes this schedule differ from a generated one, so a replaced file can
        // be told from a kept one.
        QVERIFY(MovePairing(moved, 0, 0, 20));
        QVERIFY(WriteScheduleFile("ligaeins.spl", moved).ok());
        if (games) {
            QByteArray bytes = WorkDir::read(QStringLiteral("ligaeins.dat"));
            // The closing quote keeps "Verein 1" from matching "Verein 10" to "Verein 18". The two
            // records mirror each other, as after one 2:1 game. replace() changes nothing if the
            // text is not found, so the search strings must match what leagueFileBytes() writes.
            bytes.replace("\"Verein 1\",0,0,0,0,0,0,0", "\"Verein 1\",1,0,0,2,1,2,0");
            bytes.replace("\"Verein 2\",0,0,0,0,0,0,0", "\"Verein 2\",0,0,1,1,2,0,2");
            WorkDir::write(QStringLiteral("ligaeins.dat"), bytes);
        }
        const QByteArray before = WorkDir::read(QStringLiteral("ligaeins.spl"));
        os->questionAnswers << answer;
        openSchedule([&](Spielplan& plan) {
            // Eight games use 16 of the 18 clubs; the two idle ones take a row each, which makes
            // ten.
            QCOMPARE(plan.Liste1->count(), 8 + 2); // the moved game leaves two clubs idle
            click(&plan, "SSCommand1");
        });
        QCOMPARE(os->questions.size(), 1);
        QVERIFY(os->questions[0].text.contains(QStringLiteral("verlegte Spiele")));
        // Compared with `games` itself, so the wording must be present with results and absent
        // without them.
        QCOMPARE(os->questions[0].text.contains(QStringLiteral("schon Spiele")), games);
        QCOMPARE(os->questions[0].text.contains(QString::fromUtf8("der Liga „")), games);
        if (answer)
            QCOMPARE(readBack(), GenerateSchedule(moved.clubs));
        else
            QCOMPARE(WorkDir::read(QStringLiteral("ligaeins.spl")), before);
    }

    // The answers are used up in the order of the clicks: SSCommand3 takes the first, SSCommand5
    // the second, SSCommand4 the next two and SSCommand3 the last. Adding or moving a click shifts
    // all later answers.
    void swapMoveAndDatesAreWrittenAtOnce() {
        os->inputAnswers << QStringLiteral("20")         // move to matchday 20
                         << QStringLiteral("5.8.1995")   // weekly from
                         << QStringLiteral("31.2.1995")  // refused date
                         << QStringLiteral("07.01.1996") // date of matchday 20
                         << QStringLiteral("35");        // a new matchday
        Pairing first{};
        Pairing swapped{};
        openSchedule([&](Spielplan& plan) {
            click(&plan, "SSCommand1");
            // Copied before anything moves, since this pairing is looked for on matchday 35 at the
            // end.
            first = plan.schedule()->days[0].pairings[0];
            plan.Liste1->setCurrentRow(1);
            swapped = plan.schedule()->days[0].pairings[1];
            click(&plan, "SSCommand2");
            // Read from disk while the dialog is still open, which shows that the swap is written
            // without waiting for it to close.
            QCOMPARE(readBack().days[0].pairings[1], (Pairing{swapped.away, swapped.home}));
            plan.Liste1->setCurrentRow(0);
            click(&plan, "SSCommand3");
            QCOMPARE(plan.Kombi1->currentIndex(), 19);
            // Matchday 20 already had nine games in rows 0 to 8, so the moved one is appended as
            // row 9.
            QCOMPARE(plan.Liste1->currentRow(), 9); // the moved game, chosen
            click(&plan, "SSCommand5");
            // One week after 5.8.1995.
            QCOMPARE(plan.Kombi1->itemText(1), QStringLiteral("2. Spieltag  12.8.1995"));
            click(&plan, "SSCommand4"); // refused
            click(&plan, "SSCommand4");
            // Nineteen weeks after 5.8.1995 would be 16.12.1995, so this date can only come from
            // the single entry. The leading zeros typed in "07.01.1996" are dropped.
            QCOMPARE(plan.Kombi1->itemText(19), QStringLiteral("20. Spieltag  7.1.1996"));
            plan.Kombi1->setCurrentIndex(19);
            plan.Liste1->setCurrentRow(9);
            click(&plan, "SSCommand3");
            // Moving to 35, one past the last matchday, adds that matchday.
            QCOMPARE(plan.Kombi1->count(), 35);
        });
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(QStringLiteral("31.2.1995")));
        const Schedule s = readBack();
        QCOMPARE(s.days.size(), std::size_t(35));
        QCOMPARE(s.days[34].pairings, std::vector<Pairing>{first});
        QCOMPARE(s.days[0].date, std::string("5.8.1995"));
        QCOMPARE(s.days[19].date, std::string("7.1.1996"));
        QCOMPARE(s.days[0].pairings.size(), std::size_t(8));
        // The return match of the swapped pairing is swapped as well.
        int day = 0;
        int index = 0;
        // The search uses the home and away sides from before the swap. That order stood on the
        // first matchday and must now be found in the second half, where zero-based day indexes
        // start at 17.
        QVERIFY(FindPairing(s, swapped.home, swapped.away, day, index));
        QVERIFY(day >= 17);
    }

    void shownPerMatchdayAndPerClubInTheTableWindow() {
        // Generating and showing use separate dialogs, so the second one has to load the schedule
        // from the file.
        openSchedule([&](Spielplan& plan) { click(&plan, "SSCommand1"); });
        openSchedule([&](Spielplan& plan) { click(&plan, "SSCommand6"); });
        QStringList lines = canvasLines(window->child());
        QCOMPARE(lines[0], QStringLiteral("1. Bundesliga|Spielplan"));
        QVERIFY(lines.contains(QStringLiteral("1. Spieltag")));
        QVERIFY(lines.contains(QStringLiteral("34. Spieltag")));
        // Two lines at the top, then 11 for each matchday, nine of them games: 376 in all.
        QCOMPARE(lines.size(), 2 + 34 * 11);
        // The main window is never shown, so isVisible() would be false; isVisibleTo() asks only
        // about the state relative to the child window.
        QVERIFY(window->child()->SSCommand1->isVisibleTo(window->child()));
        QCOMPARE(StatusText(), QStringLiteral("Spielplan 1. Bundesliga"));

        openSchedule([&](Spielplan& plan) {
            plan.Kombi2->setCurrentIndex(4);
            click(&plan, "SSCommand7");
        });
        lines = canvasLines(window->child());
        QCOMPARE(lines[0], QStringLiteral("1. Bundesliga|Spielplan Verein 5"));
        // One line for each of the club's 34 games, half at home and half away, as counted below.
        QCOMPARE(lines.size(), 4 + 34);
        QCOMPARE(lines.filter(QStringLiteral("|Heim|")).size(), 17);
        QCOMPARE(lines.filter(QStringLiteral("|Gast|")).size(), 17);
    }

    void textFileAndPrintout() {
        openSchedule([&](Spielplan& plan) {
            click(&plan, "SSCommand1");
            click(&plan, "SSCommand8");
            click(&plan, "SSCommand9");
        });
        const QByteArray text = WorkDir::read(QStringLiteral("ligaeins.spt"));
        // Raw bytes are compared, which fixes the CR LF line ends, the 16 spaces of padding and
        // the single-byte encoding.
        QVERIFY(text.startsWith("1. Bundesliga" + QByteArray(16, ' ') + "Spielplan\r\n\xAF\xAF"));
        QVERIFY(text.contains("\r\n 34. Spieltag\r\n"));
        // The text file holds the plans per club as well as the matchdays; this is the last
        // club's.
        QVERIFY(text.contains("Spielplan Verein 18\r\n"));
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(QStringLiteral("ligaeins.spt")));
        QCOMPARE(os->printed.size(), 1);
        const auto& job = os->printed[0];
        QVERIFY(job.finished);
        QCOMPARE(job.name, QStringLiteral("Spielplan 1. Bundesliga"));
        const QStringList lines = job.lines();
        QCOMPARE(lines.size(), 2 + 34 * 11);
        QVERIFY(job.pages > 1); // 376 lines run on over the pages
    }

    void brokenOrForeignScheduleIsReportedAndCanBeMadeAgain_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        // The first row announces 18 clubs but names one, so reading fails. The second is complete
        // in itself, but its clubs A and B are not those of the league.
        QTest::newRow("broken") << QByteArray("18\r\n\"Verein 1\"\r\n") << QStringLiteral("Zeile");
        QTest::newRow("other clubs")
            << QByteArray("2\r\n\"A\"\r\n\"B\"\r\nSpieltag,1,\"\"\r\n\"A\",\"B\"\r\n")
            << QStringLiteral("passt nicht mehr");
    }
    void brokenOrForeignScheduleIsReportedAndCanBeMadeAgain() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        WorkDir::write(QStringLiteral("ligaeins.spl"), bytes);
        os->questionAnswers << true;
        openSchedule([&](Spielplan& plan) {
            QVERIFY(!plan.schedule().has_value());
            // Opening the dialog must leave a rejected file untouched; it is replaced only by
            // generating.
            QCOMPARE(WorkDir::read(QStringLiteral("ligaeins.spl")), bytes);
            click(&plan, "SSCommand1");
        });
        // One message in all: the rejected file is reported, and generating the new schedule adds
        // no further one.
        QCOMPARE(os->messages.size(), 1);
        QVERIFY2(os->messages[0].text.contains(says), qPrintable(os->messages[0].text));
        QCOMPARE(readBack().days.size(), std::size_t(34));
    }

    void aChangeThatCannotBeWrittenIsTakenBack() {
        openSchedule([&](Spielplan& plan) {
            click(&plan, "SSCommand1");
            // A copy, not a reference, so the swap below cannot change it.
            const Schedule before = *plan.schedule();
            // Something that is no file now stands where the schedule goes.
            QVERIFY(QFile::remove(QStringLiteral("ligaeins.spl")));
            // A directory of the same name makes writing fail. The file has to be removed first,
            // or mkdir() would fail instead.
            QVERIFY(QDir().mkdir(QStringLiteral("ligaeins.spl")));
            plan.Liste1->setCurrentRow(2);
            click(&plan, "SSCommand2");
            // Both the schedule in memory and the chosen row must be as they were before the
            // failed swap.
            QCOMPARE(*plan.schedule(), before);
            QCOMPARE(plan.Liste1->currentRow(), 2);
        });
        QCOMPARE(os->messages.size(), 1);
        QVERIFY2(os->messages[0].text.contains(QStringLiteral("ligaeins.spl")),
                 qPrintable(os->messages[0].text));
    }

    // Without the league file the menu entry brings up MESSAGE1 instead of SPIELPLAN, so
    // openSchedule() cannot be used here. No schedule file may be left behind.
    void leagueNotCreated() {
        QFile::remove(QStringLiteral("ligaeins.dat"));
        os->expectDialog(QStringLiteral("MESSAGE1"), [](QDialog& d) { d.accept(); });
        trigger(window.get(), "erste5");
        QVERIFY(!QFile::exists(QStringLiteral("ligaeins.spl")));
    }
};

// Supplies main() with the application object that widgets need. The .moc include has to follow
// the class, because a Q_OBJECT class defined in a .cpp file gets its meta-object code that way.
QTEST_MAIN(ScheduleTest)
#include "gui_schedule.moc"
