// SPIELTAG driven by the fixture list: the matchday it opens on, the pairing
// preset after each O&K (typed goals and Return only), postponed and moved
// pairings, and the marks for pairings off the matchday's schedule.
#include "core/results_file.h"
#include "core/schedule_play.h"
#include "entry/choice_list.h"
#include "entry/spieltag.h"
#include "gui_helpers.h"
#include "scripted_platform.h"

#include <QLabel>
#include <QListWidget>

namespace {

const std::vector<std::string> kClubs = {"Alemannia Aachen", "Borussia Dortmund", "Hertha BSC",
                                         "VfL Bochum"};

QByteArray fourClubs() {
    QByteArray out = "4\r\n\"Regionalliga\"\r\n";
    for (const std::string& name : kClubs)
        out += "\"" + QByteArray::fromStdString(name) + "\",0,0,0,0,0,0,0\r\n";
    return out;
}

// The results of `games` (matchday, pairing), kept as the results file.
void keepResults(const Schedule& s, const std::vector<std::pair<int, Pairing>>& games) {
    LeagueData league;
    league.count = 4;
    for (int i = 0; i < 4; ++i)
        league.clubs[static_cast<std::size_t>(i)].Name = kClubs[static_cast<std::size_t>(i)];
    ResultsFile r;
    StartPart(r, league, 0);
    for (const auto& [matchday, p] : games)
        AddMatch(r, matchday, 0, s.clubs[static_cast<std::size_t>(p.home)],
                 s.clubs[static_cast<std::size_t>(p.away)], 1, 1);
    // The league file as these results make it: the matchday entry checks
    // that both agree when it opens.
    league.title = "Regionalliga";
    LeagueData table;
    QVERIFY(ReplayResults(r, league, table).ok());
    QVERIFY(SaveLeagueAndResults("ligaregi.dat", r, table.count, table.title, table.clubs).ok());
}

// Types the goals as a user does: a digit the list takes at once needs no
// more; "1" and "2" could begin 10..25, so Return takes them.
int typeGoals(Spieltag& s, int home, int away) {
    int keys = 0;
    auto type = [&](ChoiceList* list, int goals) {
        const QString digits = QString::number(goals);
        for (QChar c : digits) {
            QTest::keyClicks(list, QString(c));
            ++keys;
        }
        if (goals * 10 <= MaxMatchGoals && goals != 0) {
            QTest::keyClick(list, Qt::Key_Return);
            ++keys;
        }
    };
    type(s.toreheim, home);
    type(s.toregast, away);
    // Return on "Tore Gast" books; a digit taken at once needs it as well.
    if (away * 10 > MaxMatchGoals || away == 0) {
        QTest::keyClick(s.toregast, Qt::Key_Return);
        ++keys;
    }
    return keys;
}

Pairing shown(const Spieltag& s) {
    return {s.heimmannschaft->currentIndex(), s.gastmannschaft->currentIndex()};
}

} // namespace

class ScheduleEntryTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WorkDir> dir;
    std::unique_ptr<ScriptedPlatform> os;
    std::unique_ptr<MdiForm1> window;
    Schedule plan;

    void openSpieltag(const std::function<void(Spieltag&)>& steps) {
        os->expectDialog(QStringLiteral("SPIELTAG"), [&](QDialog& d) {
            auto& s = static_cast<Spieltag&>(d);
            steps(s);
            if (s.isVisible())
                click(&s, "SSCommand3");
        });
        trigger(window.get(), "regionalliga");
    }

private slots:
    void initTestCase() { InitTabuligaResources(); }
    void init() {
        ResetStore();
        dir = std::make_unique<WorkDir>();
        os = std::make_unique<ScriptedPlatform>();
        window = std::make_unique<MdiForm1>();
        WorkDir::write(QStringLiteral("ligaregi.dat"), fourClubs());
        plan = GenerateSchedule(kClubs);
        SpreadDatesWeekly(plan, 5, 8, 1995);
        QVERIFY(WriteScheduleFile("ligaregi.spl", plan).ok());
    }
    void cleanup() {
        const QString problems = os->problems();
        window.reset();
        os.reset();
        dir.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void firstMatchdayPresetInOrderTypingOnlyGoals() {
        openSpieltag([&](Spieltag& s) {
            QCOMPARE(s.scheduleDay(), 0);
            QVERIFY(s.spielplan->isVisibleTo(&s));
            QCOMPARE(s.spielplan->text(),
                     QString::fromUtf8("Spielplan: 1. Spieltag am 5.8.1995 – noch 2 offen"));
            QCOMPARE(shown(s), plan.days[0].pairings[0]);
            QCOMPARE(s.toreheim->currentIndex(), -1);
            QCOMPARE(s.toregast->currentIndex(), -1);
            QCOMPARE(typeGoals(s, 3, 1), 3);
            QCOMPARE(s.bookedCount(), 1);
            QCOMPARE(s.log().pairings[0].home, plan.days[0].pairings[0].home);
            QCOMPARE(s.log().pairings[0].homeGoals, 3);
            QCOMPARE(s.log().pairings[0].awayGoals, 1);
            // The next pairing of the matchday follows, goals unchosen again.
            QCOMPARE(shown(s), plan.days[0].pairings[1]);
            QCOMPARE(s.toreheim->currentIndex(), -1);
            QCOMPARE(typeGoals(s, 0, 12), 4);
            QCOMPARE(s.bookedCount(), 2);
            QCOMPARE(s.log().pairings[1].awayGoals, 12);
            QVERIFY(s.spielplan->text().endsWith(QString::fromUtf8("alle Paarungen eingegeben")));
            // Nothing marked: both are the matchday's own.
            for (int i = 0; i < s.Liste1->count(); ++i)
                QVERIFY(!s.Liste1->item(i)->text().contains(QLatin1Char('(')));
        });
        // Both clubs of the first pairing: 3:1.
        QVERIFY(LoadLeague("ligaregi.dat").ok());
        const Pairing first = plan.days[0].pairings[0];
        QCOMPARE(int(Clubs[first.home].PlusPoints), 2);
        QCOMPARE(int(Clubs[first.away].MinusPoints), 2);
    }

    void undoPresetsTheTakenBackPairingAgain() {
        openSpieltag([&](Spieltag& s) {
            typeGoals(s, 3, 1);
            QVERIFY(s.undoLastPairing());
            // In the lists for correction, with the goals it had.
            QCOMPARE(shown(s), plan.days[0].pairings[0]);
            QCOMPARE(s.toreheim->currentIndex(), 3);
            QTest::keyClicks(s.toreheim, QStringLiteral("4"));
            QTest::keyClick(s.toregast, Qt::Key_Return);
            QCOMPARE(s.bookedCount(), 1);
            QCOMPARE(s.log().pairings[0].homeGoals, 4);
            QCOMPARE(shown(s), plan.days[0].pairings[1]);
        });
    }

    void opensAfterTheLastBookedWithThePostponedGameLast() {
        // Matchday 1 lacks one game, matchday 2 is complete: matchday 3 opens,
        // its own two games first, the postponed one of matchday 1 after them.
        keepResults(plan, {{1, plan.days[0].pairings[1]},
                           {2, plan.days[1].pairings[0]},
                           {2, plan.days[1].pairings[1]}});
        openSpieltag([&](Spieltag& s) {
            QCOMPARE(s.scheduleDay(), 2);
            QCOMPARE(shown(s), plan.days[2].pairings[0]);
            typeGoals(s, 0, 0);
            QCOMPARE(shown(s), plan.days[2].pairings[1]);
            typeGoals(s, 5, 5);
            QCOMPARE(shown(s), plan.days[0].pairings[0]);
            typeGoals(s, 2, 2);
            QCOMPARE(s.bookedCount(), 3);
            QVERIFY2(s.Liste1->item(2)->text().contains(
                         QStringLiteral("(Nachholspiel vom 1. Spieltag)")),
                     qPrintable(s.Liste1->item(2)->text()));
            QVERIFY(!s.Liste1->item(0)->text().contains(QLatin1Char('(')));
        });
    }

    void aPairingOffTheMatchdayIsMarked() {
        openSpieltag([&](Spieltag& s) {
            // The user picks the return match of the preset pairing instead.
            const Pairing p = plan.days[0].pairings[0];
            s.heimmannschaft->setCurrentIndex(p.away);
            emit s.heimmannschaft->activated(p.away);
            s.gastmannschaft->setCurrentIndex(p.home);
            emit s.gastmannschaft->activated(p.home);
            typeGoals(s, 1, 0);
            QCOMPARE(s.bookedCount(), 1);
            int day = 0;
            int index = 0;
            QVERIFY(FindPairing(plan, p.away, p.home, day, index));
            QVERIFY2(s.Liste1->item(0)->text().contains(
                         QStringLiteral("(laut Spielplan am %1. Spieltag)").arg(day + 1)),
                     qPrintable(s.Liste1->item(0)->text()));
            // The schedule's own pairing is still offered.
            QCOMPARE(shown(s), plan.days[0].pairings[0]);
        });
    }

    void aMovedPairingIsOfferedOnItsNewMatchday() {
        Schedule moved = plan;
        const Pairing p = moved.days[0].pairings[0];
        QVERIFY(MovePairing(moved, 0, 0, 3));
        QVERIFY(WriteScheduleFile("ligaregi.spl", moved).ok());
        // Matchdays 1 to 3 as they now stand are played.
        std::vector<std::pair<int, Pairing>> games;
        for (int d = 0; d < 3; ++d)
            for (const Pairing& q : moved.days[static_cast<std::size_t>(d)].pairings)
                games.push_back({d + 1, q});
        keepResults(moved, games);
        openSpieltag([&](Spieltag& s) {
            QCOMPARE(s.scheduleDay(), 3);
            QCOMPARE(shown(s), moved.days[3].pairings[0]);
            typeGoals(s, 1, 1);
            typeGoals(s, 1, 1);
            // Third on matchday 4: the moved game, no mark.
            QCOMPARE(shown(s), p);
            typeGoals(s, 4, 0);
            QCOMPARE(s.bookedCount(), 3);
            // Its clubs play twice on this matchday (flagged as such), but the
            // game is the matchday's own now: no schedule mark.
            const QString text = s.Liste1->item(2)->text();
            QVERIFY2(!text.contains(QStringLiteral("Spielplan")) &&
                         !text.contains(QStringLiteral("Nachholspiel")),
                     qPrintable(text));
        });
        // Kept as played under the matchday it was moved to.
        ResultsFile r;
        keepResults(moved, [&] {
            auto all = games;
            all.push_back({4, p});
            return all;
        }());
        QVERIFY(ReadResultsFile(ResultsFileName("ligaregi.dat"), r).ok());
        const PlayedGames played = PlayedFromResults(moved, r);
        QCOMPARE(
            played.matchday[static_cast<std::size_t>(p.home)][static_cast<std::size_t>(p.away)], 4);
        QVERIFY(OpenPairings(moved, 0, played).empty());
    }

    void withoutOrWithAForeignScheduleNothingIsPreset() {
        QFile::remove(QStringLiteral("ligaregi.spl"));
        openSpieltag([&](Spieltag& s) {
            QCOMPARE(s.scheduleDay(), -1);
            QVERIFY(!s.spielplan->isVisibleTo(&s));
            QCOMPARE(s.heimmannschaft->currentIndex(), -1);
        });
        QVERIFY(WriteScheduleFile("ligaregi.spl", GenerateSchedule({"A", "B", "C", "D"})).ok());
        openSpieltag([&](Spieltag& s) {
            QCOMPARE(s.scheduleDay(), -1);
            QVERIFY(s.spielplan->text().contains(QStringLiteral("passt nicht")));
            QCOMPARE(s.heimmannschaft->currentIndex(), -1);
        });
    }
};

QTEST_MAIN(ScheduleEntryTest)
#include "gui_schedule_entry.moc"
