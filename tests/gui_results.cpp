// The results kept beside a league: the "Spielergebnisse" dialogue through its
// real controls, corrections and deletions with both files saved, the check
// on opening that finds a hand-edited league file or a cut save, and the
// invariant after every kind of change.
#include "core/result_entry.h"
#include "core/results_file.h"
#include "entry/seinst.h"
#include "entry/spieltag.h"
#include "entry_helpers.h"
#include "gui_helpers.h"
#include "platform/controls.h"
#include "platform/text_qt.h"
#include "results/ergebnis.h"
#include "results/filled_frame.h"
#include "results/kept_size_label.h"
#include "results/laid_out_cells.h"
#include "results/results_guard.h"
#include "results/sized_combo.h"
#include "scripted_platform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTreeWidget>
#include <functional>

namespace {

// The position in this list is used throughout as the club's number: it is the index into
// LeagueData::clubs, the home and away value in kGames, and the row the tests choose in the
// dialogues' club lists. Changing the order would change which club nearly every test below talks
// about.
const std::vector<std::string> kClubs = {"Fortuna Düsseldorf", "SC Freiburg", "Hertha BSC",
                                         "FC St. Pauli"};

// home and away are indexes into kClubs, not names, so {1, 0, 1, 2, 1} reads as matchday 1,
// Fortuna Düsseldorf against SC Freiburg, 2:1. The five games leave Düsseldorf with 5:1 points,
// Freiburg with 2:4, Hertha with 2:2 and St. Pauli with 1:3.
struct Game {
    int matchday, home, away, homeGoals, awayGoals;
};
// Freiburg's 2:1 at Düsseldorf on matchday 1 is the wrong one in the tests.
const Game kGames[] = {
    {1, 0, 1, 2, 1}, {1, 2, 3, 0, 0}, {2, 1, 2, 3, 3}, {2, 3, 0, 1, 4}, {3, 1, 0, 1, 1}};

// The 2. Bundesliga of four clubs with the games above, saved with its results.
LeagueData makeLeague(const std::vector<Game>& games) {
    LeagueData league;
    league.count = 4;
    league.title = "2. Bundesliga";
    for (int i = 0; i < 4; ++i)
        league.clubs[i].Name = kClubs[static_cast<std::size_t>(i)];
    ResultsFile results;
    // The part is started while the clubs' figures are still at their initial values and before
    // any game is booked. The start plus the games below therefore has to replay to the final
    // table. Calling it after the loop would count the games twice, once in the start and once as
    // matches.
    StartPart(results, league, 19940801);
    for (const Game& g : games) {
        // The date is built as a plain number: matchday 3 gives 19940800 + 21 = 19940821, shown as
        // 21.08.1994. This yields a real August date only up to matchday 4 (28.08.), since
        // matchday 5 would give 19940835.
        AddMatch(results, g.matchday, 19940800 + g.matchday * 7, kClubs[g.home], kClubs[g.away],
                 g.homeGoals, g.awayGoals);
        // The same game goes into the results and into the table, so both files describe one
        // state. A refusal ends the run with qFatal, because QVERIFY returns without a value and
        // cannot be used in a function that returns the league.
        if (!BookResult(league.clubs[g.home], league.clubs[g.away], g.homeGoals, g.awayGoals))
            qFatal("booking");
    }
    if (!SaveLeagueAndResults("ligazwei.dat", results, league.count, league.title, league.clubs))
        qFatal("saving");
    // Callers keep this copy as the table before the change and compare it with what readLeague
    // finds on disk afterwards.
    return league;
}

// Reads the table back from disk, so a test sees what was really saved and not what the program
// holds in memory. An unreadable file only gives a warning here, as QVERIFY cannot be used in a
// function with a return value; the comparison in the caller then has to show the failure.
LeagueData readLeague() {
    LeagueData d;
    if (!ReadLeagueFile("ligazwei.dat", d))
        qWarning("ligazwei.dat unreadable");
    return d;
}

// Opens the list from the keyboard and chooses `row` with Enter.
void chooseEntry(QComboBox* list, int row) {
    // F4 opens the drop-down of a combo box. The QVERIFY2 below returns from this helper only, so
    // after a failure the test is marked as failed but the caller goes on with the old choice.
    QTest::keyClick(list, Qt::Key_F4);
    QVERIFY2(list->view()->isVisible(), qPrintable(list->objectName()));
    // Setting the current index in the open list only highlights the row. The choice is taken over
    // by the Return key sent to the view, on the same path as a user's choice from the keyboard.
    list->view()->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
}

// Chooses a row with a real mouse click, so that the dialogue reacts as it does for a user, for
// example by filling the correction fields. An item's rectangle is given in the coordinates of the
// viewport, which is why the click goes there and not to the list itself.
void clickRow(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    QVERIFY(item);
    const QRect r = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    // A click that missed, for instance because the row lies outside the visible part, would
    // otherwise go unnoticed and the test would correct the wrong entry.
    QCOMPARE(list->currentItem(), item);
}

// Enters a number as a user does: Ctrl+A selects the old text so that the digits replace it, and
// Tab leaves the field and so ends the input. Without the selection a 1 typed into a field holding
// 2 would join the old digit.
void typeNumber(QSpinBox* box, int value) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(value));
    QTest::keyClick(box, Qt::Key_Tab);
    // A spin box refuses or corrects what lies outside its range, so the value is compared to be
    // sure that the test goes on with the number it meant.
    QCOMPARE(box->value(), value);
}

// Gives one string per row with the cells joined by a bar, so that a whole list is compared at
// once and a failure shows the complete row. The column count is read from the list because
// results have five columns and deductions four.
QStringList rowTexts(QTreeWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells.append(list->topLevelItem(i)->text(c));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

// A point deduction of Hertha's, kept in both files as if entered earlier.
void addDeduction(int plusTaken, int minusAdded) {
    // The current state is taken from both files through CheckResults, not from the program's
    // globals, so the helper can run before a dialogue or league has been opened.
    ResultsCheck check;
    QVERIFY(CheckResults("ligazwei.dat", check));
    ClubTable clubs = check.league.clubs;
    // BookDeduction enters the record and changes the copied table in one go, and both are then
    // saved together. With 2 and 0 Hertha goes from 2:2 to 0:2 points, with 2 and 1 to 0:3. Saving
    // only one of the two would make the next opening ask about a difference.
    QVERIFY(BookDeduction(check.results, {kClubs[2], plusTaken, minusAdded, "Lizenzverstoß"}, clubs,
                          check.league.count));
    QVERIFY(SaveLeagueAndResults("ligazwei.dat", check.results, check.league.count,
                                 check.league.title, clubs));
}

// The invariant: the results file replays to exactly the league file.
void verifyInvariant() {
    // Both files are read anew from disk, so the check covers what was saved. On a mismatch the
    // text in difference goes into the failure message. As in the other helpers, a failure ends
    // only this function, though the test counts as failed.
    ResultsCheck check;
    QVERIFY(CheckResults("ligazwei.dat", check));
    QVERIFY2(check.state == ResultsState::Agrees, check.difference.c_str());
}

} // namespace

// Drives the program through its main window and a scripted platform, both set up afresh by the
// fixture around each test. A test writes the two files with makeLeague, registers what is to
// happen in a dialogue, triggers the menu action, and then looks at the files, the recorded
// messages and the questions. The files ligazwei.dat and ligazwei.erg are the shared state, so a
// test has to write them before it opens anything.
class ResultsTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

    void openErgebnis(const std::function<void(Ergebnis&)>& body) {
        // The script has to be registered before the action is triggered, because it runs while
        // the dialogue is open. The tests rely on trigger returning only after that: they capture
        // local variables by reference and check the files straight afterwards.
        os->expectDialog(QStringLiteral("ERGEBNIS"), [&](QDialog& d) {
            auto& e = static_cast<Ergebnis&>(d);
            body(e);
            // A failed check inside body returns early and leaves the dialogue open, and so does a
            // body that simply ends. Closing it here lets the triggered action come to its end in
            // both cases.
            if (e.isVisible())
                e.schliessen->click();
        });
        trigger(window.get(), "zweite4");
    }

private slots:
    void initTestCase() { InitTabuligaResources(); }
    // Qt Test calls init and cleanup around each test function and also around each row of its
    // data, so no row sees files, messages or answers left by another.
    void init() { setUpWorld(); }
    void cleanup() { tearDownWorld(); }

    void listsByMatchdayByClubAndDirectComparison() {
        // The whole range of kGames is copied into a vector, since makeLeague takes one. That also
        // lets a test save a shorter season, as cutSaveIsFoundAndCompleted does.
        makeLeague({std::begin(kGames), std::end(kGames)});
        openErgebnis([](Ergebnis& e) {
            QCOMPARE(e.windowTitle(), QString::fromUtf8("Spielergebnisse – 2. Bundesliga"));
            // Opens at the last matchday kept; a season of 4 clubs has 6 matchdays.
            QVERIFY(e.nachSpieltag->isChecked());
            // Four clubs meet three opponents each, home and away, which makes 3 * 2 = 6
            // matchdays. The list offers them all although only three have results.
            QCOMPARE(e.spieltag->count(), 6);
            // One-digit matchdays are padded with a blank in the list, so the expected text is "
            // 3" and not "3".
            QCOMPARE(e.spieltag->currentText(), QStringLiteral(" 3"));
            QCOMPARE(
                rowTexts(e.ergebnisliste),
                QStringList{QString::fromUtf8("3|21.08.1994|SC Freiburg|Fortuna Düsseldorf|1:1")});
            chooseEntry(e.spieltag, 0);
            QCOMPARE(
                rowTexts(e.ergebnisliste),
                (QStringList{QString::fromUtf8("1|07.08.1994|Fortuna Düsseldorf|SC Freiburg|2:1"),
                             QStringLiteral("1|07.08.1994|Hertha BSC|FC St. Pauli|0:0")}));
            QCOMPARE(e.anzahl->text(), QStringLiteral("1. Spieltag: 2 Ergebnisse"));

            e.nachVerein->click();
            // Row 1 is SC Freiburg, as in kClubs. It played in the first, third and fifth game of
            // kGames, hence three results, at home as well as away.
            chooseEntry(e.verein1, 1);
            QCOMPARE(e.ergebnisliste->topLevelItemCount(), 3);
            QCOMPARE(e.anzahl->text(), QStringLiteral("SC Freiburg: 3 Ergebnisse"));
            QVERIFY(!e.verein2->isEnabled());

            e.vergleich->click();
            QVERIFY(e.verein2->isEnabled());
            // verein1 still holds SC Freiburg from the step before. With Düsseldorf as the second
            // club the list has to show both meetings, whichever of the two played at home.
            chooseEntry(e.verein2, 0);
            QCOMPARE(rowTexts(e.ergebnisliste),
                     (QStringList{
                         QString::fromUtf8("1|07.08.1994|Fortuna Düsseldorf|SC Freiburg|2:1"),
                         QString::fromUtf8("3|21.08.1994|SC Freiburg|Fortuna Düsseldorf|1:1")}));
            // The chosen result fills the fields it is corrected in.
            clickRow(e.ergebnisliste, 1);
            QCOMPARE(e.heim->currentText(), QStringLiteral("SC Freiburg"));
            QCOMPARE(e.toreheim->value(), 1);
            QCOMPARE(e.spieltagNeu->value(), 3);
            QCOMPARE(e.datum->text(), QStringLiteral("21.08.1994"));
        });
        // The status line is back at its resting text once the dialogue is closed, so the action
        // has left nothing pending.
        QCOMPARE(StatusText(), ReadyText);
    }

    void correctingTwoOneIntoOneTwo() {
        // The returned table is the base of the comparison below. The expected figures are written
        // as differences to it, so they state the effect of the correction and not the sums of
        // kGames.
        const LeagueData before = makeLeague({std::begin(kGames), std::end(kGames)});
        openErgebnis([](Ergebnis& e) {
            chooseEntry(e.spieltag, 0);
            clickRow(e.ergebnisliste, 0);
            // Only the two goals are typed. Clubs, matchday and date keep what the click on the
            // row filled in, and the row compared below shows that they survive the correction.
            typeNumber(e.toreheim, 1);
            typeNumber(e.toregast, 2);
            e.aendern->click();
            QCOMPARE(rowTexts(e.ergebnisliste).value(0),
                     QString::fromUtf8("1|07.08.1994|Fortuna Düsseldorf|SC Freiburg|1:2"));
        });
        // value(0) gives an empty message when the list is empty, whereas an index would reach
        // past its end while the failure text is put together.
        QVERIFY2(os->messages.isEmpty(), qPrintable(os->messages.value(0).text));
        const LeagueData after = readLeague();
        const ClubRecord &d0 = before.clubs[0], &d1 = after.clubs[0];
        const ClubRecord &f0 = before.clubs[1], &f1 = after.clubs[1];
        // Turning 2:1 into 1:2 takes off the old result and books the new one. Düsseldorf goes
        // from two wins, a draw and 5:1 points to one win, a draw, one defeat and 3:3; Freiburg
        // goes from 2:4 to 4:2. A win is worth two points, so both point columns move by two.
        QCOMPARE(d1.Won, d0.Won - 1);
        QCOMPARE(d1.Lost, d0.Lost + 1);
        QCOMPARE(d1.PlusPoints, d0.PlusPoints - 2);
        QCOMPARE(d1.MinusPoints, d0.MinusPoints + 2);
        QCOMPARE(f1.Won, f0.Won + 1);
        QCOMPARE(f1.Lost, f0.Lost - 1);
        QCOMPARE(f1.PlusPoints, f0.PlusPoints + 2);
        QCOMPARE(f1.MinusPoints, f0.MinusPoints - 2);
        QCOMPARE(d1.GoalsFor, d0.GoalsFor - 1);
        QCOMPARE(f1.GoalsFor, f0.GoalsFor + 1);
        // Clubs that did not play in the corrected game must come out equal in every field, which
        // shows that the correction does not rebuild or shift other rows of the table.
        QCOMPARE(after.clubs[2], before.clubs[2]);
        QCOMPARE(after.clubs[3], before.clubs[3]);
        verifyInvariant();
    }

    void refusedCorrectionChangesNothing_data() {
        // The first column selects the preparation and the input in the test, the second is a part
        // of the message expected for it. A new row therefore needs a branch in the test as well,
        // or it falls into the overflow case.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("says");
        QTest::newRow("Verein gegen sich selbst") << "self"
                                                  << "nicht gegen sich selbst";
        QTest::newRow("Zähler negativ") << "negative" << QString::fromUtf8("würden negativ");
        QTest::newRow("über 32767") << "overflow"
                                    << "32767";
    }
    void refusedCorrectionChangesNothing() {
        QFETCH(QString, change);
        QFETCH(QString, says);
        makeLeague({std::begin(kGames), std::end(kGames)});
        if (change != QStringLiteral("self")) {
            // A club's figures set by hand under what its results need
            // (negative), or its goals near the top of the range (overflow),
            // kept as a direct change in both files.
            ResultsCheck check;
            QVERIFY(CheckResults("ligazwei.dat", check));
            ClubTable now = check.league.clubs;
            // With Won set to 0, taking off Düsseldorf's 2:1 win would give -1. With GoalsFor at
            // 32760, correcting Freiburg's 1 goal into 9 gives 32760 - 1 + 9 = 32768, just one
            // above the largest value of a 16-bit counter.
            if (change == QStringLiteral("negative"))
                now[0].Won = 0;
            else
                now[1].GoalsFor = 32760;
            // The direct change is recorded against the old table in check.league and then saved
            // together with the new one. Without this record the files would disagree, and the
            // opening would stop at its question before the correction could be tried.
            AddChanges(check.results, check.league, 4, now);
            QVERIFY(
                SaveLeagueAndResults("ligazwei.dat", check.results, 4, check.league.title, now));
        }
        // Both files are read after the preparation and before the dialogue, so the comparison at
        // the end covers only what the refused correction did.
        const QByteArray league = WorkDir::read(QStringLiteral("ligazwei.dat"));
        const QByteArray results = WorkDir::read(QStringLiteral("ligazwei.erg"));
        openErgebnis([&](Ergebnis& e) {
            chooseEntry(e.spieltag, 0);
            clickRow(e.ergebnisliste, 0);
            // The chosen row has Düsseldorf as the home club, and row 0 of the guest list is
            // Düsseldorf too, which makes the club its own opponent.
            if (change == QStringLiteral("self"))
                chooseEntry(e.gast, 0);
            else if (change == QStringLiteral("negative"))
                typeNumber(e.toregast, 5); // Düsseldorf's win taken off: its wins go below 0
            else
                typeNumber(e.toregast, 9); // Freiburg's goals pass 32767
            e.aendern->click();
            // This comparison leaves the script when it fails, so the accesses to messages[0]
            // below are reached only if there is exactly one message.
            QCOMPARE(os->messages.size(), 1);
            QVERIFY2(os->messages[0].text.contains(says), qPrintable(os->messages[0].text));
            QVERIFY(os->messages[0].text.startsWith(
                QString::fromUtf8("Die Berichtigung wird nicht ausgeführt")));
            QCOMPARE(rowTexts(e.ergebnisliste).value(0),
                     QString::fromUtf8("1|07.08.1994|Fortuna Düsseldorf|SC Freiburg|2:1"));
        });
        // The files are compared byte by byte, which is stricter than comparing tables: a refused
        // change must not even rewrite them with a different layout or save mark.
        QCOMPARE(WorkDir::read(QStringLiteral("ligazwei.dat")), league);
        QCOMPARE(WorkDir::read(QStringLiteral("ligazwei.erg")), results);
    }

    void refusedDeductionChangesNothing_data() {
        QTest::addColumn<int>("plus");
        QTest::addColumn<int>("minus");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("says");
        // Hertha has 2:2 points after the games above.
        QTest::newRow("Pluspunkte negativ")
            << 5 << 0 << "Lizenz" << QString::fromUtf8("würden negativ");
        // Hertha's 2 minus points and 32767 more would make 32769, above the range of the counter.
        // In the row before, 2 plus points less 5 would give -3. Each of these rows breaks one
        // limit only, so the message can be tied to its cause.
        QTest::newRow("Minuspunkte über 32767") << 0 << 32767 << "Lizenz"
                                                << "32767";
        // The reason consists of blanks only, which has to count as no reason at all. The points
        // themselves would be acceptable here.
        QTest::newRow("kein Grund") << 2 << 0 << "   "
                                    << "Bitte den Grund";
        QTest::newRow("keine Punkte") << 0 << 0 << "Lizenz"
                                      << "mindestens einen";
    }
    void refusedDeductionChangesNothing() {
        QFETCH(int, plus);
        QFETCH(int, minus);
        QFETCH(QString, reason);
        QFETCH(QString, says);
        makeLeague({std::begin(kGames), std::end(kGames)});
        const QByteArray league = WorkDir::read(QStringLiteral("ligazwei.dat"));
        const QByteArray results = WorkDir::read(QStringLiteral("ligazwei.erg"));
        openErgebnis([&](Ergebnis& e) {
            e.abzuege->click();
            // This league has no deduction yet, so there is nothing to choose and nothing that
            // could be corrected; the button for changing is therefore disabled while entering a
            // new one remains possible.
            QCOMPARE(e.anzahl->text(), QString::fromUtf8("Keine Punktabzüge"));
            QVERIFY(!e.aendern->isEnabled());
            chooseEntry(e.abzugVerein, 2);
            // The plus points go first because the minus points follow them until they are
            // changed. In the row with 5 and 0 the second field shows 5 after this line and has to
            // be typed back to 0.
            typeNumber(e.abzugPlus, plus);
            typeNumber(e.abzugMinus, minus);
            e.grund->setText(reason);
            e.eintragen->click();
            QCOMPARE(os->messages.size(), 1);
            QVERIFY2(os->messages[0].text.startsWith(
                         QString::fromUtf8("Der Punktabzug wird nicht eingetragen")),
                     qPrintable(os->messages[0].text));
            QVERIFY2(os->messages[0].text.contains(says), qPrintable(os->messages[0].text));
            // The refused deduction must not appear in the list either, so what is shown agrees
            // with the unchanged files.
            QCOMPARE(e.ergebnisliste->topLevelItemCount(), 0);
        });
        QCOMPARE(WorkDir::read(QStringLiteral("ligazwei.dat")), league);
        QCOMPARE(WorkDir::read(QStringLiteral("ligazwei.erg")), results);
    }

    void deductionMinusPointsFollowThePlusPointsUntilChanged() {
        makeLeague({std::begin(kGames), std::end(kGames)});
        openErgebnis([](Ergebnis& e) {
            e.abzuege->click();
            // Typing 4 sets the minus points to 4 as well. After the 1 has been typed by hand the
            // link is cut, and the later 6 leaves that 1 alone.
            typeNumber(e.abzugPlus, 4);
            QCOMPARE(e.abzugMinus->value(), 4);
            typeNumber(e.abzugMinus, 1);
            typeNumber(e.abzugPlus, 6);
            QCOMPARE(e.abzugMinus->value(), 1);
        });
    }

    // Tab walks the controls in the order they stand, in both kinds of list:
    // the deduction's fields come between the result's fields (hidden then)
    // and the buttons, and the dialogue keeps the size it opened with.
    void tabOrderAndSizeInBothModes() {
        makeLeague({std::begin(kGames), std::end(kGames)});
        addDeduction(2, 0);
        // The first opening of a run builds the deduction's fields at once,
        // later ones when the mode is chosen (a stand-in keeps their room):
        // both ways alike.
        for (int opening = 0; opening < 2; ++opening) {
            openErgebnis([opening](Ergebnis& e) {
                // Nothing built that the opening does not show: no drop-down
                // window before a list opens, no deduction fields after the first opening.
                for (QComboBox* list : {e.spieltag, e.verein1, e.heim})
                    QVERIFY2(list->findChildren<QAbstractItemView*>().isEmpty(),
                             qPrintable(list->objectName()));
                // On the second opening the pointer stays null until the deductions are chosen.
                // Code that uses the deduction fields has to click abzuege first, as the steps
                // below do.
                if (opening == 1)
                    QVERIFY(!e.abzugPlus);
                // The size and the hint are taken before the mode changes. If the room for the
                // deduction fields were not reserved, choosing the mode would change one of them.
                const QSize opened = e.size();
                const QSize hint = e.sizeHint();
                // Sends Tab to whatever has the focus and notes the control reached. Spin boxes
                // and similar controls contain inner widgets without a name or with a name
                // starting with qt_, so the walk climbs to the first parent with a name of its
                // own. An empty entry means that no such parent was found.
                const auto walk = [&e](int steps) {
                    QStringList names;
                    for (int i = 0; i < steps; ++i) {
                        QTest::keyClick(e.focusWidget(), Qt::Key_Tab);
                        QWidget* w = e.focusWidget();
                        while (w && (w->objectName().isEmpty() ||
                                     w->objectName().startsWith(QLatin1String("qt_"))))
                            w = w->parentWidget();
                        names.append(w ? w->objectName() : QString());
                    }
                    return names.join(QLatin1Char(' '));
                };
                e.nachSpieltag->setFocus();
                // The starting control is not noted, only those reached. Thirteen steps lead once
                // round and back to nachSpieltag, and the fourteenth repeats spieltag, which shows
                // that the chain is closed. The other radio buttons and verein2 are not stops in
                // this mode.
                QCOMPARE(walk(14),
                         QStringLiteral("spieltag verein1 ergebnisliste heim gast toreheim "
                                        "toregast spieltagNeu datum aendern loeschen "
                                        "schliessen nachSpieltag spieltag"));
                e.abzuege->click();
                QCOMPARE(e.size(), opened);
                QCOMPARE(e.sizeHint(), hint);
                // click() on a button does not move the focus to it, so the walk needs its
                // starting point set explicitly.
                e.abzuege->setFocus();
                QCOMPARE(walk(11), QStringLiteral("spieltag verein1 ergebnisliste abzugVerein "
                                                  "abzugPlus abzugMinus grund eintragen aendern "
                                                  "loeschen schliessen"));
                // Its access key works once the mode is shown.
                e.abzugPlus->setValue(0);
                // No plus points and 2 minus points are enough, since a deduction needs only one
                // of the two. All three fields are set directly here because the access key is
                // being tested, not the typing.
                e.abzugMinus->setValue(2);
                e.grund->setText(QStringLiteral("Lizenz"));
                // Access keys reach a button only in the active window. Without waiting for the
                // activation, the key press could arrive too early and the count below would stay
                // as it was.
                e.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&e));
                QTest::keyClick(&e, Qt::Key_E, Qt::AltModifier);
                // addDeduction left one entry and each opening adds another, so the caption says 2
                // in the first round and 3 in the second. The entry made in the first round was
                // saved and read again.
                QCOMPARE(e.anzahl->text(), QString::fromUtf8("%1 Punktabzüge").arg(opening + 2));
            });
        }
    }

    // The warm-up's copy of the dialogue, drawn unseen before the first
    // opening with a matchday of its own: both files stay as they are, the
    // kept results and the table are as before, nothing is asked, no window
    // is left, the keyboard and the focus stay where they were, and the next
    // opening shows the league's own results.
    void anUnseenCopyTouchesNothing_data() {
        QTest::addColumn<bool>("insideActiveWindow");
        QTest::newRow("inside the active main window") << true;
        QTest::newRow("without a window") << false;
    }
    void anUnseenCopyTouchesNothing() {
        QFETCH(bool, insideActiveWindow);
        makeLeague({std::begin(kGames), std::end(kGames)});
        addDeduction(2, 0);
        const QByteArray league = WorkDir::read(QStringLiteral("ligazwei.dat"));
        const QByteArray results = WorkDir::read(QStringLiteral("ligazwei.erg"));
        // The league is loaded into the program's globals first, because the unseen copy works
        // beside them. With nothing loaded, a copy that overwrote LeagueResults or Clubs could not
        // be told from one that left them alone.
        LeagueFile = "ligazwei.dat";
        QVERIFY(OpenLeagueWithResults());
        std::string keptBefore, keptAfter;
        // The kept results are turned into their file text, so one string comparison covers every
        // record, name and reason that would be written.
        QVERIFY(FormatResultsFile(LeagueFile, LeagueResults, keptBefore));
        const ClubTable clubs = Clubs;
        QWidget main;
        QLineEdit* edit = ShowActiveWithFocus(main);
        QVERIFY(edit);
        // The list is taken after the main window is shown, so that window is counted on both
        // sides. A dialogue or drop-down window left behind by the copy would raise the later
        // count.
        const QWidgetList before = QApplication::topLevelWidgets();

        Ergebnis::DrawUnseen(insideActiveWindow ? &main : nullptr);
        // Events posted while the copy was drawn are handled here, so a late change of focus or
        // activation shows up in the checks below.
        QCoreApplication::processEvents();

        QCOMPARE(WorkDir::read(QStringLiteral("ligazwei.dat")), league);
        QCOMPARE(WorkDir::read(QStringLiteral("ligazwei.erg")), results);
        QVERIFY(FormatResultsFile(LeagueFile, LeagueResults, keptAfter));
        QCOMPARE(QString::fromStdString(keptAfter), QString::fromStdString(keptBefore));
        QVERIFY(Clubs == clubs);
        QVERIFY(os->messages.isEmpty());
        QVERIFY(os->questions.isEmpty());
        QCOMPARE(QApplication::topLevelWidgets().size(), before.size());
        // With a parent the copy would be a child of this window, so it is looked for there too
        // and not only by the number of windows.
        QVERIFY(!main.findChild<Ergebnis*>());
        QCOMPARE(QApplication::activeWindow(), &main);
        QVERIFY(edit->hasFocus());
        // The copy was drawn with a matchday of its own. The real opening has to start at matchday
        // 3 again and to build its deduction list from the files, which shows that no content of
        // the copy was carried over.
        openErgebnis([](Ergebnis& e) {
            QCOMPARE(e.spieltag->currentText(), QStringLiteral(" 3"));
            QCOMPARE(
                rowTexts(e.ergebnisliste),
                QStringList{QString::fromUtf8("3|21.08.1994|SC Freiburg|Fortuna Düsseldorf|1:1")});
            e.abzuege->click();
            QCOMPARE(rowTexts(e.ergebnisliste),
                     QStringList{QString::fromUtf8("Hertha BSC|2|0|Lizenzverstoß")});
        });
    }

    // The lists' width from a character count, without Qt's drop-down
    // window built for it: the same size as Qt's own for that policy.
    void sizedListsMeasureLikeQt_data() {
        QTest::addColumn<int>("characters");
        // A point size of 0 keeps the size of the application's font. The other rows change size
        // and weight because the width is derived from the font's metrics.
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Spieltag") << 5 << 0 << false;
        QTest::newRow("Verein") << 22 << 0 << false;
        QTest::newRow("klein") << 22 << 7 << false;
        QTest::newRow("groß, fett") << 40 << 16 << true;
        QTest::newRow("ein Zeichen") << 1 << 30 << false;
    }
    void sizedListsMeasureLikeQt() {
        QFETCH(int, characters);
        QFETCH(int, points);
        QFETCH(bool, bold);
        QFont font = QApplication::font();
        if (points > 0)
            font.setPointSize(points);
        font.setBold(bold);
        QWidget parent;
        parent.setFont(font);
        // The plain QComboBox is the yardstick. Both lists share a parent and so its font, and the
        // font has to be set on the parent before they are measured.
        QComboBox qt(&parent);
        qt.setMinimumContentsLength(characters);
        qt.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        SizedComboBox sized(characters, &parent);
        // Entries do not change either width.
        for (QComboBox* list : {static_cast<QComboBox*>(&qt), static_cast<QComboBox*>(&sized)})
            list->addItems({QString::fromUtf8("Borussia Mönchengladbach und noch viel mehr"),
                            QStringLiteral("VfL")});
        // Both lists already hold a name longer than the smaller character counts, so a width that
        // followed the entries would show up here as a difference.
        QCOMPARE(sized.sizeHint(), qt.sizeHint());
        QCOMPARE(sized.minimumSizeHint(), qt.minimumSizeHint());
        // This has to stand before showPopup, which builds the drop-down view. It shows that
        // measuring alone did not need one.
        QVERIFY(sized.findChildren<QAbstractItemView*>().isEmpty());
        // The drop-down list opens as usual.
        parent.show();
        sized.showPopup();
        QVERIFY(sized.view()->isVisible());
        QCOMPARE(sized.view()->model()->rowCount(), 2);
        sized.hidePopup();
    }

    // A kept label has Qt's sizes for every look a label can have (frame,
    // indent, margins, alignment, minimum size, direction, buddy, style),
    // measures a second label of the same look not again, and measures anew
    // after what Qt's own label measures again for: its text, font, margins,
    // indent or alignment. Word-wrapped, rich and selectable texts, an empty
    // label and a style sheet are left to Qt.
    void keptLabelsMeasureAsQtDoes_data() {
        QTest::addColumn<QString>("variant");
        // true means that KeptSizeLabel measures the look itself and keeps the result, false that
        // it hands the question to Qt. The sizes must agree in both cases; the flag only decides
        // what the counter has to show.
        QTest::addColumn<bool>("kept");
        const std::pair<const char*, bool> variants[] = {
            {"caption", true},       {"buddy", true},       {"bold, large", true},
            {"centred", true},       {"frame", true},       {"frame and indent", true},
            {"margin", true},        {"contents", true},    {"minimum width", true},
            {"right to left", true}, {"two lines", true},   {"other style", true},
            {"word wrap", false},    {"rich", false},       {"selectable", false},
            {"empty", false},        {"style sheet", false}};
        for (const auto& [variant, kept] : variants)
            QTest::newRow(variant) << QString::fromLatin1(variant) << kept;
    }
    void keptLabelsMeasureAsQtDoes() {
        QFETCH(QString, variant);
        QFETCH(bool, kept);
        // A widget does not own the style it is given. The pointer is declared before the window
        // and its labels, so it is destroyed after them and they do not refer to a dead style.
        const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
        QWidget window;
        QLineEdit field(&window);
        // Gives any label the look of the current row, so that Qt's label and ours go through the
        // same calls in the same order. The common text is set first because some variants replace
        // it later, such as the two lines, the rich text and the empty label.
        const auto setUp = [&](QLabel& label) {
            label.setText(QString::fromUtf8("Tore &Heim (Spielergebnis: Mönchengladbach)"));
            if (variant == QLatin1String("buddy"))
                label.setBuddy(&field);
            if (variant == QLatin1String("bold, large"))
                label.setFont(boldFont(label.font(), 16));
            if (variant == QLatin1String("centred"))
                label.setAlignment(Qt::AlignCenter);
            // The prefix matches both "frame" and "frame and indent", and the second then gets its
            // indent in addition. A new variant whose name starts with "frame" would receive the
            // frame as well.
            if (variant.startsWith(QLatin1String("frame")))
                label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
            if (variant == QLatin1String("frame and indent"))
                label.setIndent(7);
            if (variant == QLatin1String("margin"))
                label.setMargin(5);
            if (variant == QLatin1String("contents"))
                label.setContentsMargins(3, 1, 9, 2);
            if (variant == QLatin1String("minimum width"))
                label.setMinimumWidth(500);
            if (variant == QLatin1String("right to left"))
                label.setLayoutDirection(Qt::RightToLeft);
            if (variant == QLatin1String("two lines"))
                label.setText(QString::fromUtf8("Heimmannschaft\nGastmannschaft"));
            if (variant == QLatin1String("other style"))
                label.setStyle(windows.get());
            if (variant == QLatin1String("word wrap"))
                label.setWordWrap(true);
            if (variant == QLatin1String("rich"))
                label.setText(QStringLiteral("<b>Tore</b> Heim"));
            if (variant == QLatin1String("selectable"))
                label.setTextInteractionFlags(Qt::TextSelectableByMouse);
            if (variant == QLatin1String("empty"))
                label.clear();
            if (variant == QLatin1String("style sheet"))
                label.setStyleSheet(QStringLiteral("padding: 7px; font-size: 20px"));
        };
        const auto same = [](const QLabel& ours, const QLabel& qt) {
            QCOMPARE(ours.sizeHint(), qt.sizeHint());
            QCOMPARE(ours.minimumSizeHint(), qt.minimumSizeHint());
        };
        QLabel qt(&window);
        KeptSizeLabel first(&window);
        setUp(qt);
        // The counter belongs to the class and goes on counting from row to row, so only the
        // difference since this point says something about the current look.
        const int before = KeptSizeLabel::measured();
        setUp(first);
        same(first, qt);
        // A failed QCOMPARE returns from the lambda only. The explicit check stops the test here,
        // before later comparisons add misleading failures.
        if (QTest::currentTestFailed())
            return;
        // The comparison asked for the size hint and the minimum size hint, yet one measurement
        // has to serve both. Looks left to Qt do not count at all.
        QCOMPARE(KeptSizeLabel::measured() - before, kept ? 1 : 0);
        // A second label of the same look takes the kept sizes.
        KeptSizeLabel second(&window);
        setUp(second);
        same(second, qt);
        if (QTest::currentTestFailed())
            return;
        // The difference is still 1 after the second label, so its sizes came from what the first
        // had measured. A second measurement would give 2.
        QCOMPARE(KeptSizeLabel::measured() - before, kept ? 1 : 0);
        // What Qt's label measures again for is measured anew.
        const std::function<void(QLabel&)> changes[] = {
            [](QLabel& l) { l.setText(l.text() + QStringLiteral(" und mehr")); },
            [](QLabel& l) { l.setFont(boldFont(l.font(), l.font().pointSize() + 3)); },
            [](QLabel& l) { l.setMargin(l.margin() + 2); },
            [](QLabel& l) { l.setIndent(l.indent() + 11); },
            [](QLabel& l) { l.setAlignment(Qt::AlignRight | Qt::AlignBottom); },
            [](QLabel& l) { l.setContentsMargins(12, 4, 0, 8); },
            [](QLabel& l) { l.setText(QStringLiteral("Datum")); },
        };
        // The changes add up on the same two labels: the margin, for example, is applied to a text
        // already made longer and a font already enlarged by 3 points. A stale size after any step
        // differs from Qt's label, which went through the same steps.
        for (const auto& change : changes) {
            change(qt);
            change(second);
            same(second, qt);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The club columns fit the longest name of the league opened, also when
    // the names change between two openings.
    // The results list's painter draws every cell exactly as the style
    // does, in every style at hand, with what such a list can show: columns
    // aligned left, right and centred, a chosen row with the focus,
    // alternating rows, a disabled list, a bold and a larger font, and texts
    // it leaves to the style (too wide for the column, empty, two lines).
    void cellsPaintAsTheStylePaintsThem_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("variant");
        const char* variants[] = {"plain", "chosen with focus", "alternating", "disabled",
                                  "bold",  "large font",        "narrow",      "mixed alignment"};
        // The styles come from the installation the test runs on, so the number of rows differs
        // between systems. Each style is combined with all eight variants.
        for (const QString& style : QStyleFactory::keys())
            for (const char* variant : variants)
                QTest::addRow("%s, %s", qPrintable(style), variant)
                    << style << QString::fromLatin1(variant);
    }

    void cellsPaintAsTheStylePaintsThem() {
        QFETCH(QString, style);
        QFETCH(QString, variant);
        // The style is created before the list and therefore outlives it; setStyle does not take
        // it over.
        const std::unique_ptr<QStyle> look(QStyleFactory::create(style));
        QVERIFY(look);
        QTreeWidget list;
        list.setStyle(look.get());
        list.setRootIsDecorated(false);
        // With uniform heights the rows take their height from the first one, so the row with a
        // two-line text does not become taller and that text has to be painted within the usual
        // height.
        list.setUniformRowHeights(true);
        list.setAllColumnsShowFocus(true);
        list.setHeaderLabels({QStringLiteral("Spieltag"), QStringLiteral("Datum"),
                              QStringLiteral("Heim"), QStringLiteral("Gast"),
                              QStringLiteral("Ergebnis")});
        // Each row's texts, tab-separated.
        const char* rows[] = {"1\t07.08.1994\tFortuna Düsseldorf\tSC Freiburg\t2:1",
                              "34\t21.05.1995\tBorussia Mönchengladbach\tFC St. Pauli\t10:0",
                              "110\t\tHertha BSC\tEin Verein mit einem sehr langen Namen\t0:0",
                              "7\tzwei\nZeilen\tÄöü ß VfL\tfi ffl Wa\t3:3"};
        for (const char* texts : rows) {
            // The split keeps empty parts. The third row, "110" followed by two tabs, thus still
            // has five cells, the second of them empty.
            auto* item = new QTreeWidgetItem(QString::fromUtf8(texts).split(QLatin1Char('\t')));
            item->setTextAlignment(0, Qt::AlignRight);
            item->setTextAlignment(4, Qt::AlignHCenter);
            list.addTopLevelItem(item);
        }
        const int widths[] = {60, 90, 190, 150, 70};
        // At 36 pixels long names no longer fit their columns, which makes the painter meet texts
        // that are too wide. The usual widths add up to 560 and fit the list's 640 pixels without
        // scrolling.
        for (int c = 0; c < 5; ++c)
            list.setColumnWidth(c, variant == QLatin1String("narrow") ? 36 : widths[c]);
        if (variant == QLatin1String("alternating"))
            list.setAlternatingRowColors(true);
        if (variant == QLatin1String("disabled"))
            list.setEnabled(false);
        // Only two single cells are made bold, so bold and normal texts stand in the same row and
        // the font has to be taken from the cell and not from the list.
        if (variant == QLatin1String("bold")) {
            QFont bold = list.font();
            bold.setBold(true);
            list.topLevelItem(1)->setFont(2, bold);
            list.topLevelItem(0)->setFont(3, bold);
        }
        if (variant == QLatin1String("large font")) {
            QFont large = list.font();
            large.setPointSize(large.pointSize() + 5);
            list.setFont(large);
        }
        if (variant == QLatin1String("mixed alignment")) {
            list.topLevelItem(0)->setTextAlignment(2, Qt::AlignRight | Qt::AlignBottom);
            list.topLevelItem(1)->setTextAlignment(3, Qt::AlignHCenter | Qt::AlignTop);
            list.topLevelItem(2)->setTextAlignment(1, Qt::AlignJustify | Qt::AlignVCenter);
        }
        list.resize(640, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        if (variant == QLatin1String("chosen with focus")) {
            // An active window and the focus change how a chosen row is coloured and framed, so
            // both are needed before the pictures are taken.
            list.activateWindow();
            list.setFocus();
            QVERIFY(QTest::qWaitForWindowActive(&list));
            list.setCurrentItem(list.topLevelItem(1));
            // Selecting this row does not make it the current one. One selected row is therefore
            // painted as current and another without being current.
            list.topLevelItem(3)->setSelected(true);
        }

        // The reference is taken from the same list with its standard delegate, and only the
        // delegate is exchanged before the second picture. Style, size, texts and selection stay
        // the same, so a differing pixel can come only from the painter.
        const QImage qt = list.viewport()->grab().toImage();
        auto* cells = new LaidOutTextDelegate(&list);
        list.setItemDelegate(cells);
        const QImage ours = list.viewport()->grab().toImage();
        // The loops below use the size of the reference for both pictures, so the sizes have to
        // agree before any pixel is read.
        QCOMPARE(ours.size(), qt.size());
        int differ = 0;
        for (int y = 0; y < qt.height(); ++y)
            for (int x = 0; x < qt.width(); ++x)
                differ += ours.pixel(x, y) != qt.pixel(x, y);
        QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(differ)));
        // It drew the plain cells itself; a second paint, and the next
        // list's painter, find their texts laid out.
        QVERIFY(cells->drawn() > 0);
        // The number of texts laid out is noted after the first paint. An unchanged number after
        // the second paint means that nothing was laid out again.
        const int laidOut = cells->laidOut();
        list.viewport()->grab();
        QCOMPARE(cells->laidOut(), laidOut);
        // A view does not own its delegate. Another one is set before cells is deleted, so that
        // the list does not keep a pointer to a deleted painter.
        list.setItemDelegate(new QStyledItemDelegate(&list));
        delete cells;
        auto* next = new LaidOutTextDelegate(&list);
        list.setItemDelegate(next);
        QCOMPARE(list.viewport()->grab().toImage(), qt);
        QVERIFY(next->drawn() > 0);
        // The new painter has drawn cells without laying out a single text, so the layouts are
        // kept outside the single delegate and survive its deletion.
        QCOMPARE(next->laidOut(), 0);
    }

    // The dialogue's frames with their plain middle filled at once give
    // Qt's own group box pixel for pixel, in every style at hand (Fusion
    // fills, the others paint as Qt does), with and without a caption, with
    // a check box, disabled, in the active window, too small for a middle
    // and in a larger font; and they are sized as Qt's, also when their
    // caption changes.
    void framesPaintAsTheStylePaintsThem_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("variant");
        const char* variants[] = {"caption", "no caption", "check box",  "disabled",
                                  "active",  "too small",  "large font", "tall"};
        for (const QString& style : QStyleFactory::keys())
            for (const char* variant : variants)
                QTest::addRow("%s, %s", qPrintable(style), variant)
                    << style << QString::fromLatin1(variant);
    }

    void framesPaintAsTheStylePaintsThem() {
        QFETCH(QString, style);
        QFETCH(QString, variant);
        const std::unique_ptr<QStyle> look(QStyleFactory::create(style));
        QVERIFY(look);
        QWidget window;
        // A style set on a widget is not passed on to its children. That is why each box gets it
        // again in the loop below, and why the style object has to live longer than the window.
        window.setStyle(look.get());
        const QString caption = variant == QLatin1String("no caption")
                                    ? QString()
                                    : QString::fromUtf8("Gewähltes Ergebnis");
        QGroupBox qt(caption, &window);
        FilledFrameBox ours(caption, &window);
        // The usual size leaves a wide plain middle to fill. The 9 by 8 box leaves practically
        // nothing between its borders, and the tall one makes the middle higher than it is wide.
        QSize size(760, 110);
        if (variant == QLatin1String("too small"))
            size = QSize(9, 8);
        if (variant == QLatin1String("tall"))
            size = QSize(131, 420);
        for (QGroupBox* box : {static_cast<QGroupBox*>(&qt), static_cast<QGroupBox*>(&ours)}) {
            box->setStyle(look.get());
            box->resize(size);
            // Making a group box checkable gives it a focus policy of its own, so the policy is
            // set after this call. In the opposite order the box with the check box could take the
            // focus and one of the pictures would show it.
            box->setCheckable(variant == QLatin1String("check box"));
            // Neither takes the focus from the other.
            box->setFocusPolicy(Qt::NoFocus);
            box->setEnabled(variant != QLatin1String("disabled"));
            if (variant == QLatin1String("large font")) {
                QFont large = box->font();
                large.setPointSize(large.pointSize() + 6);
                box->setFont(large);
            }
        }
        // Sized as QGroupBox is, with and without fields in it.
        QCOMPARE(ours.minimumSizeHint(), qt.minimumSizeHint());
        // The boxes get the same contents, and the hints are compared again, because with a layout
        // the size depends on the fields as well as on the caption. The spin box refuses the focus
        // so that neither picture shows a focused field.
        for (QGroupBox* box : {static_cast<QGroupBox*>(&qt), static_cast<QGroupBox*>(&ours)}) {
            auto* grid = new QGridLayout(box);
            grid->addWidget(new QLabel(QStringLiteral("Tore Heim"), box), 0, 0);
            auto* goals = new QSpinBox(box);
            goals->setFocusPolicy(Qt::NoFocus);
            grid->addWidget(goals, 1, 0);
        }
        QCOMPARE(ours.minimumSizeHint(), qt.minimumSizeHint());
        QCOMPARE(ours.sizeHint(), qt.sizeHint());
        // A longer caption has to be measured anew, and a size kept from the old caption would
        // differ here. The first caption is put back afterwards, so that the pictures show the
        // variant named in the row.
        ours.setTitle(caption + QStringLiteral(" (geändert)"));
        qt.setTitle(ours.title());
        QCOMPARE(ours.minimumSizeHint(), qt.minimumSizeHint());
        ours.setTitle(caption);
        qt.setTitle(caption);
        for (QGroupBox* box : {static_cast<QGroupBox*>(&qt), static_cast<QGroupBox*>(&ours)})
            box->resize(size);
        ours.move(0, size.height() + 4);
        // The window has room for both boxes one above the other with a gap of 4 pixels, so
        // neither covers the other when they are grabbed.
        window.resize(size.width() + 8, 2 * size.height() + 8);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (variant == QLatin1String("active")) {
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
        }
        // Showing the window may already have painted the box. The count is therefore taken just
        // before the pictures, and only what the grab adds is judged.
        const int before = ours.filledPaints();
        const QImage theirs = qt.grab().toImage();
        const QImage mine = ours.grab().toImage();
        QCOMPARE(mine.size(), theirs.size());
        // The increment stands in the condition, so every differing pixel is counted while only
        // the first three are reported with position and colours. A completely different frame
        // does not flood the log.
        int differ = 0;
        for (int y = 0; y < theirs.height(); ++y)
            for (int x = 0; x < theirs.width(); ++x)
                if (mine.pixel(x, y) != theirs.pixel(x, y) && ++differ <= 3)
                    qWarning("at %d,%d: %08x instead of %08x", x, y, mine.pixel(x, y),
                             theirs.pixel(x, y));
        QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(differ)));
        // Fusion's frame has a plain middle, which is filled; other styles
        // cut the caption out of their frame and are left to Qt.
        const bool fusion = style.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
        // The equal picture alone would also come out if the box left everything to Qt. This makes
        // sure that the quick way was really used with Fusion, in each variant, and not used with
        // another style.
        QCOMPARE(ours.filledPaints() > before, fusion);
    }

    void clubColumnsFitTheLongestNameOfEachOpening() {
        // Opens the dialogue anew and returns the width of the home column after checking that the
        // guest column has the same. If the script did not run, the width stays 0 and the
        // comparison with the font's measure fails.
        const auto clubWidth = [this] {
            int width = 0;
            openErgebnis([&width](Ergebnis& e) {
                width = e.ergebnisliste->columnWidth(2);
                QCOMPARE(e.ergebnisliste->columnWidth(3), width);
            });
            return width;
        };
        makeLeague({std::begin(kGames), std::end(kGames)});
        const int usual = clubWidth();
        const QFontMetrics fm(QApplication::font());
        QVERIFY(usual >= fm.horizontalAdvance(QString::fromUtf8("Fortuna Düsseldorf")));
        // This league has the long name but no game. The listed rows are therefore empty, and the
        // greater width can come only from the names of the league's clubs.
        LeagueData league;
        league.count = 4;
        league.title = "2. Bundesliga";
        for (int i = 0; i < 4; ++i)
            league.clubs[i].Name = kClubs[static_cast<std::size_t>(i)];
        // The name is set before StartPart, so the results file is started with the same name as
        // the league file that is saved beside it.
        league.clubs[3].Name = "Borussia Mönchengladbach Amateure und Freunde";
        ResultsFile results;
        StartPart(results, league, 19940801);
        QVERIFY(SaveLeagueAndResults("ligazwei.dat", results, league.count, league.title,
                                     league.clubs));
        const int longer = clubWidth();
        QVERIFY2(longer > usual, qPrintable(QStringLiteral("%1 %2").arg(longer).arg(usual)));
        QVERIFY(longer >= fm.horizontalAdvance(qs(league.clubs[3].Name)));
        // Going back to the first names has to bring back the first width, which shows that a
        // width once grown is not carried on to later openings.
        makeLeague({std::begin(kGames), std::end(kGames)});
        QCOMPARE(clubWidth(), usual);
    }

    void deductionIsListedAndTheTableShowsIt() {
        makeLeague({std::begin(kGames), std::end(kGames)});
        addDeduction(2, 0);
        openErgebnis([](Ergebnis& e) {
            // Results and deductions are listed apart; the captions follow.
            QCOMPARE(e.aendern->text(), QString::fromUtf8("Ergebnis ä&ndern"));
            e.abzuege->click();
            QCOMPARE(e.aendern->text(), QString::fromUtf8("Abzug ä&ndern"));
            QCOMPARE(e.loeschen->text(), QString::fromUtf8("Abzug &löschen"));
            // The cells are the club, the plus points taken, the minus points added and the
            // reason.
            QCOMPARE(rowTexts(e.ergebnisliste),
                     QStringList{QString::fromUtf8("Hertha BSC|2|0|Lizenzverstoß")});
            QCOMPARE(e.anzahl->text(), QString::fromUtf8("1 Punktabzug"));
            // No row was clicked before this line. Switching to the deductions has chosen the only
            // entry by itself and filled the fields with it.
            QCOMPARE(e.grund->text(), QString::fromUtf8("Lizenzverstoß"));
            e.nachSpieltag->click();
            QCOMPARE(e.ergebnisliste->columnCount(), 5);
            QCOMPARE(e.ergebnisliste->topLevelItemCount(), 1);
        });
        // The shown table counts the points taken: Hertha 0:2 instead of 2:2
        // (its games, counted from the points, show one fewer).
        trigger(window.get(), "zweite2");
        // Hertha's goals are 0:0 and 3:3, together 3:3, and its points are 2 - 2 = 0 to 2, which
        // is what the pattern looks for at the end of the line. It is plain ASCII, so the way the
        // umlauts elsewhere in the text are decoded does not matter.
        const QString text = QString::fromLatin1(WorkDir::read(QStringLiteral("ligazwei.txt")));
        QVERIFY2(text.contains(QRegularExpression(
                     QStringLiteral("Hertha BSC[^\\r\\n]* 3 : +3 +0 : +2 *\\r"))),
                 qPrintable(text));
    }

    // Every kind of change keeps the invariant: booking and taking back in
    // the matchday dialogue, correcting and deleting here, SEINST.
    void invariantAfterEveryChange_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("Buchung") << "booking";
        QTest::newRow("Rücknahme der letzten Paarung") << "undo";
        QTest::newRow("Berichtigung: Tore") << "goals";
        QTest::newRow("Berichtigung: Vereine") << "clubs";
        QTest::newRow("Berichtigung: Spieltag") << "matchday";
        QTest::newRow("Löschen") << "delete";
        QTest::newRow("Saisoneinstieg") << "seinst";
        QTest::newRow("Punktabzug") << "deduction";
        QTest::newRow("Punktabzug berichtigt") << "deduction-correct";
        QTest::newRow("Punktabzug gelöscht") << "deduction-delete";
    }
    void invariantAfterEveryChange() {
        QFETCH(QString, change);
        const LeagueData before = makeLeague({std::begin(kGames), std::end(kGames)});
        // The hyphen in the prefix leaves out the plain "deduction" row, which starts without an
        // entry. The rows for correcting and deleting need one to work on, and it is added after
        // before was taken, so before stays the table without deductions.
        if (change.startsWith(QStringLiteral("deduction-")))
            addDeduction(2, 1);
        if (change == QStringLiteral("undo")) {
            os->expectDialog(QStringLiteral("SPIELTAG"), [](QDialog& d) {
                auto& s = static_cast<Spieltag&>(d);
                // Two pairings booked, the second taken back: only the first is kept.
                choose(s.heimmannschaft, 2);
                choose(s.gastmannschaft, 0);
                choose(s.toreheim, 3);
                choose(s.toregast, 1);
                s.SSCommand1->click();
                choose(s.heimmannschaft, 1);
                choose(s.gastmannschaft, 3);
                choose(s.toreheim, 0);
                choose(s.toregast, 2);
                s.SSCommand1->click();
                s.SSCommand4->click();
                s.SSCommand3->click();
            });
            trigger(window.get(), "zweite");
            // The expected table holds only the first pairing, Hertha against Düsseldorf 3:1.
            // Comparing all the clubs shows that the second pairing, Freiburg against St. Pauli
            // 0:2, was booked and taken back without a trace.
            LeagueData expected = before;
            QVERIFY(BookResult(expected.clubs[2], expected.clubs[0], 3, 1));
            QCOMPARE(readLeague().clubs, expected.clubs);
        } else if (change.startsWith(QStringLiteral("deduction"))) {
            // A Yes is laid ready in case the change asks for confirmation; without it a question
            // would have no scripted answer.
            os->questionAnswers = {true};
            openErgebnis([&](Ergebnis& e) {
                e.abzuege->click();
                if (change == QStringLiteral("deduction")) {
                    QCOMPARE(e.ergebnisliste->topLevelItemCount(), 0);
                    // Row 1 is SC Freiburg, whose 2:4 points become 0:5 with 2 plus points taken
                    // and 1 minus point added.
                    chooseEntry(e.abzugVerein, 1);
                    typeNumber(e.abzugPlus, 2);
                    typeNumber(e.abzugMinus, 1);
                    e.grund->setFocus();
                    QTest::keyClicks(e.grund, QString::fromUtf8("Lizenzverstoß"));
                    e.eintragen->click();
                } else {
                    clickRow(e.ergebnisliste, 0);
                    QCOMPARE(e.abzugPlus->value(), 2);
                    if (change == QStringLiteral("deduction-correct")) {
                        // The correction moves the deduction from Hertha to St. Pauli and lowers
                        // the plus points to 1, while the minus point stays. Hertha has to return
                        // to 2:2 and St. Pauli goes from 1:3 to 0:4, so both the old and the new
                        // club are covered.
                        chooseEntry(e.abzugVerein, 3);
                        typeNumber(e.abzugPlus, 1);
                        e.aendern->click();
                    } else {
                        e.loeschen->click();
                    }
                }
            });
            QVERIFY2(os->messages.isEmpty(), qPrintable(os->messages.value(0).text));
        } else if (change == QStringLiteral("booking")) {
            os->expectDialog(QStringLiteral("SPIELTAG"), [](QDialog& d) {
                auto& s = static_cast<Spieltag&>(d);
                // One more than the last matchday kept, today's date.
                QCOMPARE(s.spieltag->currentText(), QStringLiteral("Spieltag 4"));
                QCOMPARE(s.spieltag->count(), 6);
                QCOMPARE(s.datum->text(), QString::fromStdString(DateText(Today())));
                // Row 4 is matchday 5, deliberately not the one proposed. Together with the date
                // typed without leading zeros, it shows further below that the record holds what
                // was entered and not the default.
                chooseEntry(s.spieltag, 4);
                s.datum->setText(QStringLiteral("3.9.1994"));
                choose(s.heimmannschaft, 2);
                choose(s.gastmannschaft, 0);
                choose(s.toreheim, 3);
                choose(s.toregast, 1);
                s.SSCommand1->click();
                s.SSCommand3->click();
            });
            trigger(window.get(), "zweite");
        } else if (change == QStringLiteral("seinst")) {
            os->expectDialog(QStringLiteral("SEINST"), [](QDialog& d) {
                auto& s = static_cast<Seinst&>(d);
                choose(s.Kombi1, 2);
                choose(s.Kombi2, 9);
                choose(s.Kombi3, 1);
                choose(s.Kombi4, 0);
                choose(s.Kombi5, 30);
                choose(s.Kombi6, 4);
                s.SSCommand1->click();
                s.SSCommand2->click();
            });
            trigger(window.get(), "zweite1");
            // The club chosen in Kombi1 is number 2, Hertha, and the 9 chosen in Kombi2 has to
            // arrive in the saved table as its wins. The games kept so far do not give this
            // figure, so the invariant holds only if the change itself was recorded.
            QCOMPARE(readLeague().clubs[2].Won, std::int16_t(9));
        } else {
            os->questionAnswers = {true};
            openErgebnis([&](Ergebnis& e) {
                chooseEntry(e.spieltag, 0);
                // The second result of matchday 1 is Hertha against St. Pauli, 0:0. A goalless
                // draw counts alike for both clubs, which the case with the clubs exchanged
                // depends on.
                clickRow(e.ergebnisliste, 1);
                if (change == QStringLiteral("goals")) {
                    typeNumber(e.toreheim, 4);
                } else if (change == QStringLiteral("clubs")) {
                    // After the first choice St. Pauli stands on both sides for a moment. That
                    // does no harm, since the pairing is judged only when aendern is clicked and
                    // by then the guest has been changed too.
                    chooseEntry(e.heim, 3);
                    chooseEntry(e.gast, 2);
                } else if (change == QStringLiteral("matchday")) {
                    typeNumber(e.spieltagNeu, 5);
                    e.datum->setText(QStringLiteral("1.10.1994"));
                }
                if (change == QStringLiteral("delete"))
                    e.loeschen->click();
                else
                    e.aendern->click();
            });
            QVERIFY2(os->messages.isEmpty(), qPrintable(os->messages.value(0).text));
        }
        // Three changes leave the table as it was: exchanging the clubs of a 0:0, moving a game to
        // another matchday, and deleting the deduction that was added after before was taken. In
        // the other cases an unchanged table would mean that the change had not been saved.
        QVERIFY(readLeague().clubs != before.clubs || change == QStringLiteral("clubs") ||
                change == QStringLiteral("matchday") ||
                change == QStringLiteral("deduction-delete"));
        verifyInvariant();
        ResultsFile results;
        QVERIFY(ReadResultsFile("ligazwei.erg", results));
        int matches = 0;
        for (const ResultsRecord& r : results.records)
            matches += r.kind == RecordKind::Match;
        // Deleting leaves 5 - 1 = 4 games and booking makes 6. The undo row also ends at 6,
        // because two games were booked and one taken back. Corrections, deductions and SEINST
        // must neither add nor lose a game.
        QCOMPARE(matches, change == QStringLiteral("delete") ? 4
                          : change == QStringLiteral("booking") || change == QStringLiteral("undo")
                              ? 6
                              : 5);
        if (change == QStringLiteral("undo")) {
            // A newly booked game stands at the end of the records. Finding Hertha's 3:1 there
            // means that the pairing taken back is gone from the file and was not merely offset by
            // another entry.
            const ResultsRecord& r = results.records.back();
            QCOMPARE(results.names[static_cast<std::size_t>(r.home)], std::string("Hertha BSC"));
            QCOMPARE(int{r.homeGoals}, 3);
        }
        if (change.startsWith(QStringLiteral("deduction"))) {
            const LeagueData now = readLeague();
            std::vector<const ResultsRecord*> deductions;
            for (const ResultsRecord& r : results.records)
                if (r.kind == RecordKind::Deduction)
                    deductions.push_back(&r);
            QCOMPARE(deductions.size(),
                     std::size_t(change == QStringLiteral("deduction-delete") ? 0 : 1));
            // The table differs from the results alone by exactly the deduction.
            const int club = change == QStringLiteral("deduction")           ? 1
                             : change == QStringLiteral("deduction-correct") ? 3
                                                                             : 2;
            const int plus = change == QStringLiteral("deduction")           ? 2
                             : change == QStringLiteral("deduction-correct") ? 1
                                                                             : 0;
            const int minus = change == QStringLiteral("deduction-delete") ? 0 : 1;
            // For the deleted deduction both numbers are 0, so the expected table is exactly the
            // earlier one. The casts are needed because the arithmetic on 16-bit counters is done
            // in int.
            ClubRecord expected = before.clubs[static_cast<std::size_t>(club)];
            expected.PlusPoints = static_cast<std::int16_t>(expected.PlusPoints - plus);
            expected.MinusPoints = static_cast<std::int16_t>(expected.MinusPoints + minus);
            for (int i = 0; i < 4; ++i)
                QCOMPARE(now.clubs[static_cast<std::size_t>(i)],
                         i == club ? expected : before.clubs[static_cast<std::size_t>(i)]);
            // A record holds only the position of its reason in results.reasons. In the corrected
            // case the reason was not typed again, so this also shows that a correction keeps it.
            if (!deductions.empty())
                QCOMPARE(results.reasons[static_cast<std::size_t>(deductions[0]->reason)],
                         std::string("Lizenzverstoß"));
        }
        if (change == QStringLiteral("booking")) {
            const ResultsRecord& r = results.records.back();
            QCOMPARE(int{r.matchday}, 5);
            QCOMPARE(r.date, 19940903);
            QCOMPARE(results.names[static_cast<std::size_t>(r.home)], std::string("Hertha BSC"));
        }
        // Record 0 is the start of the part, records 1 and 2 are the games of matchday 1. The
        // corrected game is still found at 2 although it now belongs to matchday 5, so a
        // correction replaces the record in its place and does not append one.
        if (change == QStringLiteral("matchday"))
            QCOMPARE(results.records[2].date, 19941001);
    }

    void handEditedLeagueFileIsFound_data() {
        QTest::addColumn<bool>("takeIt");
        QTest::newRow("Nein: nichts geändert") << false;
        QTest::newRow("Ja: neuer Ausgangsstand") << true;
    }
    void handEditedLeagueFileIsFound() {
        QFETCH(bool, takeIt);
        makeLeague({std::begin(kGames), std::end(kGames)});
        // Hertha's draw made a win in an editor.
        LeagueData edited = readLeague();
        // One more win and two more plus points take Hertha from 2:2 to 4:2. WriteLeagueFile
        // writes the league file alone, so the results file still leads to the old table and the
        // two disagree.
        edited.clubs[2].Won += 1;
        edited.clubs[2].PlusPoints += 2;
        QVERIFY(WriteLeagueFile("ligazwei.dat", edited.count, edited.title, edited.clubs));
        const QByteArray league = WorkDir::read(QStringLiteral("ligazwei.dat"));
        const QByteArray results = WorkDir::read(QStringLiteral("ligazwei.erg"));
        os->questionAnswers = {takeIt};
        // Only after a Yes does the dialogue open, so only then may one be expected. After a No
        // the action is triggered without a script and must end by itself.
        if (takeIt)
            openErgebnis([](Ergebnis& e) {
                // The results before the new start are no longer listed as kept.
                QCOMPARE(e.ergebnisliste->topLevelItemCount(), 0);
            });
        else
            trigger(window.get(), "zweite4");
        QCOMPARE(os->questions.size(), 1);
        const QString q = os->questions[0].text;
        QVERIFY2(q.contains(QString::fromUtf8("Die Ligadatei „ligazwei.dat“ stimmt nicht mit "
                                              "ihren Ergebnissen in „ligazwei.erg“ überein")),
                 qPrintable(q));
        QVERIFY2(q.contains(QString::fromUtf8("„Hertha BSC“ hat in der Ligadatei")), qPrintable(q));
        QVERIFY(q.contains(QString::fromUtf8("als neuer Ausgangsstand")));
        // The league file stays untouched with either answer. Taking over the edited table changes
        // the results file only.
        QCOMPARE(WorkDir::read(QStringLiteral("ligazwei.dat")), league);
        if (!takeIt) {
            QCOMPARE(WorkDir::read(QStringLiteral("ligazwei.erg")), results);
            QCOMPARE(StatusText(), ReadyText);
            return;
        }
        verifyInvariant();
        ResultsFile kept;
        QVERIFY(ReadResultsFile("ligazwei.erg", kept));
        // The first part has one record for its start and five games, at positions 0 to 5, so the
        // new part begins at 6. The old records are kept in front of it.
        QCOMPARE(CurrentPartStart(kept), std::size_t(6));
        // Behind the six old records come the new start and four more records, as many as the
        // league has clubs.
        QCOMPARE(kept.records.size(), std::size_t(6 + 1 + 4));
    }

    void cutSaveIsFoundAndCompleted() {
        // The first save has only the first four games, so it lacks the one of matchday 3. The
        // second save overwrites both files with all five, and the two league files are kept as
        // the states before and after.
        makeLeague({std::begin(kGames), std::begin(kGames) + 4});
        const QByteArray oldLeague = WorkDir::read(QStringLiteral("ligazwei.dat"));
        makeLeague({std::begin(kGames), std::end(kGames)});
        const QByteArray newLeague = WorkDir::read(QStringLiteral("ligazwei.dat"));
        // The results file of the second save, the league file of the first.
        ResultsFile results;
        QVERIFY(ReadResultsFile("ligazwei.erg", results));
        // The mark holds the checksums of the league file before and after the save. With the old
        // league file put back below, its checksum matches the first one, which is how an
        // interrupted save can be told from an edit by hand.
        results.save = SaveMark{LeagueChecksum(oldLeague.toStdString()),
                                LeagueChecksum(newLeague.toStdString())};
        QVERIFY(WriteResultsFile("ligazwei.erg", results));
        WorkDir::write(QStringLiteral("ligazwei.dat"), oldLeague);

        os->questionAnswers = {true};
        // Matchday 3 exists only in the fifth game, so opening there shows that the newer state
        // was taken after the Yes and not the older league file.
        openErgebnis(
            [](Ergebnis& e) { QCOMPARE(e.spieltag->currentText(), QStringLiteral(" 3")); });
        QCOMPARE(os->questions.size(), 1);
        QVERIFY2(os->questions[0].text.contains(QString::fromUtf8("wurde unterbrochen")),
                 qPrintable(os->questions[0].text));
        // The completed league file has to equal the one the uninterrupted save wrote, byte for
        // byte.
        QCOMPARE(WorkDir::read(QStringLiteral("ligazwei.dat")), newLeague);
        verifyInvariant();
    }

    void brokenResultsFileIsRefusedAndNothingOpens() {
        makeLeague({std::begin(kGames), std::end(kGames)});
        QByteArray results = WorkDir::read(QStringLiteral("ligazwei.erg"));
        results.replace("\"Spiel\",2,", "\"Spiel\",zwei,");
        WorkDir::write(QStringLiteral("ligazwei.erg"), results);
        // No dialogue is expected here, since the action has to stop at the message. The file must
        // then still hold the altered text, so that it is neither repaired nor overwritten.
        trigger(window.get(), "zweite4");
        QCOMPARE(os->messages.size(), 1);
        QVERIFY2(os->messages[0].text.contains(
                     QString::fromUtf8("Die Datei „ligazwei.erg“ ist fehlerhaft (Zeile 5)")),
                 qPrintable(os->messages[0].text));
        QCOMPARE(WorkDir::read(QStringLiteral("ligazwei.erg")), results);
        QCOMPARE(StatusText(), ReadyText);
    }
};

QTEST_MAIN(ResultsTest)
#include "gui_results.moc"
