// Schedule and results meet: "Spielergebnisse" by matchday says which of the
// fixture list's pairings of that matchday are played and which are open,
// counting a moved pairing on the matchday it was moved to.
#include "core/result_entry.h"
#include "core/results_file.h"
#include "core/schedule.h"
#include "gui_helpers.h"
#include "results/ergebnis.h"
#include "scripted_platform.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Order matters: the tests use a pairing's home and away numbers as indices into this list, and
// the league's club slots are filled in the same order.
const std::vector<std::string> kClubs = {"Fortuna Düsseldorf", "SC Freiburg", "Hertha BSC",
                                         "FC St. Pauli"};

// As the user does: the list opened, an entry chosen, Return.
void chooseEntry(QComboBox* list, int row) {
    // Going through the popup makes the combo box emit its user-driven signals such as activated,
    // which setCurrentIndex on the box alone would not. Rows count from 0, so row 3 is matchday 4.
    QTest::keyClick(list, Qt::Key_F4);
    list->view()->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
}

// Builds the "home – away" text the label is expected to use for an open pairing. The dash is an
// en dash, hence fromUtf8.
QString pairing(const Schedule& s, const Pairing& p) {
    return QString::fromStdString(s.clubs[static_cast<std::size_t>(p.home)]) +
           QString::fromUtf8(" – ") +
           QString::fromStdString(s.clubs[static_cast<std::size_t>(p.away)]);
}

} // namespace

class ScheduleResultsTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private slots:
    void initTestCase() { InitTabuligaResources(); }
    void init() { setUpWorld(); }
    void cleanup() { tearDownWorld(); }

    void matchdayShowsPlayedAndOpenPairings() {
        Schedule plan = GenerateSchedule(kClubs);
        // The first game of matchday 1 is postponed to matchday 4.
        const Pairing moved = plan.days[0].pairings[0];
        // Indices count from 0: pairing 0 of day 0 goes to day 3. Matchday 1 keeps one game and
        // matchday 4 grows from two to three. The pairing is copied beforehand because index 0 of
        // matchday 1 is a different game afterwards.
        QVERIFY(MovePairing(plan, 0, 0, 3));
        QVERIFY(WriteScheduleFile("ligazwei.spl", plan).ok());

        LeagueData league;
        league.count = 4;
        league.title = "2. Bundesliga";
        for (int i = 0; i < 4; ++i)
            league.clubs[i].Name = kClubs[static_cast<std::size_t>(i)];
        ResultsFile results;
        StartPart(results, league, 19940801);
        // Enters a 1:0 home win in both the results and the league table, so that the two files
        // saved below agree. QVERIFY returns on failure, so the lambda has to return void.
        auto keep = [&](int matchday, const Pairing& p) {
            AddMatch(results, matchday, 0, kClubs[static_cast<std::size_t>(p.home)],
                     kClubs[static_cast<std::size_t>(p.away)], 1, 0);
            QVERIFY(BookResult(league.clubs[p.home], league.clubs[p.away], 1, 0));
        };
        keep(1, plan.days[0].pairings[0]); // the game left on matchday 1
        keep(2, plan.days[1].pairings[0]);
        keep(4, moved); // played on the matchday it was moved to
        QVERIFY(SaveLeagueAndResults("ligazwei.dat", results, league.count, league.title,
                                     league.clubs));

        // The script has to be registered before trigger opens the dialog. It captures by
        // reference, so plan and moved must outlive that call.
        os->expectDialog(QStringLiteral("ERGEBNIS"), [&](QDialog& d) {
            auto& e = static_cast<Ergebnis&>(d);
            QVERIFY(e.nachSpieltag->isChecked());
            chooseEntry(e.spieltag, 0);
            QVERIFY(e.spielplan->isVisibleTo(&e));
            QCOMPARE(e.spielplan->text(), QStringLiteral("Laut Spielplan: 1 gespielt, 0 offen"));
            chooseEntry(e.spieltag, 1);
            // With a single pairing open, the whole text including its name can be compared.
            QCOMPARE(e.spielplan->text(), QStringLiteral("Laut Spielplan: 1 gespielt, 1 offen: ") +
                                              pairing(plan, plan.days[1].pairings[1]));
            chooseEntry(e.spieltag, 3);
            // Three pairings stand on matchday 4 and only the moved one has a result: 1 played, 2
            // open.
            QVERIFY2(e.spielplan->text().startsWith(
                         QStringLiteral("Laut Spielplan: 1 gespielt, 2 offen")),
                     qPrintable(e.spielplan->text()));
            // The moved game counts as played here, so it must not be named among the open ones.
            QVERIFY(!e.spielplan->text().contains(pairing(plan, moved)));
            // The schedule line belongs to the view by matchday and disappears in the view by
            // club.
            e.nachVerein->click();
            QVERIFY(!e.spielplan->isVisibleTo(&e));
            e.schliessen->click();
        });
        trigger(window.get(), "zweite4");
    }

    void withoutAScheduleNothingIsSaid() {
        LeagueData league;
        league.count = 4;
        league.title = "2. Bundesliga";
        for (int i = 0; i < 4; ++i)
            league.clubs[i].Name = kClubs[static_cast<std::size_t>(i)];
        ResultsFile results;
        StartPart(results, league, 19940801);
        // League and results are saved without any matches, and no ligazwei.spl is written, so the
        // dialog has no fixture list to compare with.
        QVERIFY(SaveLeagueAndResults("ligazwei.dat", results, league.count, league.title,
                                     league.clubs));
        os->expectDialog(QStringLiteral("ERGEBNIS"), [&](QDialog& d) {
            auto& e = static_cast<Ergebnis&>(d);
            QVERIFY(!e.spielplan->isVisibleTo(&e));
            e.schliessen->click();
        });
        trigger(window.get(), "zweite4");
    }
};

QTEST_MAIN(ScheduleResultsTest)
#include "gui_schedule_results.moc"
