// SPIELTAG driven by the fixture list: the matchday and date it opens on, the
// pairing preset after each O&K (typed goals and Return only), another
// matchday chosen, postponed and moved pairings, the matchday and date each
// result is kept under, and the marks for pairings off the matchday's
// schedule.
#include "core/results_file.h"
#include "core/schedule_play.h"
#include "entry/choice_list.h"
#include "entry/spieltag.h"
#include "gui_helpers.h"
#include "platform/text_qt.h"
#include "scripted_platform.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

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

// "Spieltag N" chosen as the user does: the list opened, the entry, Return.
void chooseMatchday(Spieltag& s, int matchday) {
    s.spieltag->setFocus();
    QTest::keyClick(s.spieltag, Qt::Key_F4);
    s.spieltag->view()->setCurrentIndex(s.spieltag->model()->index(matchday - 1, 0));
    QTest::keyClick(s.spieltag->view(), Qt::Key_Return);
}

// The results SPIELTAG kept, as (matchday, date, home, away) in file order.
struct KeptMatch {
    int matchday;
    ResultDate date;
    Pairing pairing;
    bool operator==(const KeptMatch&) const = default;
};

std::vector<KeptMatch> keptMatches(const Schedule& plan) {
    ResultsFile r;
    if (!ReadResultsFile(ResultsFileName("ligaregi.dat"), r).ok())
        return {};
    std::vector<KeptMatch> out;
    auto slot = [&](std::int16_t id) {
        const auto it =
            std::find(plan.clubs.begin(), plan.clubs.end(), r.names[static_cast<std::size_t>(id)]);
        return static_cast<int>(it - plan.clubs.begin());
    };
    for (const ResultsRecord& rec : r.records)
        if (rec.kind == RecordKind::Match)
            out.push_back({rec.matchday, rec.date, {slot(rec.home), slot(rec.away)}});
    return out;
}

// Named in a failed comparison.
char* toString(const KeptMatch& m) {
    return qstrdup(QStringLiteral("matchday %1, %2, %3-%4")
                       .arg(m.matchday)
                       .arg(m.date)
                       .arg(m.pairing.home)
                       .arg(m.pairing.away)
                       .toUtf8()
                       .constData());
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

    void undoingAPostponedGameTakesItOutUnderItsOwnMatchday() {
        keepResults(plan, {{1, plan.days[0].pairings[1]},
                           {2, plan.days[1].pairings[0]},
                           {2, plan.days[1].pairings[1]}});
        const Pairing postponed = plan.days[0].pairings[0];
        openSpieltag([&](Spieltag& s) {
            typeGoals(s, 1, 0);
            typeGoals(s, 0, 1);
            QCOMPARE(shown(s), postponed);
            typeGoals(s, 3, 0);
            QCOMPARE(s.bookedMatchday(2), 1);
            QVERIFY(s.undoLastPairing());
            // Open again, offered again, and kept once more under matchday 1.
            QCOMPARE(shown(s), postponed);
            QVERIFY(s.spielplan->text().endsWith(QString::fromUtf8("noch 1 Nachholspiel")));
            QTest::keyClicks(s.toreheim, QStringLiteral("4"));
            QTest::keyClick(s.toregast, Qt::Key_Return);
            QCOMPARE(s.bookedCount(), 3);
            QCOMPARE(s.bookedMatchday(2), 1);
            // The game of matchday 3 before it stays where it was.
            QCOMPARE(s.bookedMatchday(1), 3);
        });
        const std::vector<KeptMatch> kept = keptMatches(plan);
        QCOMPARE(kept.size(), std::size_t{6});
        QCOMPARE(kept[4], (KeptMatch{3, 19950819, plan.days[2].pairings[1]}));
        QCOMPARE(kept[5], (KeptMatch{1, 19950819, postponed}));
        LeagueData league;
        QVERIFY(ReadLeagueFile("ligaregi.dat", league).ok());
        // Both clubs have three games (matchdays 2 and 3, the postponed one
        // once), not four.
        for (const int club : {postponed.home, postponed.away}) {
            const ClubRecord& c = league.clubs[static_cast<std::size_t>(club)];
            QCOMPARE(c.PlusPoints + c.MinusPoints, 2 * 3);
        }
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
        // Kept by SPIELTAG under the matchday it was moved to, with that
        // matchday's date, and counted played there.
        const std::vector<KeptMatch> kept = keptMatches(moved);
        QCOMPARE(kept.size(), games.size() + 3);
        ResultDate date = 0;
        QVERIFY(ParseDate(moved.days[3].date, date));
        QCOMPARE(kept.back(), (KeptMatch{4, date, p}));
        ResultsFile r;
        QVERIFY(ReadResultsFile(ResultsFileName("ligaregi.dat"), r).ok());
        const PlayedGames played = PlayedFromResults(moved, r);
        QCOMPARE(
            played.matchday[static_cast<std::size_t>(p.home)][static_cast<std::size_t>(p.away)], 4);
        QVERIFY(OpenPairings(moved, 0, played).empty());
    }

    void matchdayAndDateComeFromTheSchedule_data() {
        QTest::addColumn<int>("played");    // matchdays whose games are kept before opening
        QTest::addColumn<bool>("postpone"); // ... but the first game of matchday 1 left open
        QTest::addColumn<bool>("dateless"); // the expected matchday has no date in the schedule
        QTest::addColumn<int>("matchday");
        QTest::addColumn<QString>("date"); // empty: today
        QTest::newRow("fresh season") << 0 << false << false << 1 << "05.08.1995";
        QTest::newRow("after matchday 1") << 1 << false << false << 2 << "12.08.1995";
        QTest::newRow("postponed game stays behind") << 2 << true << false << 3 << "19.08.1995";
        QTest::newRow("matchday without a date") << 1 << false << true << 2 << "";
    }
    void matchdayAndDateComeFromTheSchedule() {
        QFETCH(int, played);
        QFETCH(bool, postpone);
        QFETCH(bool, dateless);
        QFETCH(int, matchday);
        QFETCH(QString, date);
        if (dateless) {
            plan.days[static_cast<std::size_t>(matchday - 1)].date.clear();
            QVERIFY(WriteScheduleFile("ligaregi.spl", plan).ok());
        }
        std::vector<std::pair<int, Pairing>> games;
        for (int d = 0; d < played; ++d)
            for (std::size_t i = postpone && d == 0 ? 1 : 0;
                 i < plan.days[static_cast<std::size_t>(d)].pairings.size(); ++i)
                games.push_back({d + 1, plan.days[static_cast<std::size_t>(d)].pairings[i]});
        if (!games.empty())
            keepResults(plan, games);
        const QString expectedDate = date.isEmpty() ? qs(DateText(Today())) : date;
        openSpieltag([&](Spieltag& s) {
            QCOMPARE(s.scheduleDay(), matchday - 1);
            QCOMPARE(s.spieltag->currentText(), QStringLiteral("Spieltag %1").arg(matchday));
            QCOMPARE(s.datum->text(), expectedDate);
            QCOMPARE(shown(s), plan.days[static_cast<std::size_t>(matchday - 1)].pairings[0]);
            typeGoals(s, 2, 1);
        });
        // Kept under the matchday and date shown.
        const std::vector<KeptMatch> kept = keptMatches(plan);
        QCOMPARE(kept.size(), games.size() + 1);
        ResultDate day = 0;
        QVERIFY(ParseDate(ss(expectedDate), day));
        QCOMPARE(kept.back(),
                 (KeptMatch{matchday, day,
                            plan.days[static_cast<std::size_t>(matchday - 1)].pairings[0]}));
    }

    void anotherMatchdayChosenPresetsItsOpenPairings() {
        const auto& days = plan.days;
        openSpieltag([&](Spieltag& s) {
            chooseMatchday(s, 3);
            QCOMPARE(s.scheduleDay(), 2);
            QCOMPARE(s.spieltag->currentText(), QStringLiteral("Spieltag 3"));
            QCOMPARE(s.datum->text(), QStringLiteral("19.08.1995"));
            // Its own two, then the four of matchdays 1 and 2 not yet played.
            QCOMPARE(s.spielplan->text(),
                     QString::fromUtf8("Spielplan: 3. Spieltag am 19.8.1995 – noch 2 offen, dazu "
                                       "4 Nachholspiele"));
            QCOMPARE(shown(s), days[2].pairings[0]);
            QCOMPARE(s.toreheim->currentIndex(), -1);
            QVERIFY(s.toreheim->hasFocus());
            typeGoals(s, 1, 0);
            QCOMPARE(shown(s), days[2].pairings[1]);
            typeGoals(s, 0, 3);
            QCOMPARE(s.spielplan->text(),
                     QString::fromUtf8("Spielplan: 3. Spieltag am 19.8.1995 – alle Paarungen "
                                       "eingegeben, noch 4 Nachholspiele"));
            // A postponed game of matchday 1 follows: booked under matchday 1.
            QCOMPARE(shown(s), days[0].pairings[0]);
            typeGoals(s, 2, 2);
            QCOMPARE(s.bookedMatchday(2), 1);
            QVERIFY2(s.Liste1->item(2)->text().endsWith(
                         QStringLiteral("(Nachholspiel vom 1. Spieltag)")),
                     qPrintable(s.Liste1->item(2)->text()));

            // Back on matchday 1: its date, its one open game; the games of
            // matchday 3 now say where they are kept.
            chooseMatchday(s, 1);
            QCOMPARE(s.datum->text(), QStringLiteral("05.08.1995"));
            QCOMPARE(shown(s), days[0].pairings[1]);
            QVERIFY2(s.Liste1->item(0)->text().endsWith(QStringLiteral("(3. Spieltag)")),
                     qPrintable(s.Liste1->item(0)->text()));
            // A date the user types is the one kept.
            s.datum->setFocus();
            s.datum->selectAll();
            QTest::keyClicks(s.datum, QStringLiteral("6.8.1995"));
            s.toreheim->setFocus();
            typeGoals(s, 4, 1);
            QVERIFY(s.spielplan->text().endsWith(QString::fromUtf8("alle Paarungen eingegeben")));

            // A matchday with nothing left to offer shows no pairing to book.
            chooseMatchday(s, 1);
            QCOMPARE(s.heimmannschaft->currentIndex(), -1);
            QCOMPARE(s.toregast->currentIndex(), -1);
            QVERIFY(!s.bookingFlag());
            QCOMPARE(s.datum->text(), QStringLiteral("05.08.1995"));
        });
        const std::vector<KeptMatch> expected = {{3, 19950819, days[2].pairings[0]},
                                                 {3, 19950819, days[2].pairings[1]},
                                                 {1, 19950819, days[0].pairings[0]},
                                                 {1, 19950806, days[0].pairings[1]}};
        QCOMPARE(keptMatches(plan), expected);
        // The next opening starts from the matchday kept last (1): matchday 2
        // is the first with open games.
        openSpieltag([&](Spieltag& s) {
            QCOMPARE(s.spieltag->currentText(), QStringLiteral("Spieltag 2"));
            QCOMPARE(shown(s), days[1].pairings[0]);
        });
    }

    void withoutOrWithAForeignScheduleNothingIsPreset() {
        QFile::remove(QStringLiteral("ligaregi.spl"));
        openSpieltag([&](Spieltag& s) {
            QCOMPARE(s.scheduleDay(), -1);
            QVERIFY(!s.spielplan->isVisibleTo(&s));
            QCOMPARE(s.heimmannschaft->currentIndex(), -1);
            QCOMPARE(s.spieltag->currentText(), QStringLiteral("Spieltag 1"));
            QCOMPARE(s.datum->text(), qs(DateText(Today())));
            // Another matchday only says where the results go.
            chooseMatchday(s, 4);
            QCOMPARE(s.heimmannschaft->currentIndex(), -1);
            QCOMPARE(s.datum->text(), qs(DateText(Today())));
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
