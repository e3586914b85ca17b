// The season entry dialogue SEINST, and the parameters that make the same
// class the eternal table correction, driven through the real controls.
#include "entry/seinst.h"
#include "entry_helpers.h"
#include "fault_injection.h"
#include "gui_helpers.h"
#include "scripted_platform.h"
#include "shell/dialogs.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <optional>

namespace {

// init points LeagueFile at this name and writes the fixture under it, and the saving tests read
// it back, so the three cannot drift apart.
const QString kLeague = QStringLiteral("ligazwei.dat");
// Doubles as the status text set before opening and as the heading the season dialogue must show.
const QString kSeasonStatus = QStringLiteral("Saisoneinstieg und Liga berichtigen");

// Gives a fresh copy on each call, so tests use it as the untouched reference after Clubs has
// changed. The position here is the row in Kombi1 and the slot in Clubs. The numbers are won,
// drawn, lost, goals for and goals against.
std::vector<ClubRecord> fourClubs() {
    return {clubWith("Fortuna Düsseldorf", 5, 4, 3, 20, 14),
            clubWith("SC Freiburg", 2, 2, 8, 9, 25), clubWith("Hertha BSC", 7, 1, 4, 22, 17),
            clubWith("FC St. Pauli", 4, 6, 2, 18, 15)};
}

// The setup of the eternal table correction, built from the parameters.
SeinstSetup eternalTwin() {
    SeinstSetup setup;
    setup.objectName = QStringLiteral("EWIGEIN");
    setup.heading = QStringLiteral("Ewige Tabelle berichtigen");
    // 1100 gives a game list 1101 entries, 0 to 1100, and the 3000 below gives a goal list 3001;
    // parametersOfTheEternalTwin counts one of either kind.
    setup.maxGames = 1100;
    setup.maxGoals = 3000;
    setup.file = "ligaewig.dat";
    setup.statusAfterLoading = QStringLiteral("Ewige Tabelle berichtigen");
    // With this set, cancelling must leave the ready text in the status line. For the season
    // setup, cancelAfterOkLeavesTheFile expects the status text to stay instead.
    setup.cancelSetsReady = true;
    return setup;
}

} // namespace

// The tests share global state: Clubs, LeagueFile, the status text and the scripted platform in
// os. Qt Test runs init before and cleanup after each test function or data row, so a run starts
// from a newly written league file. The dialogue is driven from a callback while it is open, so
// code after openSeinst sees the state it left behind.
class SeinstTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private:
    // Opens the dialogue as the dispatch does (status text and hourglass
    // set) and runs `body` in it.
    void openSeinst(const std::function<void(Seinst&)>& body,
                    const SeinstSetup& setup = SeasonEntrySetup()) {
        // Registered before RunSeinst because the callback runs while that call is still in
        // progress. The reference to body stays valid, since the dialogue is over before this
        // function returns.
        os->expectDialog(setup.objectName, [&](QDialog& d) {
            auto& s = static_cast<Seinst&>(d);
            // A failed QVERIFY or QCOMPARE inside body returns from body alone, so control still
            // reaches the closing step below and the dialogue does not stay open.
            body(s);
            if (s.isVisible())
                s.done(QDialog::Rejected);
        });
        SetStatus(kSeasonStatus);
        // Switched on by hand so that the tests can see the dialogue switch it off again.
        os->hourglass = true;
        RunSeinst(setup);
    }

    // The list index equals the number shown, so the counts are passed as indexes without
    // conversion.
    static void figures(Seinst& s, int club, int won, int drawn, int lost, int goalsFor,
                        int goalsAgainst) {
        // The club has to come first: choosing it loads that club's own figures into the lists and
        // would overwrite numbers chosen before.
        choose(s.Kombi1, club);
        choose(s.Kombi2, won);
        choose(s.Kombi3, drawn);
        // Lost is the first of the choices that works out the points. Won and drawn leave them as
        // they are, so this has to follow both.
        choose(s.Kombi4, lost);
        choose(s.Kombi5, goalsFor);
        choose(s.Kombi6, goalsAgainst);
    }

    // Both fields carry their own leading blank, which is why the expected strings read " 29: 11"
    // with a blank after the colon as well.
    static QString points(const Seinst& s) {
        return s.Text1->text() + QLatin1Char(':') + s.Text2->text();
    }

private slots:
    void initTestCase() { InitTabuligaResources(); }
    void init() {
        openWorld();
        LeagueFile = kLeague.toStdString();
        WorkDir::write(kLeague, leagueFileBytes("2. Bundesliga", fourClubs()));
    }
    void cleanup() { tearDownWorld(); }

    void controlsCentringAndTabOrder() {
        openSeinst([&](Seinst& s) {
            QVERIFY(!os->hourglass);
            QCOMPARE(StatusText(), kSeasonStatus);
            QCOMPARE(s.pos(), QPoint((os->screen.width() - s.width()) / 2,
                                     (os->screen.height() - s.height()) / 2));
            QCOMPARE(s.heading->text(), kSeasonStatus);
            const char* captions[][2] = {{"SSFrame1", "Vereinsnamen"}, {"SSFrame2", "gewonnen"},
                                         {"SSFrame3", "unentsch."},    {"SSFrame4", "verloren"},
                                         {"SSFrame5", "Tore"},         {"SSFrame6", "Punkte"}};
            for (auto& c : captions)
                QCOMPARE(byName<QGroupBox>(&s, c[0])->title(), QString::fromLatin1(c[1]));
            QCOMPARE(s.SSCommand1->text(), QStringLiteral("O&K"));
            QCOMPARE(s.SSCommand2->text(), QStringLiteral("&OK + Speichern"));
            QCOMPARE(s.SSCommand3->text(), QStringLiteral("&Abbrechen"));
            QCOMPARE(s.SSPanel2->text(),
                     QString::fromUtf8("Bitte Vereinsnamen auswählen und die entsprechenden Daten "
                                       "für den Verein anwählen, danach ´OK´ anklicken!"));
            QCOMPARE(s.Kombi1->count(), 4);
            QCOMPARE(s.Kombi1->itemText(0), QString::fromUtf8("Fortuna Düsseldorf"));
            // 48 entries run from 0 to 47, so the last index and its number agree. The leading
            // blank belongs to the entry text.
            for (ChoiceList* k : {s.Kombi2, s.Kombi3, s.Kombi4}) {
                QCOMPARE(k->count(), 48);
                QCOMPARE(k->itemText(47), QStringLiteral(" 47"));
            }
            for (ChoiceList* k : {s.Kombi5, s.Kombi6}) {
                QCOMPARE(k->count(), 200);
                QCOMPARE(k->itemText(0), QStringLiteral(" 0"));
                QCOMPARE(k->itemText(199), QStringLiteral(" 199"));
            }
            // -1 is a combo box without a selection: opening fills the lists but chooses nothing,
            // not even the first club.
            for (ChoiceList* k : {s.Kombi1, s.Kombi2, s.Kombi3, s.Kombi4, s.Kombi5, s.Kombi6})
                QCOMPARE(k->currentIndex(), -1);
            QVERIFY(s.Text1->text().isEmpty());

            // Club at the top left, the row below it from left to right.
            const auto at = [&](QWidget* w) { return w->mapTo(&s, QPoint(0, 0)); };
            // Positions are mapped to the dialogue before they are compared, because a control's
            // own coordinates count from its parent.
            QVERIFY(at(s.Kombi2).y() > at(s.Kombi1).y());
            QWidget* row[] = {s.Kombi2, s.Kombi3, s.Kombi4, s.Kombi5,
                              s.Kombi6, s.Text1,  s.Text2,  s.SSCommand1};
            for (std::size_t i = 1; i < std::size(row); ++i)
                QVERIFY(at(row[i - 1]).x() < at(row[i]).x());
            QVERIFY(at(s.SSPanel2).y() > at(s.Kombi2).y());
            QVERIFY(at(s.SSCommand3).x() < at(s.SSCommand2).x());
            QVERIFY(at(s.SSCommand3).y() > at(s.SSPanel2).y());

            QCOMPARE(s.focusWidget(), s.Kombi1);
            // Starts with the control after Kombi1, which has the focus, and ends with Kombi1, so
            // the last Tab also proves that the order wraps round.
            const QList<QWidget*> order = {s.Kombi2,     s.Kombi3,     s.Kombi4, s.Kombi5,
                                           s.Kombi6,     s.Text1,      s.Text2,  s.SSCommand1,
                                           s.SSCommand2, s.SSCommand3, s.Kombi1};
            for (QWidget* next : order) {
                QTest::keyClick(s.focusWidget(), Qt::Key_Tab);
                QCOMPARE(s.focusWidget(), next);
            }
        });
    }

    void entryFromLeftToRightAndSave() {
        openSeinst([&](Seinst& s) {
            figures(s, 1, 12, 5, 3, 40, 18);
            QCOMPARE(points(s), QStringLiteral(" 29: 11"));
            // Points go into the club record as soon as they are computed, here 2*12+5 = 29 and
            // 2*3+5 = 11. The games wait for O&K, as the check on Won shows.
            QCOMPARE(Clubs[1].PlusPoints, std::int16_t(29));
            QCOMPARE(Clubs[1].MinusPoints, std::int16_t(11));
            QCOMPARE(Clubs[1].Won, fourClubs()[1].Won); // not before O&K
            s.SSCommand1->click();
            QCOMPARE(s.focusWidget(), s.Kombi1);
            QCOMPARE(Clubs[1], clubWith("SC Freiburg", 12, 5, 3, 40, 18));
            s.SSCommand2->click();
            QVERIFY(!s.isVisible());
        });
        // Takes the untouched clubs and replaces slot 1, so a change to another club or to the
        // order in the file would show.
        std::vector<ClubRecord> expected = fourClubs();
        expected[1] = clubWith("SC Freiburg", 12, 5, 3, 40, 18);
        QCOMPARE(WorkDir::read(kLeague), leagueFileBytes("2. Bundesliga", expected));
        QCOMPARE(StatusText(), ReadyText);
    }

    void wonOrDrawnAfterLostLeaveThePoints() {
        openSeinst([&](Seinst& s) {
            figures(s, 0, 10, 4, 2, 30, 12);
            QCOMPARE(points(s), QStringLiteral(" 24: 8"));
            // A recomputation here would give 2*11+6 = 28 and 2*2+6 = 10. The fields and the
            // stored points must stay at 24:8 until lost or a goal count is chosen.
            choose(s.Kombi2, 11);
            choose(s.Kombi3, 6);
            QCOMPARE(points(s), QStringLiteral(" 24: 8"));
            QCOMPARE(Clubs[0].PlusPoints, std::int16_t(24));
            // O&K in this state: the new games with the old points.
            s.SSCommand1->click();
            QCOMPARE(Clubs[0].Won, std::int16_t(11));
            QCOMPARE(Clubs[0].Drawn, std::int16_t(6));
            QCOMPARE(Clubs[0].PlusPoints, std::int16_t(24));
            // A goal choice recomputes although goals are not in the points.
            choose(s.Kombi6, 13);
            QCOMPARE(points(s), QStringLiteral(" 28: 10"));
            QCOMPARE(Clubs[0].PlusPoints, std::int16_t(28));
            QCOMPARE(Clubs[0].MinusPoints, std::int16_t(10));
            // Lost feeds the minus points alone: 2*3+6 = 12, while the plus points stay at 2*11+6
            // = 28.
            choose(s.Kombi4, 3);
            QCOMPARE(points(s), QStringLiteral(" 28: 12"));
        });
    }

    void anotherClubKeepsThePointsInTheFirst() {
        openSeinst([&](Seinst& s) {
            figures(s, 2, 9, 3, 1, 25, 10);
            // Leaves the club without O&K. Its points 2*9+3 = 21 and 2*1+3 = 5 were stored by the
            // choices above, but the new games are dropped with the change of club.
            choose(s.Kombi1, 3);
            QCOMPARE(Clubs[2].PlusPoints, std::int16_t(21));
            QCOMPARE(Clubs[2].MinusPoints, std::int16_t(5));
            QCOMPARE(Clubs[2].Won, fourClubs()[2].Won);
            // The lists now show the newly chosen club's own figures.
            QCOMPARE(s.Kombi2->currentIndex(), int(fourClubs()[3].Won));
            QCOMPARE(s.Kombi6->currentIndex(), int(fourClubs()[3].GoalsAgainst));
            // O&K writes the figures shown for slot 3 back to slot 3, which changes nothing; those
            // chosen for slot 2 must not turn up in either record.
            s.SSCommand1->click();
            QCOMPARE(Clubs[3], fourClubs()[3]);
            QCOMPARE(Clubs[2].Won, fourClubs()[2].Won);
        });
    }

    // Choosing a club shows its present figures, so that a correction
    // changes only what is wrong.
    void clubChosenShowsItsFigures() {
        openSeinst([&](Seinst& s) {
            choose(s.Kombi1, 1);
            const ClubRecord c = fourClubs()[1];
            QCOMPARE(s.Kombi2->currentIndex(), int(c.Won));
            QCOMPARE(s.Kombi3->currentIndex(), int(c.Drawn));
            QCOMPARE(s.Kombi4->currentIndex(), int(c.Lost));
            QCOMPARE(s.Kombi5->currentIndex(), int(c.GoalsFor));
            QCOMPARE(s.Kombi6->currentIndex(), int(c.GoalsAgainst));
            QCOMPARE(points(s), QStringLiteral(" %1: %2").arg(c.PlusPoints).arg(c.MinusPoints));
            // One lost game more, typed: "9" is taken at once.
            s.Kombi4->setFocus();
            // Freiburg has lost 8, so the key is "9". No other entry from 0 to 47 starts with it,
            // so the number is complete without Return and the drop-down stays closed.
            QTest::keyClicks(s.Kombi4, QString::number(c.Lost + 1));
            QVERIFY(!s.Kombi4->view()->isVisible());
            s.SSCommand1->click();
            QVERIFY(os->messages.isEmpty());
            ClubRecord expected = c;
            expected.Lost = static_cast<std::int16_t>(c.Lost + 1);
            // A lost game counts two minus points, so 18 becomes 20, and nothing else in the
            // record may move.
            expected.MinusPoints = static_cast<std::int16_t>(c.MinusPoints + 2);
            QCOMPARE(Clubs[1], expected);
        });
    }

    // Typed numbers in the figure lists: taken when no longer entry starts
    // with them, refused beyond the list.
    void typedFigures_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("won");
        QTest::addColumn<int>("beeps");
        QTest::newRow("5 at once") << "5" << 5 << 0;
        QTest::newRow("47") << "47" << 47 << 0;
        // -2 stands for a selection that stays as it was; -1 could not, since it is the index of
        // an empty selection. "4" may still become 40 to 47 and waits, then "8" makes 48, which
        // the list lacks.
        QTest::newRow("48 refused") << "48" << -2 << 1;
        QTest::newRow("12") << "12" << 12 << 0;
    }
    void typedFigures() {
        QFETCH(QString, keys);
        QFETCH(int, won);
        QFETCH(int, beeps);
        openSeinst([&](Seinst& s) {
            choose(s.Kombi1, 0);
            const int before = s.Kombi2->currentIndex();
            s.Kombi2->setFocus();
            QTest::keyClicks(s.Kombi2, keys);
            // None of the rows leaves a number waiting: a further digit after 5, 47 or 12 would
            // exceed 47, and 48 has been refused.
            QVERIFY(!s.Kombi2->numberPending());
            QCOMPARE(s.Kombi2->currentIndex(), won == -2 ? before : won);
            QCOMPARE(os->beeps, beeps);
            // 199 goals are typed in full: "1" and "19" still wait.
            s.Kombi5->setFocus();
            QTest::keyClicks(s.Kombi5, QStringLiteral("19"));
            QVERIFY(s.Kombi5->numberPending());
            QTest::keyClick(s.Kombi5, Qt::Key_9);
            QCOMPARE(s.Kombi5->currentIndex(), 199);
        });
    }

    void typedPointsAreReplacedAtOnce() {
        openSeinst([&](Seinst& s) {
            // Nothing to compute yet: the fields stay empty.
            QTest::keyClicks(s.Text1, QStringLiteral("7"));
            QCOMPARE(s.Text1->text(), QString());
            // 3 won, 2 drawn and 1 lost give 8:4, the values the fields must return to after the
            // attempts to edit them.
            figures(s, 0, 3, 2, 1, 5, 4);
            QTest::keyClicks(s.Text1, QStringLiteral("99"));
            QCOMPARE(s.Text1->text(), QStringLiteral(" 8"));
            QTest::keyClick(s.Text2, Qt::Key_Backspace);
            QTest::keyClick(s.Text2, Qt::Key_Backspace);
            QTest::keyClicks(s.Text2, QStringLiteral("x"));
            QCOMPARE(s.Text2->text(), QStringLiteral(" 4"));
            s.Text1->selectAll();
            QTest::keyClick(s.Text1, Qt::Key_Delete);
            QCOMPARE(s.Text1->text(), QStringLiteral(" 8"));
            QCOMPARE(Clubs[0].PlusPoints, std::int16_t(8));
            QCOMPARE(Clubs[0].MinusPoints, std::int16_t(4));
        });
    }

    void largestEntriesByTyping() {
        openSeinst([&](Seinst& s) {
            choose(s.Kombi1, 3);
            for (ChoiceList* k : {s.Kombi2, s.Kombi3, s.Kombi4}) {
                // The first digit goes to the list itself and the rest to its view, so the number
                // has to keep forming across both receivers.
                QTest::keyClick(k, Qt::Key_4);
                QTest::keyClick(k->view(), Qt::Key_7);
                QTest::keyClick(k->view(), Qt::Key_Return);
                QCOMPARE(k->currentIndex(), 47);
            }
            for (ChoiceList* k : {s.Kombi5, s.Kombi6}) {
                QTest::keyClick(k, Qt::Key_1);
                QTest::keyClick(k->view(), Qt::Key_9);
                QTest::keyClick(k->view(), Qt::Key_9);
                QTest::keyClick(k->view(), Qt::Key_Return);
                QCOMPARE(k->currentText(), QStringLiteral(" 199"));
            }
            s.SSCommand1->click();
            // 47 in the three game lists gives 2*47+47 = 141 points on either side, the largest
            // the season lists can produce.
            QCOMPARE(Clubs[3], clubWith("FC St. Pauli", 47, 47, 47, 199, 199));
            QCOMPARE(points(s), QStringLiteral(" 141: 141"));
        });
    }

    void cancelAfterOkLeavesTheFile() {
        const QByteArray before = WorkDir::read(kLeague);
        // The file was read before the loop, so both ways out are compared with the same original
        // contents.
        for (const bool escape : {false, true}) {
            openSeinst([&](Seinst& s) {
                figures(s, 0, 1, 1, 1, 1, 1);
                s.SSCommand1->click();
                QCOMPARE(Clubs[0].Won, std::int16_t(1));
                if (escape)
                    QTest::keyClick(s.Kombi1, Qt::Key_Escape);
                else
                    s.SSCommand3->click();
                QVERIFY(!s.isVisible());
            });
            QCOMPARE(WorkDir::read(kLeague), before);
            QCOMPARE(StatusText(), kSeasonStatus);
        }
    }

    void nothingChangesInAClubNotChosen() {
        openSeinst([&](Seinst& s) {
            // Figures but no club: the points show, nothing is stored.
            choose(s.Kombi2, 20);
            choose(s.Kombi3, 3);
            choose(s.Kombi4, 5);
            // 2*20+3 = 43 and 2*5+3 = 13. With no club chosen there is no record to store them in,
            // so they appear in the fields alone.
            QCOMPARE(points(s), QStringLiteral(" 43: 13"));
            for (int i = 0; i < 4; ++i)
                QCOMPARE(Clubs[i], fourClubs()[i]);
            // The message names the club and the two goal lists, which are still empty, and leaves
            // out the three game lists. The focus goes to the first one missing.
            s.SSCommand1->click();
            QCOMPARE(os->messages.size(), 1);
            QCOMPARE(os->messages[0].text,
                     QString::fromUtf8(
                         "Die Angaben für den Verein sind noch nicht vollständig. Bitte noch "
                         "auswählen: Verein, Tore erzielt, Tore erhalten."));
            QCOMPARE(s.focusWidget(), s.Kombi1);
            // Once a club is chosen, its own figures are in force; the next
            // recomputation stores in it alone.
            choose(s.Kombi1, 2);
            choose(s.Kombi2, 20);
            // Choosing club 2 replaced the earlier figures with its own 7, 1 and 4. Won 20 does
            // not recompute, but this goal choice does: 2*20+1 = 41.
            choose(s.Kombi5, 9);
            QCOMPARE(Clubs[2].PlusPoints, std::int16_t(2 * 20 + fourClubs()[2].Drawn));
            for (int i : {0, 1, 3})
                QCOMPARE(Clubs[i], fourClubs()[i]);
        });
    }

    void hourglassFromTheMenuIsResetAfterLoading() {
        MdiForm1 window;
        window.show();
        // Starts as true so that the check after the menu fails if the dialogue callback does not
        // run.
        bool hourglassInDialog = true;
        os->expectDialog(QStringLiteral("SEINST"), [&](QDialog& d) {
            hourglassInDialog = os->hourglass;
            QCOMPARE(StatusText(), kSeasonStatus);
            click(&d, "SSCommand2");
        });
        trigger(&window, "zweite1");
        QVERIFY(!hourglassInDialog);
        QCOMPARE(StatusText(), ReadyText);
    }

    void unreadableAndUnwritableLeague() {
        // The first line announces two clubs but one record follows, so loading must fail before a
        // dialogue opens.
        WorkDir::write(kLeague, "2\r\n\"2. Bundesliga\"\r\n\"Nur einer\",1,2,3,4,5,6,7\r\n");
        SetStatus(kSeasonStatus);
        os->hourglass = true;
        OpenSeinst(); // no dialogue
        QVERIFY(!os->hourglass);
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(QString::fromUtf8("„ligazwei.dat“")));
        QCOMPARE(StatusText(), ReadyText);

        os->messages.clear();
        WorkDir::write(kLeague, leagueFileBytes("2. Bundesliga", fourClubs()));
        const QByteArray before = WorkDir::read(kLeague);
        // A write error half-way: the new file cannot be completed.
        std::optional<fault::WriteLimit> limit;
        openSeinst([&](Seinst& s) {
            figures(s, 0, 1, 1, 1, 1, 1);
            s.SSCommand1->click();
            // The limit starts after opening and O&K, so it hits the save alone. While it holds,
            // the dialogue must stay open and the old file intact.
            limit.emplace(32);
            s.SSCommand2->click();
            QVERIFY(s.isVisible());
            QCOMPARE(os->messages.size(), 1);
            QVERIFY(os->messages[0].text.contains(QStringLiteral("noch nicht gespeichert")));
            QCOMPARE(WorkDir::read(kLeague), before);
            limit.reset();
            // The same button with the limit lifted: the entry kept in memory is saved without
            // being chosen again.
            s.SSCommand2->click();
            QVERIFY(!s.isVisible());
        });
        // \xFC is ü in Windows-1252. One win, one draw and one loss give 2+1 = 3 points on either
        // side.
        QVERIFY(WorkDir::read(kLeague).contains(QByteArray("\"Fortuna D\xFC"
                                                           "sseldorf\",1,1,1,1,1,3,3\r\n")));
    }

    void keyboardOnly() {
        openSeinst([&](Seinst& s) {
            // Club by its first letter, then every list by Tab and typing.
            QTest::keyClick(s.Kombi1, Qt::Key_H);
            QTest::keyClick(s.Kombi1->view(), Qt::Key_Return);
            QCOMPARE(s.Kombi1->currentText(), QStringLiteral("Hertha BSC"));
            const char* typed[] = {"15", "7", "4", "51", "22"};
            for (const char* number : typed) {
                QTest::keyClick(s.focusWidget(), Qt::Key_Tab);
                // The cast yields null if Tab landed on something other than a list, and the check
                // then ends the body.
                auto* list = qobject_cast<ChoiceList*>(s.focusWidget());
                QVERIFY(list);
                QTest::keyClick(list, number[0]);
                for (const char* c = number + 1; *c; ++c)
                    QTest::keyClick(list->view(), *c);
                // Return settles a number such as "4", which could still become 40 to 47; one that
                // is already complete must survive it.
                QTest::keyClick(list->view(), Qt::Key_Return);
                QCOMPARE(list->currentText(), QLatin1Char(' ') + QString::fromLatin1(number));
            }
            // Three Tabs lead from Kombi6 through the two point fields to O&K.
            QTest::keyClick(s.focusWidget(), Qt::Key_Tab);
            QTest::keyClick(s.focusWidget(), Qt::Key_Tab);
            QTest::keyClick(s.focusWidget(), Qt::Key_Tab);
            QCOMPARE(s.focusWidget(), s.SSCommand1);
            QTest::keyClick(s.SSCommand1, Qt::Key_Space);
            QCOMPARE(Clubs[2], clubWith("Hertha BSC", 15, 7, 4, 51, 22));
            QCOMPARE(s.focusWidget(), s.Kombi1);
        });
    }

    void parametersOfTheEternalTwin() {
        std::vector<ClubRecord> clubs;
        for (int i = 0; i < 56; ++i)
            clubs.push_back(clubWith("Verein " + std::to_string(i + 1), 500, 300, 400, 2000, 1900));
        WorkDir::write(QStringLiteral("ligaewig.dat"), leagueFileBytes("Ewige Tabelle", clubs));
        const QByteArray before = WorkDir::read(QStringLiteral("ligaewig.dat"));
        // A different file from the one in the setup, so the check in the callback proves that the
        // setup's own file takes over.
        LeagueFile = "ligazwei.dat";
        SetStatusColour(Status3::DarkRed);
        QElapsedTimer clock;
        clock.start();
        os->expectDialog(QStringLiteral("EWIGEIN"), [&](QDialog& d) {
            // Built and shown without a noticeable wait.
            QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
            auto& s = static_cast<Seinst&>(d);
            QVERIFY(!os->hourglass);
            QCOMPARE(LeagueFile, std::string("ligaewig.dat"));
            QCOMPARE(StatusText(), QStringLiteral("Ewige Tabelle berichtigen"));
            QCOMPARE(StatusColour(), QColor(Qt::black));
            QCOMPARE(s.heading->text(), QStringLiteral("Ewige Tabelle berichtigen"));
            QCOMPARE(s.Kombi1->count(), 56);
            QCOMPARE(s.Kombi2->count(), 1101);
            QCOMPARE(s.Kombi6->count(), 3001);
            QCOMPARE(s.Kombi6->itemText(3000), QStringLiteral(" 3000"));
            // The longest lists open at once, also at their end.
            // The club first: choosing it shows its own figures.
            choose(s.Kombi1, 55);
            QElapsedTimer open;
            open.start();
            choose(s.Kombi5, 3000);
            choose(s.Kombi2, 1100);
            choose(s.Kombi3, 1100);
            QVERIFY2(open.elapsed() < 1000, qPrintable(QString::number(open.elapsed())));
            // Choosing lost last triggers the computation: 2*1100+1100 = 3300 and 2*0+1100 = 1100,
            // both within 16 bits.
            choose(s.Kombi4, 0);
            QCOMPARE(s.Text1->text(), QStringLiteral(" 3300"));
            QCOMPARE(Clubs[55].PlusPoints, std::int16_t(3300));
            QCOMPARE(Clubs[55].MinusPoints, std::int16_t(1100));
            choose(s.Kombi6, 3000);
            s.SSCommand1->click();
            QCOMPARE(Clubs[55].GoalsFor, std::int16_t(3000));
            s.SSCommand3->click();
        });
        // RunSeinst is called directly here, so the status text and the hourglass that openSeinst
        // would set are set by hand.
        SetStatus(QStringLiteral("Einen Moment bitte.........."));
        os->hourglass = true;
        RunSeinst(eternalTwin());
        QCOMPARE(StatusText(), ReadyText);
        QCOMPARE(WorkDir::read(QStringLiteral("ligaewig.dat")), before);
    }
};

// Supplies main with a QApplication, which widgets need. The .moc include has to follow because
// the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(SeinstTest)
#include "gui_entry_seinst.moc"
