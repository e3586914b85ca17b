// The matchday dialogue SPIELTAG with its warning STOP and its preview
// question VORSCHAU, driven through the real lists and buttons.
#include "core/result_entry.h"
#include "core/text1252.h"
#include "entry/spieltag.h"
#include "entry/stop.h"
#include "entry/vorschau.h"
#include "entry_helpers.h"
#include "fault_injection.h"
#include "gui_helpers.h"
#include "platform/controls.h"
#include "scripted_platform.h"
#include "shell/dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <optional>

namespace {

const QString kLeague = QStringLiteral("ligaeins.dat");
// The pairing list lies beside the league file under the same base name with the extension .par;
// pairingListBesideAUserLeague checks that rule for another league.
const QString kPairings = QStringLiteral("ligaeins.par");

// Three clubs with figures of their own, umlauts included.
std::vector<ClubRecord> threeClubs() {
    // The points come to 8:4 for Aachen, 3:9 for Mönchengladbach and 8:4 for Köln, which leads on
    // goal difference, +5 against +4. Slot order therefore differs from table order, and a file
    // saved in ranked order would fail the comparisons.
    return {clubWith("Alemannia Aachen", 3, 2, 1, 10, 6),
            clubWith("Borussia Mönchengladbach", 1, 1, 4, 5, 12),
            clubWith("1. FC Köln", 4, 0, 2, 14, 9)};
}

// Works on a copy, so the reference record stays as it was, and applies one result by the
// two-point rule. Köln winning 3:1, plus(h, 3, 1, 1, 0, 0), goes from 14:9 goals and 8:4 points to
// 17:10 and 10:4. For the other club the goals are passed the other way round.
ClubRecord plus(ClubRecord c, int gf, int ga, int won, int drawn, int lost) {
    c.GoalsFor = static_cast<std::int16_t>(c.GoalsFor + gf);
    c.GoalsAgainst = static_cast<std::int16_t>(c.GoalsAgainst + ga);
    c.Won = static_cast<std::int16_t>(c.Won + won);
    c.Drawn = static_cast<std::int16_t>(c.Drawn + drawn);
    c.Lost = static_cast<std::int16_t>(c.Lost + lost);
    c.PlusPoints = static_cast<std::int16_t>(c.PlusPoints + 2 * won + drawn);
    c.MinusPoints = static_cast<std::int16_t>(c.MinusPoints + 2 * lost + drawn);
    return c;
}

// Yields the complete line including its line end, so results can be joined to form a whole file.
// The names must be representable in Windows-1252, because the encoder's result is dereferenced
// unchecked. The layout comes from PairingLine itself; goalsOfTenAndMoreKeepTheLastDigit checks
// the columns independently.
QByteArray pairingLine(const char* home, const char* away, int h, int a) {
    return QByteArray::fromStdString(*text1252::encode(PairingLine(home, away, h, a)));
}

} // namespace

// Lets ClubRecord travel through addColumn and QFETCH as a test data type. The macro has to stand
// outside the namespaces.
Q_DECLARE_METATYPE(ClubRecord)

class SpieltagTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private:
    // Opens the dialogue the way the dispatch does and runs `body` in it; a
    // dialogue the body leaves open is closed without saving afterwards.
    void openSpieltag(const std::function<void(Spieltag&)>& body) {
        // The callback runs inside OpenSpieltag, so it must be registered first. Further dialogues
        // that the body provokes are registered in the same way before the click that opens them.
        os->expectDialog(QStringLiteral("SPIELTAG"), [&](QDialog& d) {
            auto& s = static_cast<Spieltag&>(d);
            body(s);
            // done() ends the dialogue directly. Closing by Escape or the close box would ask
            // about unsaved bookings, as lossQuestion shows, and most bodies script no answer for
            // that.
            if (s.isVisible())
                s.done(QDialog::Rejected);
        });
        OpenSpieltag();
    }

    // One pairing through the lists and O&K.
    static void pairing(Spieltag& s, int home, int away, int h, int a) {
        // The home club comes first because its choice arms the booking flag. Both clubs come
        // before the goals, since a goal choice is refused with STOP while the two clubs are the
        // same.
        choose(s.heimmannschaft, home);
        choose(s.gastmannschaft, away);
        choose(s.toreheim, h);
        choose(s.toregast, a);
        s.SSCommand1->click();
    }

    // Call this directly before the action that must be refused. One call covers one STOP, which
    // is answered while that action is still running.
    void expectStop() {
        os->expectDialog(QStringLiteral("STOP"), [](QDialog& d) {
            QCOMPARE(byName<QLabel>(&d, "SSPanel1")->text(),
                     QStringLiteral("Mannschaft kann nicht gegen sich selbst spielen!"));
            click(&d, "SSCommand1");
        });
    }

    void expectCentredStopAndPreview() {
        // STOP is registered before VORSCHAU, in the order in which stopAndPreviewAreCentred makes
        // them appear.
        os->expectDialog(QStringLiteral("STOP"), [&](QDialog& d) {
            QCOMPARE(d.pos(), QPoint((os->screen.width() - d.width()) / 2,
                                     (os->screen.height() - d.height()) / 2));
            QVERIFY(d.findChild<QLabel*>(QStringLiteral("Bild1")));
            // Closed by other means: the focus returns all the same.
            d.reject();
        });
        os->expectDialog(QStringLiteral("VORSCHAU"), [&](QDialog& d) {
            QCOMPARE(d.pos(), QPoint((os->screen.width() - d.width()) / 2,
                                     (os->screen.height() - d.height()) / 2));
            auto& v = static_cast<Vorschau&>(d);
            QCOMPARE(v.SSPanel1->text(), QStringLiteral("Wollen Sie die Vorschautabelle sehen?"));
            QCOMPARE(v.SSCommand1->text(), QStringLiteral("&Ja"));
            QCOMPARE(v.SSCommand2->text(), QStringLiteral("&Nein"));
            QVERIFY(v.SSCommand1->x() < v.SSCommand2->x());
            v.SSCommand2->click();
        });
    }

private slots:
    void initTestCase() { InitTabuligaResources(); }
    void init() {
        openWorld();
        LeagueFile = kLeague.toStdString();
        WorkDir::write(kLeague, leagueFileBytes("1. Bundesliga", threeClubs()));
    }
    void cleanup() { tearDownWorld(); }

    void controlsPositionAndTabOrder() {
        openSpieltag([&](Spieltag& s) {
            // Unlike the season dialogue, this one is not centred but stands at a fixed place
            // given in twips.
            QCOMPARE(s.pos(), twipsToPixels(QPoint(60, 1650)));
            QCOMPARE(s.heading->text(), QStringLiteral("Spieltag eingeben"));
            QCOMPARE(s.SSFrame1->title(), QStringLiteral("Heimmannschaft"));
            QCOMPARE(s.SSFrame2->title(), QStringLiteral("Gastmannschaft"));
            QCOMPARE(s.SSFrame3->title(), QStringLiteral("Tore Heim"));
            QCOMPARE(s.SSFrame4->title(), QStringLiteral("Tore Gast"));
            QCOMPARE(s.SSCommand1->text(), QStringLiteral("O&K"));
            QCOMPARE(s.SSCommand2->text(), QStringLiteral("Beenden &ohne Speichern"));
            QCOMPARE(s.SSCommand3->text(), QStringLiteral("Beenden + &Speichern"));
            QCOMPARE(s.SSPanel2->text(),
                     QString::fromUtf8("Bitte die jeweilige Spielpaarung und das Spielergebnis "
                                       "einstellen und mit ´OK´ bestätigen."));
            QCOMPARE(s.SSPanel4->text(),
                     QString::fromUtf8("Wenn die Neueingaben gespeichert werden sollen, bitte "
                                       "rechten Button sonst den linken Button drücken."));
            // Club lists in slot order, goal lists 0..25, nothing chosen.
            for (ChoiceList* list : {s.heimmannschaft, s.gastmannschaft}) {
                // The row in a club list is the club's slot in Clubs, which is what lets pairing
                // and the checks use the same numbers.
                QCOMPARE(list->count(), 3);
                QCOMPARE(list->itemText(1), QString::fromUtf8("Borussia Mönchengladbach"));
                QCOMPARE(list->currentIndex(), -1);
                QVERIFY(!list->isEditable());
            }
            for (ChoiceList* list : {s.toreheim, s.toregast}) {
                QCOMPARE(list->count(), 26);
                QCOMPARE(list->itemText(0), QStringLiteral(" 0"));
                QCOMPARE(list->itemText(25), QStringLiteral(" 25"));
                QCOMPARE(list->currentIndex(), -1);
            }
            // One row left to right, O&K at its end, closing buttons below.
            const auto x = [&](QWidget* w) { return w->mapTo(&s, QPoint(0, 0)).x(); };
            const auto y = [&](QWidget* w) { return w->mapTo(&s, QPoint(0, 0)).y(); };
            // Both helpers map to the dialogue first, because a control's own position counts from
            // its parent and could not be compared across frames.
            QVERIFY(x(s.heimmannschaft) < x(s.gastmannschaft));
            QVERIFY(x(s.gastmannschaft) < x(s.toreheim));
            QVERIFY(x(s.toreheim) < x(s.toregast));
            QVERIFY(x(s.toregast) < x(s.SSCommand1));
            QVERIFY(y(s.SSPanel2) > y(s.heimmannschaft));
            QVERIFY(y(s.SSCommand2) > y(s.SSPanel4));
            QVERIFY(x(s.SSCommand2) < x(s.SSCommand3));

            // Tab walks the given order, then the list of booked pairings
            // (the undo button is off while there is nothing to undo), and wraps.
            QCOMPARE(s.focusWidget(), s.heimmannschaft);
            // The matchday and date of the results kept come last.
            const QList<QWidget*> order = {
                s.gastmannschaft, s.toreheim, s.toregast, s.SSCommand1, s.SSCommand2,
                s.SSCommand3,     s.Liste1,   s.spieltag, s.datum,      s.heimmannschaft};
            // The walk starts on the home list and the last entry is the home list again, so the
            // final step proves the wrap.
            for (QWidget* next : order) {
                QTest::keyClick(s.focusWidget(), Qt::Key_Tab);
                QCOMPARE(s.focusWidget(), next);
            }
        });
    }

    void bookings_data() {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("a");
        QTest::addColumn<ClubRecord>("home");
        QTest::addColumn<ClubRecord>("away");
        // Home is slot 2, away slot 0; slot 1 must not move.
        const ClubRecord h = threeClubs()[2], a = threeClubs()[0];
        // Köln goes to 17:10 goals and 10:4 points, Aachen to 11:9 and 8:6. The same result is
        // written once from either club's side, with the goals swapped.
        QTest::newRow("home win 3:1") << 3 << 1 << plus(h, 3, 1, 1, 0, 0) << plus(a, 1, 3, 0, 0, 1);
        QTest::newRow("away win 0:2") << 0 << 2 << plus(h, 0, 2, 0, 0, 1) << plus(a, 2, 0, 1, 0, 0);
        QTest::newRow("draw 2:2") << 2 << 2 << plus(h, 2, 2, 0, 1, 0) << plus(a, 2, 2, 0, 1, 0);
        // Without goals the draw must still count: one game drawn and one point on both sides of
        // either record.
        QTest::newRow("draw 0:0") << 0 << 0 << plus(h, 0, 0, 0, 1, 0) << plus(a, 0, 0, 0, 1, 0);
        // 25 is the last entry of the goal lists, and this is the one row that needs the question
        // about many goals answered.
        QTest::newRow("draw 25:25")
            << 25 << 25 << plus(h, 25, 25, 0, 1, 0) << plus(a, 25, 25, 0, 1, 0);
    }
    void bookings() {
        QFETCH(int, h);
        QFETCH(int, a);
        QFETCH(ClubRecord, home);
        QFETCH(ClubRecord, away);
        // Twelve goals are still booked without asking, so the answer is scripted for higher
        // numbers alone.
        if (h > 12 || a > 12)
            os->questionAnswers = {true}; // so many goals are asked about
        openSpieltag([&](Spieltag& s) {
            // Home is slot 2 and away slot 0, so a mix-up of list order and home or away role
            // would change the wrong record.
            pairing(s, 2, 0, h, a);
            QCOMPARE(Clubs[2], home);
            QCOMPARE(Clubs[0], away);
            QCOMPARE(Clubs[1], threeClubs()[1]);
            // O&K clears the flag, so a second press without a new choice cannot count the result
            // twice.
            QVERIFY(!s.bookingFlag());
            QCOMPARE(s.focusWidget(), s.heimmannschaft);
            s.SSCommand3->click();
            QVERIFY(!s.isVisible());
        });
        // The file is in slot order, so the away club of slot 0 comes first here and the home club
        // last.
        QCOMPARE(WorkDir::read(kLeague),
                 leagueFileBytes("1. Bundesliga", {away, threeClubs()[1], home}));
        QCOMPARE(WorkDir::read(kPairings), pairingLine("1. FC Köln", "Alemannia Aachen", h, a));
        QCOMPARE(StatusText(), ReadyText);
    }

    void keyboardOnly() {
        openSpieltag([&](Spieltag& s) {
            // Access keys such as Alt+K reach the buttons through the active window, so the
            // dialogue has to be active before keys are sent.
            s.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&s));
            // A closed list does not step on arrow keys: Down opens it.
            QTest::keyClick(s.heimmannschaft, Qt::Key_Down);
            QVERIFY(s.heimmannschaft->view()->isVisible());
            // Down has opened the list without choosing: the selection is still empty and changes
            // with Return alone.
            QCOMPARE(s.heimmannschaft->currentIndex(), -1);
            // Home goes to row 0 and Down to row 1, so Return takes Mönchengladbach. The Home key
            // makes this independent of the row the list opens on.
            QTest::keyClick(s.heimmannschaft->view(), Qt::Key_Home);
            QTest::keyClick(s.heimmannschaft->view(), Qt::Key_Down);
            QTest::keyClick(s.heimmannschaft->view(), Qt::Key_Return);
            QCOMPARE(s.heimmannschaft->currentIndex(), 1);
            QVERIFY(s.bookingFlag());
            // A completed choice moves the focus to the next list, which is why the test needs no
            // Tab between the four lists.
            QCOMPARE(s.focusWidget(), s.gastmannschaft);

            // Typing opens the list at the entry that starts so.
            QTest::keyClick(s.gastmannschaft, Qt::Key_A);
            QVERIFY(s.gastmannschaft->view()->isVisible());
            QTest::keyClick(s.gastmannschaft->view(), Qt::Key_Return);
            QCOMPARE(s.gastmannschaft->currentText(), QStringLiteral("Alemannia Aachen"));
            QCOMPARE(s.focusWidget(), s.toreheim);

            // "1" could still become 10 to 19 and waits; the "2" sent to the view completes 12.
            QTest::keyClick(s.toreheim, Qt::Key_1);
            QTest::keyClick(s.toreheim->view(), Qt::Key_2);
            QTest::keyClick(s.toreheim->view(), Qt::Key_Return);
            QCOMPARE(s.toreheim->currentText(), QStringLiteral(" 12"));
            QCOMPARE(s.focusWidget(), s.toregast);

            // Space opens the list as Down does. The away goals are the last list of the row, so
            // the focus stays there after the choice.
            QTest::keyClick(s.toregast, Qt::Key_Space);
            QTest::keyClick(s.toregast->view(), Qt::Key_Home);
            QTest::keyClick(s.toregast->view(), Qt::Key_Return);
            QCOMPARE(s.toregast->currentIndex(), 0);
            QCOMPARE(s.focusWidget(), s.toregast); // stays

            // The mouse wheel over a closed list changes nothing.
            QWheelEvent wheel(QPointF(5, 5), s.toregast->mapToGlobal(QPointF(5, 5)), {},
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            // The event is one notch downwards, which would step a plain combo box from row 0 to
            // row 1.
            QApplication::sendEvent(s.toregast, &wheel);
            QCOMPARE(s.toregast->currentIndex(), 0);

            // Alt+K is O&K (an access key clicks at once). The
            // offscreen platform leaves a closed list's popup the active
            // window; a desktop gives the activation back to the dialogue.
            s.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&s));
            QTest::keyClick(&s, Qt::Key_K, Qt::AltModifier);
            // Retries while events are processed, since the click may arrive after the key event
            // returns. The result is 12:0: Mönchengladbach goes from 1 to 2 wins and from 5 to 17
            // goals, Aachen from 1 to 2 defeats.
            QTRY_COMPARE(Clubs[1].Won, std::int16_t(2));
            QCOMPARE(Clubs[1].GoalsFor, std::int16_t(17));
            QCOMPARE(Clubs[0].Lost, std::int16_t(2));
            QCOMPARE(s.focusWidget(), s.heimmannschaft);

            // Alt+S saves and closes.
            QTest::keyClick(&s, Qt::Key_S, Qt::AltModifier);
            QTRY_VERIFY(!s.isVisible());
        });
        // \xF6 is ö in Windows-1252. The last two numbers are the points: 3+2 = 5 on the plus side
        // and an unchanged 9 on the minus side.
        QVERIFY(
            WorkDir::read(kLeague).contains("\"Borussia M\xF6nchengladbach\",2,1,4,17,12,5,9\r\n"));
    }

    void mouseOnly() {
        openSpieltag([&](Spieltag& s) {
            chooseByMouse(s.heimmannschaft, 0);
            QCOMPARE(s.focusWidget(), s.gastmannschaft);
            chooseByMouse(s.gastmannschaft, 2);
            chooseByMouse(s.toreheim, 1);
            chooseByMouse(s.toregast, 1);
            QTest::mouseClick(s.SSCommand1, Qt::LeftButton);
            // The 1:1 raises the drawn games of both clubs by one, from 2 to 3 for Aachen and from
            // 0 to 1 for Köln.
            QCOMPARE(Clubs[0].Drawn, std::int16_t(3));
            QCOMPARE(Clubs[2].Drawn, std::int16_t(1));
        });
        QCOMPARE(WorkDir::read(kPairings), pairingLine("Alemannia Aachen", "1. FC Köln", 1, 1));
    }

    void secondOkCountsOnceAndWritesTwice() {
        openSpieltag([&](Spieltag& s) {
            pairing(s, 0, 1, 2, 0);
            // The flag is down after the first O&K, so this press writes the line to the pairing
            // list again but leaves both clubs alone.
            s.SSCommand1->click();
            QCOMPARE(Clubs[0], plus(threeClubs()[0], 2, 0, 1, 0, 0));
            QCOMPARE(Clubs[1], plus(threeClubs()[1], 0, 2, 0, 0, 1));
            // Choosing the same home club again books once more.
            choose(s.heimmannschaft, 0);
            QVERIFY(s.bookingFlag());
            s.SSCommand1->click();
            // 3 wins at the start plus two bookings. The repeated O&K in between is not among
            // them.
            QCOMPARE(Clubs[0].Won, std::int16_t(5));
        });
        const QByteArray line = pairingLine("Alemannia Aachen", "Borussia Mönchengladbach", 2, 0);
        // Three presses give three equal lines although just two of them were booked.
        QCOMPARE(WorkDir::read(kPairings), line + line + line);
        // Left without saving: the league file is as before.
        QCOMPARE(WorkDir::read(kLeague), leagueFileBytes("1. Bundesliga", threeClubs()));
    }

    void sameClubIsRefused() {
        openSpieltag([&](Spieltag& s) {
            pairing(s, 0, 1, 2, 1);
            // The home list has no check of its own.
            choose(s.heimmannschaft, 1);
            // Home and away now show the same club, but the check waits until goals, an away club
            // or O&K follow.
            QCOMPARE(os->dialogsRun.count(QStringLiteral("STOP")), 0);
            // A goal count chosen now is refused, and the list shows again the
            // one in force.
            expectStop();
            choose(s.toreheim, 5);
            QCOMPARE(s.focusWidget(), s.heimmannschaft);
            // The refused 5 must not stay on show: the list returns to the 2 of the pairing
            // before, which is still the number O&K would book.
            QCOMPARE(s.toreheim->currentIndex(), 2);
            // So is O&K.
            expectStop();
            s.SSCommand1->click();
            // Still the first booking alone, a 1:2 defeat, so the refused O&K has booked nothing.
            QCOMPARE(Clubs[1], plus(threeClubs()[1], 1, 2, 0, 0, 1));
            // And an away club equal to the home club.
            expectStop();
            choose(s.gastmannschaft, 1);
            QCOMPARE(s.focusWidget(), s.heimmannschaft);
            QCOMPARE(s.gastmannschaft->currentIndex(), 1);
            // A different away club ends the conflict. The choice is accepted and the focus moves
            // on to the home goals as usual.
            choose(s.gastmannschaft, 2);
            QCOMPARE(s.focusWidget(), s.toreheim);
            // The goals of the first pairing were not chosen again, so this books 2:1 for
            // Mönchengladbach against Köln.
            s.SSCommand1->click();
        });
        QCOMPARE(os->dialogsRun.count(QStringLiteral("STOP")), 3);
        // One defeat by 1:2 and one win by 2:1 add up to 3:3 goals.
        QCOMPARE(Clubs[1], plus(threeClubs()[1], 3, 3, 1, 0, 1));
        QCOMPARE(Clubs[2], plus(threeClubs()[2], 1, 2, 0, 0, 1));
        QCOMPARE(WorkDir::read(kPairings),
                 pairingLine("Alemannia Aachen", "Borussia Mönchengladbach", 2, 1) +
                     pairingLine("Borussia Mönchengladbach", "1. FC Köln", 2, 1));
    }

    // What O&K books is what the four lists show, whatever STOP refused on
    // the way. Steps: "h<i>", "a<i>", "g<i>" (home goals), "t<i>" (away
    // goals) choose through the real lists, a refused choice expecting STOP
    // when written with a "!" ("a!0"); "ok" presses O&K.
    void bookingEqualsScreen_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("booked"); // "home away h:a" as the lists show at the end
        // h1 makes both clubs slot 1, so 5 goals are refused and 2 stays. After a2 the clubs
        // differ again, and O&K books slots 1 and 2 with the old 2:1.
        QTest::newRow("refused home goals")
            << QStringLiteral("h0 a1 g2 t1 ok h1 g!5 a2 ok") << QStringLiteral("1 2 2:1");
        QTest::newRow("refused away goals")
            << QStringLiteral("h0 a1 g2 t1 ok h1 t!5 a2 ok") << QStringLiteral("1 2 2:1");
        // The refused away club falls back to slot 1, which differs from the home club in slot 2,
        // so the final O&K passes without another STOP.
        QTest::newRow("refused away club")
            << QStringLiteral("h0 a1 g3 t0 ok h2 a!2 ok") << QStringLiteral("2 1 3:0");
        // The same 5 that was refused is accepted once the away club has changed, so a refusal
        // must leave no block behind.
        QTest::newRow("changed club after STOP")
            << QStringLiteral("h0 a1 g2 t1 ok h1 g!5 a2 g5 ok") << QStringLiteral("1 2 5:1");
        QTest::newRow("refused goals, then both changed")
            << QStringLiteral("h2 a0 g1 t1 ok h0 g!4 t!4 a1 g4 t3 ok") << QStringLiteral("0 1 4:3");
    }
    void bookingEqualsScreen() {
        QFETCH(QString, steps);
        QFETCH(QString, booked);
        openSpieltag([&](Spieltag& s) {
            for (const QString& step : steps.split(QLatin1Char(' '))) {
                if (step == QLatin1String("ok")) {
                    s.SSCommand1->click();
                    continue;
                }
                // The mark is the second character, so the row number starts at position 2 with it
                // and at position 1 without: "a!2" gives 2 and "g5" gives 5.
                const bool refused = step.at(1) == QLatin1Char('!');
                const int row = step.mid(refused ? 2 : 1).toInt();
                // Letters other than h, a and g fall through to the away goals, so a mistyped step
                // would act on that list instead of failing.
                ChoiceList* list = step.at(0) == QLatin1Char('h')   ? s.heimmannschaft
                                   : step.at(0) == QLatin1Char('a') ? s.gastmannschaft
                                   : step.at(0) == QLatin1Char('g') ? s.toreheim
                                                                    : s.toregast;
                // Read before the choice because a refused one must restore exactly this row.
                const int before = list->currentIndex();
                if (refused)
                    expectStop();
                choose(list, row);
                if (refused)
                    QCOMPARE(list->currentIndex(), before);
            }
            // Three views of the last pairing are compared with one expected string: the lists on
            // the screen here, the dialogue's log next and the line in the file afterwards.
            const QString shown = QStringLiteral("%1 %2 %3:%4")
                                      .arg(s.heimmannschaft->currentIndex())
                                      .arg(s.gastmannschaft->currentIndex())
                                      .arg(s.toreheim->currentIndex())
                                      .arg(s.toregast->currentIndex());
            QCOMPARE(shown, booked);
            const BookedPairing& last = s.log().pairings.back();
            QCOMPARE(QStringLiteral("%1 %2 %3:%4")
                         .arg(last.home)
                         .arg(last.away)
                         .arg(last.homeGoals)
                         .arg(last.awayGoals),
                     booked);
        });
        QVERIFY(os->messages.isEmpty());
        // The last line of the pairing list is the pairing shown.
        const QStringList parts = booked.split(QLatin1Char(' '));
        const std::vector<ClubRecord> clubs = threeClubs();
        const QStringList goals = parts[2].split(QLatin1Char(':'));
        // "1 2 2:1" splits into two slots and the goals. endsWith is used because the line of the
        // first O&K stands before this one.
        QVERIFY(WorkDir::read(kPairings).endsWith(pairingLine(clubs[parts[0].toInt()].Name.c_str(),
                                                              clubs[parts[1].toInt()].Name.c_str(),
                                                              goals[0].toInt(), goals[1].toInt())));
    }

    // Keys typed into "Tore Heim" after the clubs are chosen: digits, "." a
    // pause longer than the list waits, "R" Return, "<" Backspace.
    void typedGoals_data() {
        // The columns inForce, home and away hold list rows, where -1 means nothing chosen.
        QTest::addColumn<int>("inForce"); // chosen in Tore Heim first; -1: none
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("home");
        QTest::addColumn<int>("away");
        QTest::addColumn<int>("beeps");
        // The goal lists end at 25, so no longer entry starts with 3 and the number is taken at
        // once. "1" and "2" have to wait for a second digit.
        QTest::newRow("3 at once") << -1 << "3" << 3 << -1 << 0;
        QTest::newRow("0 at once") << -1 << "0" << 0 << -1 << 0;
        QTest::newRow("12") << -1 << "12" << 12 << -1 << 0;
        QTest::newRow("25") << -1 << "25" << 25 << -1 << 0;
        // "2" waits for 20 to 25, and "6" then makes 26, which does not exist. The list beeps once
        // and returns to the 4 chosen before.
        QTest::newRow("26 refused") << 4 << "26" << 4 << -1 << 1;
        QTest::newRow("26 refused, nothing in force") << -1 << "26" << -1 << -1 << 1;
        // "3" is complete by itself and moves the focus, so the "0" already belongs to the away
        // goals and the result is 3:0.
        QTest::newRow("30 is 3, then 0") << -1 << "30" << 3 << 0 << 0;
        QTest::newRow("1 and Return") << -1 << "1R" << 1 << -1 << 0;
        // The pause settles "1" and moves the focus, so the "2" typed after it forms a number in
        // the away list rather than 12.
        QTest::newRow("slow 1 ... 2") << -1 << "1.2." << 1 << 2 << 0;
        // Backspace takes the waiting "2" away; without it the "5" would have made 25.
        QTest::newRow("2, Backspace, 5") << -1 << "2<5" << 5 << -1 << 0;
        // Return settles the home "2" and replaces the 7 in force. The second "2" waits in the
        // away list until the pause takes it.
        QTest::newRow("2 and 2 in both") << 7 << "2R2." << 2 << 2 << 0;
    }
    void typedGoals() {
        QFETCH(int, inForce);
        QFETCH(QString, keys);
        QFETCH(int, home);
        QFETCH(int, away);
        QFETCH(int, beeps);
        openSpieltag([&](Spieltag& s) {
            choose(s.heimmannschaft, 0);
            choose(s.gastmannschaft, 1);
            if (inForce >= 0)
                choose(s.toreheim, inForce);
            // Choosing the number in force, or the away club, has moved the focus, so it is set
            // explicitly before the keys start.
            s.toreheim->setFocus();
            for (const QChar key : keys) {
                // The wait exceeds the list's own pause by a margin, so a slow run does not send
                // the next key too early. The keys go to whichever widget has the focus, because a
                // finished number moves it.
                if (key == QLatin1Char('.'))
                    QTest::qWait(ChoiceList::NumberPauseMs + 300);
                else if (key == QLatin1Char('R'))
                    QTest::keyClick(s.focusWidget(), Qt::Key_Return);
                else if (key == QLatin1Char('<'))
                    QTest::keyClick(s.focusWidget(), Qt::Key_Backspace);
                else
                    QTest::keyClick(s.focusWidget(), key.toLatin1());
            }
            QVERIFY(!s.toreheim->view()->isVisible());
            QCOMPARE(s.toreheim->currentIndex(), home);
            QCOMPARE(s.toregast->currentIndex(), away);
            QCOMPARE(os->beeps, beeps);
            // A number chosen moves on to the away goals, as a choice does.
            QCOMPARE(s.focusWidget(), home == inForce ? static_cast<QWidget*>(s.toreheim)
                                                      : static_cast<QWidget*>(s.toregast));
            // What is shown is what counts: O&K books it.
            if (home >= 0 && away >= 0) {
                // Just the rows that fill both goal lists come here. The log must hold the numbers
                // the lists show.
                s.SSCommand1->click();
                QCOMPARE(s.log().pairings.size(), std::size_t(1));
                QCOMPARE(s.log().pairings[0].homeGoals, home);
                QCOMPARE(s.log().pairings[0].awayGoals, away);
            }
        });
    }

    void numberShowsAsItForms() {
        openSpieltag([&](Spieltag& s) {
            choose(s.heimmannschaft, 0);
            choose(s.gastmannschaft, 1);
            QTest::keyClick(s.toreheim, Qt::Key_1);
            // "1" may still become 10 to 19, so it is shown but not chosen, and the focus does not
            // move on.
            QVERIFY(s.toreheim->numberPending());
            QCOMPARE(s.toreheim->currentText(), QStringLiteral(" 1"));
            QCOMPARE(s.focusWidget(), s.toreheim);
            // O&K now would lack the home goals: "1" is not taken yet.
            QTest::keyClick(s.toreheim, Qt::Key_Escape);
            // Escape has to drop the waiting number first. Closing the dialogue as well would lose
            // the clubs already chosen.
            QVERIFY(s.isVisible());
            QCOMPARE(s.toreheim->currentIndex(), -1);
            // In the open list the digits work the same way.
            QTest::keyClick(s.toreheim, Qt::Key_F4);
            QVERIFY(s.toreheim->view()->isVisible());
            QTest::keyClick(s.toreheim->view(), Qt::Key_1);
            // The highlighted row follows the digits while the number is still open; "9" then
            // makes 19, which chooses the entry and closes the list.
            QCOMPARE(s.toreheim->view()->currentIndex().row(), 1);
            QTest::keyClick(s.toreheim->view(), Qt::Key_9);
            QVERIFY(!s.toreheim->view()->isVisible());
            QCOMPARE(s.toreheim->currentIndex(), 19);
            QCOMPARE(s.focusWidget(), s.toregast);
        });
    }

    void returnOnACompletePairingBooks() {
        openSpieltag([&](Spieltag& s) {
            choose(s.heimmannschaft, 0);
            choose(s.gastmannschaft, 1);
            // "3" is complete at once, while the "1" sent to the away list next could still become
            // 10 to 19.
            QTest::keyClick(s.toreheim, Qt::Key_3);
            // Return while the away goals still form takes them and books.
            QTest::keyClick(s.toregast, Qt::Key_1);
            QTest::keyClick(s.toregast, Qt::Key_Return);
            // One Return has done two things, taking the waiting "1" and pressing O&K, so there is
            // one pairing and not a second press to make.
            QCOMPARE(s.log().pairings.size(), std::size_t(1));
            QCOMPARE(Clubs[0], plus(threeClubs()[0], 3, 1, 1, 0, 0));
            QCOMPARE(s.focusWidget(), s.heimmannschaft);
            // Return on the chosen away goals books again once a home club is chosen.
            choose(s.heimmannschaft, 2);
            s.toregast->setFocus();
            // The goals 3:1 and the away club are still chosen and the new home club has armed the
            // flag, so Return books instead of opening the list.
            QTest::keyClick(s.toregast, Qt::Key_Return);
            QCOMPARE(s.log().pairings.size(), std::size_t(2));
            QCOMPARE(Clubs[2], plus(threeClubs()[2], 3, 1, 1, 0, 0));
            QVERIFY(!s.toregast->view()->isVisible());
        });
        QCOMPARE(WorkDir::read(kPairings),
                 pairingLine("Alemannia Aachen", "Borussia Mönchengladbach", 3, 1) +
                     pairingLine("1. FC Köln", "Borussia Mönchengladbach", 3, 1));
    }

    // A list is as large as Qt's combo box makes itself from a character
    // count, whatever its entries and font, and makes its drop-down window
    // only when it is first used, with uniform rows.
    void listSizedByItsCharacterCount_data() {
        QTest::addColumn<int>("characters");
        QTest::addColumn<double>("points");
        QTest::addColumn<QStringList>("entries");
        // 0.0 points means the default font is kept; the body sets a font for values above zero
        // alone.
        QTest::newRow("goals") << 3 << 0.0
                               << QStringList{QStringLiteral(" 0"), QStringLiteral(" 25")};
        QTest::newRow("clubs") << 24 << 0.0
                               << QStringList{QString::fromUtf8("Borussia Mönchengladbach"),
                                              QString::fromUtf8("1. FC Köln")};
        // The width must follow the count of 3 and not the much longer entry, as the policy chosen
        // for the reference box demands.
        QTest::newRow("an entry longer than the count")
            << 3 << 0.0 << QStringList{QString::fromUtf8("Borussia Mönchengladbach")};
        QTest::newRow("no entries") << 24 << 0.0 << QStringList{};
        QTest::newRow("bold 12 pt")
            << 24 << 12.0 << QStringList{QStringLiteral("Alemannia Aachen")};
        QTest::newRow("bold 12 pt, three characters")
            << 3 << 12.0 << QStringList{QStringLiteral(" 7")};
    }
    void listSizedByItsCharacterCount() {
        QFETCH(int, characters);
        QFETCH(double, points);
        QFETCH(QStringList, entries);
        QWidget parent;
        if (points > 0) {
            QFont f = parent.font();
            f.setPointSizeF(points);
            f.setBold(true);
            parent.setFont(f);
        }
        auto* list = new ChoiceList("list", characters, &parent);
        list->setNames(entries);
        // The reference is a plain combo box with the same entries and parent, so font and style
        // are equal and a difference can come from ChoiceList alone.
        auto* qt = new QComboBox(&parent);
        qt->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        qt->setMinimumContentsLength(characters);
        qt->addItems(entries);
        // Gives both boxes their final font and style first; sizes asked for earlier could be
        // those of an unpolished widget.
        parent.ensurePolished();
        QCOMPARE(list->sizeHint(), qt->sizeHint());
        QCOMPARE(list->minimumSizeHint(), qt->minimumSizeHint());
        // Has to come before the call to view(), since that call creates the drop-down list whose
        // absence is checked here.
        QVERIFY(list->findChildren<QAbstractItemView*>().isEmpty());
        auto* view = qobject_cast<QListView*>(list->view());
        QVERIFY(view);
        QVERIFY(view->uniformItemSizes());
        // Asked again because the list now exists, and creating it must not change the size.
        QCOMPARE(list->sizeHint(), qt->sizeHint());
    }

    // A text panel gives the sizes and heights a plain label of the same
    // settings gives, also after its text, font or margin changed once it
    // had been measured (its measurements are kept for the run).
    void textPanelMeasuresAsALabel_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("change");
        const QString note = QString::fromUtf8(
            "Bitte die jeweilige Spielpaarung und das Spielergebnis einstellen und mit ´OK´ "
            "bestätigen.");
        // With an empty change the second comparison repeats the first, so the panel answers from
        // the measurements it has kept.
        QTest::newRow("short") << QStringLiteral("Gespeichert") << QString();
        QTest::newRow("wrapped note") << note << QString();
        QTest::newRow("text changed") << note << QStringLiteral("text");
        QTest::newRow("font changed") << note << QStringLiteral("font");
        QTest::newRow("margin changed") << note << QStringLiteral("margin");
        QTest::newRow("empty") << QString() << QStringLiteral("text");
    }
    void textPanelMeasuresAsALabel() {
        QFETCH(QString, text);
        QFETCH(QString, change);
        QWidget parent;
        QLabel* panel = MakeTextPanel("SSPanel2", text, &parent);
        auto* plain = new QLabel(text, &parent);
        // The settings are copied from the panel rather than written out, so the comparison holds
        // whatever the panel's frame, margin and alignment are.
        plain->setFrameStyle(panel->frameStyle());
        plain->setLineWidth(panel->lineWidth());
        plain->setWordWrap(panel->wordWrap());
        plain->setAlignment(panel->alignment());
        plain->setMargin(panel->margin());
        parent.ensurePolished();
        const auto same = [&] {
            QCOMPARE(panel->sizeHint(), plain->sizeHint());
            QCOMPARE(panel->minimumSizeHint(), plain->minimumSizeHint());
            // The widths run from 0 through narrow ones that force many lines to one wide enough
            // for few, because the height of wrapped text depends on the width.
            for (const int width : {0, 40, 120, 300, 800})
                QCOMPARE(panel->heightForWidth(width), plain->heightForWidth(width));
        };
        // This first round makes the panel measure itself. Without it, the changes below would
        // meet no kept values that could be out of date.
        same();
        // Both labels get the same change, so the plain one again shows what a fresh measurement
        // gives.
        for (QLabel* l : {panel, plain}) {
            if (change == QLatin1String("text"))
                l->setText(QString::fromUtf8("Wenn die Neueingaben gespeichert werden sollen, "
                                             "bitte rechten Button drücken."));
            else if (change == QLatin1String("font"))
                l->setFont(boldFont(l->font(), 12));
            else if (change == QLatin1String("margin"))
                l->setMargin(20);
        }
        same();
    }

    void clubSearchAcrossBlanks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        // "bor" alone fits two clubs; the piece after the blank has to decide for the second word.
        // The next row takes the other one.
        QTest::newRow("bor m") << "bor m" << QString::fromUtf8("Borussia Mönchengladbach");
        QTest::newRow("bor d") << "bor d" << QStringLiteral("Borussia Dortmund");
        // The full stop of "1." may be left out, so the pieces are compared without regard to it.
        QTest::newRow("1 fc k") << "1 fc k" << QString::fromUtf8("1. FC Köln");
        QTest::newRow("1. FC N") << "1. FC N" << QString::fromUtf8("1. FC Nürnberg");
        QTest::newRow("fc st") << "fc st" << QStringLiteral("FC St. Pauli");
        // FC Schalke 04 and FC St. Pauli both fit, and the one further up in the list wins.
        QTest::newRow("fc s first") << "fc s" << QStringLiteral("FC Schalke 04");
        QTest::newRow("a word further on") << "pauli" << QStringLiteral("FC St. Pauli");
        QTest::newRow("umlaut typed plain") << "koln" << QString::fromUtf8("1. FC Köln");
        QTest::newRow("without umlaut") << "mo" << QString::fromUtf8("Borussia Mönchengladbach");
        QTest::newRow("start before later word") << "b" << QStringLiteral("Borussia Dortmund");
        // The hyphen separates words as a blank does, so "w" finds the second half of the name.
        QTest::newRow("hyphen") << "rot w" << QString::fromUtf8("Rot-Weiß Essen");
    }
    void clubSearchAcrossBlanks() {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        std::vector<ClubRecord> clubs;
        for (const char* name :
             {"1. FC Köln", "Borussia Dortmund", "1. FC Nürnberg", "FC Schalke 04",
              "Borussia Mönchengladbach", "FC St. Pauli", "Rot-Weiß Essen"})
            clubs.push_back(clubWith(name, 0, 0, 0, 0, 0));
        // Replaces the three clubs written by init. This must happen before the opening, which is
        // when the lists are filled.
        WorkDir::write(kLeague, leagueFileBytes("1. Bundesliga", clubs));
        openSpieltag([&](Spieltag& s) {
            // The first character goes to the closed list and opens it; the rest goes to the view,
            // so the search must carry on from the piece already typed.
            QTest::keyClicks(s.heimmannschaft, typed.left(1));
            QVERIFY(s.heimmannschaft->view()->isVisible());
            QTest::keyClicks(s.heimmannschaft->view(), typed.mid(1));
            QTest::keyClick(s.heimmannschaft->view(), Qt::Key_Return);
            QCOMPARE(s.heimmannschaft->currentText(), found);
            QCOMPARE(s.focusWidget(), s.gastmannschaft);
        });
    }

    void undoTakesTheLastPairingBack() {
        QByteArray afterFirst;
        openSpieltag([&](Spieltag& s) {
            QCOMPARE(s.windowTitle(), QString::fromUtf8("Spieltag eingeben – 1. Bundesliga"));
            QCOMPARE(s.heading->text(), QStringLiteral("Spieltag eingeben"));
            QCOMPARE(s.SSCommand4->text(), QString::fromUtf8("Letzte Paarung &zurücknehmen"));
            QVERIFY(!s.SSCommand4->isEnabled());
            QCOMPARE(s.SSFrame5->title(), QStringLiteral("Gebuchte Paarungen: 0"));
            pairing(s, 0, 1, 2, 1);
            // Taken between the two pairings, as are the records below, so undoing the second
            // pairing can be compared with the exact state before it.
            afterFirst = WorkDir::read(kPairings);
            std::vector<ClubRecord> first(Clubs.begin(), Clubs.begin() + 3);
            // Aachen, slot 0, has already played in the first pairing, which causes the warning in
            // the second list entry.
            pairing(s, 2, 0, 4, 4);
            QCOMPARE(s.Liste1->count(), 2);
            QCOMPARE(s.SSFrame5->title(), QStringLiteral("Gebuchte Paarungen: 2"));
            QCOMPARE(s.Liste1->item(0)->text(),
                     QString::fromUtf8("Alemannia Aachen – Borussia Mönchengladbach  2:1"));
            // Aachen plays a second time in this opening: flagged, not refused.
            QVERIFY2(s.Liste1->item(1)->text().contains(
                         QString::fromUtf8("Achtung: Alemannia Aachen schon in dieser Eingabe")),
                     qPrintable(s.Liste1->item(1)->text()));

            // Ctrl+Z: the counters of both clubs and the line, byte for byte.
            s.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&s));
            // Sent to whichever control has the focus, so the shortcut has to work from there and
            // not just from the button.
            QTest::keyClick(s.focusWidget(), Qt::Key_Z, Qt::ControlModifier);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(Clubs[i], first[i]);
            QCOMPARE(WorkDir::read(kPairings), afterFirst);
            QCOMPARE(s.Liste1->count(), 1);
            QCOMPARE(s.SSFrame5->title(), QStringLiteral("Gebuchte Paarungen: 1"));
            // The pairing is back in the lists, ready for the right goals.
            QCOMPARE(s.heimmannschaft->currentIndex(), 2);
            QCOMPARE(s.gastmannschaft->currentIndex(), 0);
            QCOMPARE(s.toreheim->currentIndex(), 4);
            QCOMPARE(s.toregast->currentIndex(), 4);
            QCOMPARE(s.focusWidget(), s.toreheim);
            // The flag is armed again, so O&K books the corrected pairing without the home club
            // being chosen anew.
            QVERIFY(s.bookingFlag());

            // The button takes the first one back as well: nothing is left.
            s.SSCommand4->click();
            for (int i = 0; i < 3; ++i)
                QCOMPARE(Clubs[i], threeClubs()[i]);
            // Taking back the last line removes the file altogether instead of leaving an empty
            // one.
            QVERIFY(!QFile::exists(kPairings));
            QVERIFY(!s.SSCommand4->isEnabled());
            QTest::keyClick(s.focusWidget(), Qt::Key_Z, Qt::ControlModifier);
            // The shortcut still arrives with nothing to undo and answers with a beep, while the
            // button is simply off.
            QCOMPARE(os->beeps, 1);

            // Entered again from the keyboard: goals and Return.
            QTest::keyClick(s.toreheim, Qt::Key_3);
            // The clubs of the first pairing came back with the undo, so the goals are enough. "3"
            // and "0" are complete at once and Return books 3:0.
            QTest::keyClick(s.toregast, Qt::Key_0);
            QTest::keyClick(s.toregast, Qt::Key_Return);
            QCOMPARE(s.log().pairings.size(), std::size_t(1));
            s.SSCommand3->click();
        });
        // The file was deleted and begun again, so it holds the new line alone.
        QCOMPARE(WorkDir::read(kPairings),
                 pairingLine("Alemannia Aachen", "Borussia Mönchengladbach", 3, 0));
        QCOMPARE(WorkDir::read(kLeague),
                 leagueFileBytes("1. Bundesliga",
                                 {plus(threeClubs()[0], 3, 0, 1, 0, 0),
                                  plus(threeClubs()[1], 0, 3, 0, 0, 1), threeClubs()[2]}));
    }

    void undoOfARepeatedOkKeepsTheBooking() {
        openSpieltag([&](Spieltag& s) {
            pairing(s, 0, 1, 2, 1);
            s.SSCommand1->click(); // the line again, no booking
            QVERIFY(s.Liste1->item(1)->text().contains(QStringLiteral("nicht gebucht")));
            // The heading counts bookings, not lines: the list has two entries here, but one of
            // them changed no club.
            QCOMPARE(s.SSFrame5->title(), QStringLiteral("Gebuchte Paarungen: 1"));
            // Takes back the newest line, the one without a booking. The figures must stay, since
            // the pairing that produced them is still there.
            s.SSCommand4->click();
            QCOMPARE(Clubs[0], plus(threeClubs()[0], 2, 1, 1, 0, 0));
            // Undo arms the flag after a real booking, but not here. Otherwise the O&K that
            // follows would count the same result twice.
            QVERIFY(!s.bookingFlag());
            s.SSCommand1->click();
            QCOMPARE(Clubs[0], plus(threeClubs()[0], 2, 1, 1, 0, 0));
        });
        const QByteArray line = pairingLine("Alemannia Aachen", "Borussia Mönchengladbach", 2, 1);
        // The first line and the one written by the last O&K; the repeated line in between was
        // taken back.
        QCOMPARE(WorkDir::read(kPairings), line + line);
    }

    void undoRefusedWhenTheListWasChanged() {
        openSpieltag([&](Spieltag& s) {
            pairing(s, 0, 1, 2, 1);
            // The end of the file is no longer the line the dialogue wrote, so there is nothing it
            // could remove without touching foreign text.
            WorkDir::write(kPairings, "von Hand\r\n");
            s.SSCommand4->click();
            QCOMPARE(os->messages.size(), 1);
            QVERIFY(os->messages[0].text.contains(QString::fromUtf8("„ligaeins.par“")));
            // Nothing changed: the booking stays.
            QCOMPARE(Clubs[0], plus(threeClubs()[0], 2, 1, 1, 0, 0));
            // The entry stays as well, so the list, the figures and the heading keep agreeing
            // after the refusal.
            QCOMPARE(s.Liste1->count(), 1);
        });
        QCOMPARE(WorkDir::read(kPairings), QByteArray("von Hand\r\n"));
    }

    // Escape or the close box with bookings not saved.
    void lossQuestion_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<int>("answer"); // 0 save, 1 discard, 2 back
        // Two ways of closing times three answers give six rows, which must behave alike for the
        // same answer.
        for (const bool closeBox : {false, true})
            for (int answer = 0; answer < 3; ++answer)
                QTest::addRow("%s, %s", closeBox ? "close box" : "Escape",
                              answer == 0   ? "save"
                              : answer == 1 ? "discard"
                                            : "back")
                    << closeBox << answer;
    }
    void lossQuestion() {
        QFETCH(bool, closeBox);
        QFETCH(int, answer);
        SetStatus(QStringLiteral("Spieltag eingeben"));
        const ClubRecord home = plus(threeClubs()[0], 1, 0, 1, 0, 0);
        const ClubRecord away = plus(threeClubs()[1], 0, 1, 0, 0, 1);
        openSpieltag([&](Spieltag& s) {
            pairing(s, 0, 1, 1, 0);
            // Set before closing, because the question is answered while the close is still in
            // progress.
            os->choiceAnswers = {answer};
            if (closeBox)
                s.close();
            else
                QTest::keyClick(s.heimmannschaft, Qt::Key_Escape);
            QCOMPARE(os->choices.size(), 1);
            QCOMPARE(os->choices[0].title, QString::fromUtf8("Spieltag eingeben – 1. Bundesliga"));
            QVERIFY(os->choices[0].text.startsWith(
                QStringLiteral("Die eingegebene Spielpaarung ist noch nicht gespeichert.")));
            QCOMPARE(os->choiceCaptions[0],
                     QStringList({QStringLiteral("&Speichern"), QStringLiteral("&Verwerfen"),
                                  QString::fromUtf8("&Zurück")}));
            QCOMPARE(s.isVisible(), answer == 2);
            if (answer == 2) {
                // Back in the dialogue with the booking in place; one more
                // pairing, then saved.
                QCOMPARE(StatusText(), QStringLiteral("Spieltag eingeben"));
                QCOMPARE(Clubs[0], home);
                // After going back, the booking must still be complete enough to be saved by the
                // normal button.
                s.SSCommand3->click();
            }
        });
        // Saving or discarding has been answered in the question itself, so the preview question
        // must not follow.
        QVERIFY(!os->dialogsRun.contains(QStringLiteral("VORSCHAU")));
        QCOMPARE(StatusText(), ReadyText);
        const QByteArray saved = leagueFileBytes("1. Bundesliga", {home, away, threeClubs()[2]});
        // Answer 0 saves at once and answer 2 saves through the button, so the file differs from
        // the saved state for answer 1 alone.
        QCOMPARE(WorkDir::read(kLeague) == saved, answer != 1);
        if (answer == 1)
            QCOMPARE(WorkDir::read(kLeague), leagueFileBytes("1. Bundesliga", threeClubs()));
    }

    void nothingToLoseClosesWithoutAQuestion() {
        openSpieltag([&](Spieltag& s) {
            QTest::keyClick(s.heimmannschaft, Qt::Key_Escape);
            QVERIFY(!s.isVisible());
        });
        // Booked and taken back: nothing to lose either.
        openSpieltag([&](Spieltag& s) {
            pairing(s, 0, 1, 1, 0);
            // Undo returns the dialogue to a state without bookings, so closing counts as nothing
            // to lose, although O&K was pressed.
            s.SSCommand4->click();
            s.close();
            QVERIFY(!s.isVisible());
        });
        QVERIFY(os->choices.isEmpty());
        QCOMPARE(StatusText(), ReadyText);
    }

    void previewQuestionSaysResultsAreNotKept() {
        openSpieltag([&](Spieltag& s) {
            pairing(s, 0, 1, 1, 0);
            pairing(s, 2, 1, 1, 0);
            // Registered just before the click that opens it. The text has to name 2 results, one
            // for each pairing booked above.
            os->expectDialog(QStringLiteral("VORSCHAU"), [](QDialog& d) {
                auto& v = static_cast<Vorschau&>(d);
                QCOMPARE(v.SSPanel1->text(),
                         QStringLiteral("Wollen Sie die Vorschautabelle sehen?"));
                QCOMPARE(v.SSPanel2->text(),
                         QStringLiteral("Die 2 neuen Ergebnisse werden nicht gespeichert."));
                QVERIFY(v.SSPanel2->isVisibleTo(&v));
                click(&d, "SSCommand2");
            });
            s.SSCommand2->click();
        });
        // This button already says that nothing is saved, so the question about losing the entries
        // must not come on top.
        QVERIFY(os->choices.isEmpty());
        QCOMPARE(WorkDir::read(kLeague), leagueFileBytes("1. Bundesliga", threeClubs()));
    }

    void stopAndPreviewAreCentred() {
        openSpieltag([&](Spieltag& s) {
            expectCentredStopAndPreview();
            // Moves the focus away from the home list first; otherwise its return there after STOP
            // would prove nothing.
            s.toregast->setFocus();
            s.SSCommand1->click(); // both lists empty: the same club
            QCOMPARE(s.focusWidget(), s.heimmannschaft);
            // Nothing was booked, yet this button still asks about the preview before it closes.
            s.SSCommand2->click();
            QVERIFY(!s.isVisible());
        });
        QCOMPARE(StatusText(), ReadyText);
    }
    void emptyLeagueWarnsOnOk() {
        WorkDir::write(kLeague, leagueFileBytes("Leer", {}));
        openSpieltag([&](Spieltag& s) {
            expectStop();
            QCOMPARE(s.heimmannschaft->count(), 0);
            QTest::keyClick(s.heimmannschaft, Qt::Key_Down); // nothing to open
            QCOMPARE(s.heimmannschaft->currentIndex(), -1);
            // With no clubs both lists stay at -1, which counts as the same club, so STOP appears
            // instead of the hint about missing choices.
            s.SSCommand1->click();
        });
        QVERIFY(!QFile::exists(kPairings));
    }

    void incompletePairingGivesAHint() {
        openSpieltag([&](Spieltag& s) {
            choose(s.heimmannschaft, 0);
            choose(s.gastmannschaft, 2);
            // The clubs differ, so STOP does not apply. The hint names the two missing lists in
            // the order of the row and puts the focus on the first.
            s.SSCommand1->click();
            QCOMPARE(os->messages.size(), 1);
            QCOMPARE(os->messages[0].text,
                     QString::fromUtf8("Die Spielpaarung ist noch nicht vollständig. Bitte "
                                       "noch auswählen: Tore Heim, Tore Gast."));
            QCOMPARE(s.focusWidget(), s.toreheim);
            // Still armed after the refusal, so adding the goals and pressing O&K again is enough.
            QVERIFY(s.bookingFlag());

            // Away club only: the home list is the one missing.
            choose(s.toreheim, 1);
            choose(s.toregast, 0);
            s.SSCommand1->click();
            QCOMPARE(Clubs[0].Won, std::int16_t(4));
        });
        QCOMPARE(Clubs[1], threeClubs()[1]);
        QCOMPARE(Clubs[2], plus(threeClubs()[2], 0, 1, 0, 0, 1));
        // One line alone: the incomplete O&K wrote nothing to the pairing list either.
        QCOMPARE(WorkDir::read(kPairings), pairingLine("Alemannia Aachen", "1. FC Köln", 1, 0));
    }

    void nothingChosenSinceOpeningIsNeverBooked() {
        // An earlier opening chose clubs and goals; they do not carry over.
        openSpieltag([&](Spieltag& s) { pairing(s, 0, 1, 3, 0); });
        // Clears what the first opening left in the global store. LeagueFile is set again
        // afterwards, so the second opening has its league.
        ResetStore();
        LeagueFile = kLeague.toStdString();
        openSpieltag([&](Spieltag& s) {
            choose(s.gastmannschaft, 1);
            s.SSCommand1->click();
            QCOMPARE(os->messages.size(), 1);
            // The away club was chosen and is not named; the other three lists must be reported
            // although the first opening had filled them.
            QVERIFY(os->messages[0].text.endsWith(
                QStringLiteral("auswählen: Heimmannschaft, Tore Heim, Tore Gast.")));
            QCOMPARE(s.focusWidget(), s.heimmannschaft);
        });
        for (int i = 0; i < 3; ++i)
            QCOMPARE(Clubs[i], threeClubs()[i]);
        // The line from the first opening was deleted by the second, and the refused O&K has not
        // written a new one.
        QVERIFY(!QFile::exists(kPairings));
    }

    void goalsOfTenAndMoreKeepTheLastDigit() {
        os->questionAnswers = {true}; // 25:25 is asked about
        openSpieltag([&](Spieltag& s) {
            pairing(s, 1, 2, 12, 3);
            pairing(s, 2, 0, 4, 10);
            pairing(s, 0, 1, 25, 25);
        });
        // 12:3 and 4:10 stay within twelve goals, so the single question belongs to 25:25.
        QCOMPARE(os->questions.size(), 1);
        const QList<QByteArray> lines = WorkDir::read(kPairings).split('\n');
        // Three lines with a line end split into four parts, the last one empty, which the next
        // check confirms.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[3], QByteArray());
        const QByteArray digits[3][2] = {{"12", "3"}, {"4", "10"}, {"25", "25"}};
        for (int i = 0; i < 3; ++i) {
            const QByteArray& line = lines[i];
            QCOMPARE(line.size(), 60); // 59 columns and the CR
            QVERIFY(line.endsWith('\r'));
            // The home goals end at offset 51 whatever their length. For "12" this takes four
            // bytes from 49, " 12 "; for "4" three bytes from 50, " 4 ". The blanks on both sides
            // show that no digit was cut off.
            QCOMPARE(line.mid(52 - digits[i][0].size() - 1, digits[i][0].size() + 2),
                     " " + digits[i][0] + " ");
            QCOMPARE(line.at(53), ':');
            // The same for the away goals, which end at offset 57: "10" is read from 55 and "3"
            // from 56.
            QCOMPARE(line.mid(58 - digits[i][1].size() - 1, digits[i][1].size() + 2),
                     " " + digits[i][1] + " ");
        }
        // Names from column 1 and 26, in Windows-1252.
        QVERIFY(lines[0].startsWith("Borussia M\xF6nchengladbach 1. FC K\xF6ln "));
        // Column 26 is offset 25. The longest name here, Borussia Mönchengladbach, has 24 letters,
        // so a blank still separates the two names.
        QCOMPARE(lines[1].mid(25, 16), QByteArray("Alemannia Aachen"));
    }

    void openingDeletesTheOldPairingList() {
        WorkDir::write(kPairings, "alte Zeile\r\n");
        openSpieltag([&](Spieltag& s) {
            QVERIFY(!QFile::exists(kPairings));
            s.SSCommand3->click();
        });
        // A use that ended without saving leaves its lines for the user ...
        openSpieltag([&](Spieltag& s) {
            os->expectDialog(QStringLiteral("VORSCHAU"),
                             [](QDialog& d) { click(&d, "SSCommand2"); });
            pairing(s, 0, 1, 1, 0);
            // Booked but not saved: the league keeps its old figures while the pairing list keeps
            // its line.
            s.SSCommand2->click();
        });
        QCOMPARE(WorkDir::read(kPairings),
                 pairingLine("Alemannia Aachen", "Borussia Mönchengladbach", 1, 0));
        // ... until the next opening.
        openSpieltag([&](Spieltag& s) {
            pairing(s, 2, 1, 0, 0);
            s.SSCommand3->click();
        });
        // Compares the whole file, so a line left over from the use before would fail.
        QCOMPARE(WorkDir::read(kPairings),
                 pairingLine("1. FC Köln", "Borussia Mönchengladbach", 0, 0));
    }

    // The warm-up's copy of the dialogue, drawn unseen before the first
    // opening: it touches no file (the last use's pairing list stays for the
    // user), asks nothing, leaves no window behind and takes neither the
    // keyboard nor the focus from the window it is drawn in.
    void anUnseenCopyTouchesNothing_data() {
        QTest::addColumn<bool>("insideActiveWindow");
        QTest::newRow("inside the active main window") << true;
        QTest::newRow("without a window") << false;
    }
    void anUnseenCopyTouchesNothing() {
        QFETCH(bool, insideActiveWindow);
        WorkDir::write(kPairings, "alte Zeile\r\n");
        // Fills the store first, so the check on ClubCount at the end shows that drawing the copy
        // has not disturbed it.
        QVERIFY(LoadLeague(LeagueFile));
        const QByteArray league = WorkDir::read(kLeague);
        QWidget main;
        QLineEdit* edit = ShowActiveWithFocus(main);
        QVERIFY(edit);
        // The windows are counted before and after, so one left behind is noticed even if it is
        // hidden.
        const QWidgetList before = QApplication::topLevelWidgets();

        Spieltag::DrawUnseen(insideActiveWindow ? &main : nullptr);
        // Lets posted events run, so a change of focus or window that comes late is seen by the
        // checks below.
        QCoreApplication::processEvents();

        QCOMPARE(WorkDir::read(kPairings), QByteArray("alte Zeile\r\n"));
        QCOMPARE(WorkDir::read(kLeague), league);
        QVERIFY(os->messages.isEmpty());
        QCOMPARE(QApplication::topLevelWidgets().size(), before.size());
        // With a parent the copy could survive as a child of the window without being a top-level
        // window, so both are checked.
        QVERIFY(!main.findChild<Spieltag*>());
        QCOMPARE(QApplication::activeWindow(), &main);
        QVERIFY(edit->hasFocus());
        QCOMPARE(ClubCount, short(3));
        // The real opening still starts a fresh pairing list.
        openSpieltag([&](Spieltag&) { QVERIFY(!QFile::exists(kPairings)); });
    }

    void pairingListBesideAUserLeague() {
        LeagueFile = "anliga01.DAT";
        WorkDir::write(QStringLiteral("anliga01.DAT"), leagueFileBytes("Kreisliga", threeClubs()));
        openSpieltag([&](Spieltag& s) {
            // The extension is replaced and not appended, also when it is written in capitals.
            QCOMPARE(s.pairingFile(), std::string("anliga01.par"));
            pairing(s, 0, 2, 1, 0);
            s.SSCommand3->click();
        });
        QVERIFY(QFile::exists(QStringLiteral("anliga01.par")));
        QCOMPARE(WorkDir::read(kLeague), leagueFileBytes("1. Bundesliga", threeClubs()));
    }

    // "2", "0" typed quickly for 2:0 forms 20: more than 12 goals asks first.
    void manyGoalsAskFirst_data() {
        QTest::addColumn<int>("home");
        QTest::addColumn<int>("away");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("booked");
        // Twelve is the highest number booked without a question; one more on either side asks.
        QTest::newRow("12:0 is not asked") << 12 << 0 << QList<bool>{} << true;
        QTest::newRow("20:0 Ja") << 20 << 0 << QList<bool>{true} << true;
        QTest::newRow("20:0 Nein") << 20 << 0 << QList<bool>{false} << false;
        QTest::newRow("2:13 Nein") << 2 << 13 << QList<bool>{false} << false;
    }
    void manyGoalsAskFirst() {
        QFETCH(int, home);
        QFETCH(int, away);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, booked);
        // The list serves twice, as the scripted answers and, by its length, as the number of
        // questions expected.
        os->questionAnswers = answers;
        openSpieltag([&](Spieltag& s) {
            const int before = Clubs[1].GoalsFor;
            pairing(s, 1, 2, home, away);
            QCOMPARE(os->questions.size(), answers.size());
            if (!answers.isEmpty())
                QVERIFY(
                    os->questions[0].text.contains(QStringLiteral("%1:%2").arg(home).arg(away)));
            // "Nein" must leave no trace: no entry in the log and the goals as they were before.
            QCOMPARE(s.log().pairings.size(), std::size_t(booked ? 1 : 0));
            QCOMPARE(Clubs[1].GoalsFor, before + (booked ? home : 0));
            // After "Nein" the focus goes to the list with the large number: the home goals for
            // 20:0, the away goals for 2:13.
            if (!booked)
                QCOMPARE(s.focusWidget(), home > 12 ? static_cast<QWidget*>(s.toreheim)
                                                    : static_cast<QWidget*>(s.toregast));
        });
    }

    void counterOverflowIsRefused() {
        std::vector<ClubRecord> clubs = threeClubs();
        // 32760 + 8 = 32768 is one more than a signed 16-bit counter holds, while 7 goals reach
        // exactly 32767.
        clubs[1].GoalsFor = 32760;
        WorkDir::write(kLeague, leagueFileBytes("1. Bundesliga", clubs));
        openSpieltag([&](Spieltag& s) {
            pairing(s, 1, 0, 8, 0);
            QCOMPARE(os->messages.size(), 1);
            QCOMPARE(os->messages[0].title, QStringLiteral("Fehler"));
            QVERIFY(os->messages[0].text.contains(QString::fromUtf8("„Borussia Mönchengladbach“")));
            QVERIFY(os->messages[0].text.contains(QStringLiteral("32767")));
            // Neither club may change, although the figures of the other would have fitted. The
            // limit must be checked before the first counter is touched.
            QCOMPARE(Clubs[1], clubs[1]);
            QCOMPARE(Clubs[0], clubs[0]);
            QVERIFY(!QFile::exists(kPairings));
            // Seven goals still fit.
            choose(s.toreheim, 7);
            // The refusal has left the flag armed, so O&K books the corrected result without a new
            // choice of clubs.
            s.SSCommand1->click();
            QCOMPARE(Clubs[1].GoalsFor, std::int16_t(32767));
            s.SSCommand3->click();
        });
        QVERIFY(WorkDir::read(kLeague).contains(",32767,"));
    }

    void previewShowsTheUnsavedRankedTable() {
        MdiForm1 window;
        window.show();
        // Registered by hand instead of through openSpieltag, because here the menu of the main
        // window opens the dialogue.
        os->expectDialog(QStringLiteral("SPIELTAG"), [&](QDialog& d) {
            auto& s = static_cast<Spieltag&>(d);
            os->expectDialog(QStringLiteral("VORSCHAU"),
                             [](QDialog& d) { click(&d, "SSCommand1"); });
            QCOMPARE(StatusText(), QStringLiteral("Spieltag eingeben"));
            // Gladbach, last before, wins twice.
            pairing(s, 1, 2, 5, 0);
            // Together with the 5:0 before, this takes Mönchengladbach from 5 to 13 goals and from
            // 3:9 to 7:9 points.
            pairing(s, 1, 0, 3, 0);
            s.SSCommand2->click();
            QVERIFY(!s.isVisible());
        });
        trigger(&window, "erste");
        // Before: Köln 8:4 (+5), Aachen 8:4 (+4). Now: Aachen 8:6 (+1),
        // Köln 8:6 (0), Gladbach 7:9 with 13:12 goals.
        const QStringList lines = canvasLines(window.child());
        // One heading line and three clubs.
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[1].contains(QStringLiteral("|Alemannia Aachen|")), qPrintable(lines[1]));
        QVERIFY2(lines[2].contains(QStringLiteral("|1. FC Köln|")), qPrintable(lines[2]));
        QVERIFY2(lines[3].contains(QString::fromUtf8("|Borussia Mönchengladbach|")),
                 qPrintable(lines[3]));
        // The preview has sorted the records in memory: slot 2 is now Mönchengladbach, the last of
        // the table, and no longer Köln. Slot numbers from before cannot be used after it.
        QCOMPARE(Clubs[2].GoalsFor, std::int16_t(13));
        QCOMPARE(StatusText(), QStringLiteral("1. Bundesliga") + QString(32, QLatin1Char(' ')) +
                                   QStringLiteral("Stand: 12.5.1996"));
        QVERIFY(window.child()->SSCommand1->isVisibleTo(window.child()));
        QVERIFY(QFile::exists(QStringLiteral("ligaeins.txt")));
        // The league file still holds the table from before.
        QCOMPARE(WorkDir::read(kLeague), leagueFileBytes("1. Bundesliga", threeClubs()));
        // Counts line ends: the pairing list keeps both results although the league file does not.
        QCOMPARE(WorkDir::read(kPairings).count("\r\n"), 2);
    }

    void previewDeclinedOrClosedBoxLeavesTheWindowEmpty() {
        MdiForm1 window;
        window.show();
        // Both passes use the same main window, so the first must leave it as empty as it was for
        // the second.
        for (const bool escape : {false, true}) {
            os->expectDialog(QStringLiteral("SPIELTAG"), [&](QDialog& d) {
                auto& s = static_cast<Spieltag&>(d);
                pairing(s, 0, 1, 1, 0);
                s.SSCommand2->click();
                QVERIFY(!s.isVisible());
            });
            // Closing the question by other means is "&Nein".
            os->expectDialog(QStringLiteral("VORSCHAU"), [&](QDialog& d) {
                if (escape)
                    QTest::keyClick(&d, Qt::Key_Escape);
                else
                    click(&d, "SSCommand2");
            });
            // Opens SPIELTAG, whose closing button opens VORSCHAU. Both expectations are therefore
            // registered before this line.
            trigger(&window, "erste");
            QCOMPARE(StatusText(), ReadyText);
            QVERIFY(window.child()->canvas()->items().isEmpty());
            QVERIFY(!window.child()->SSCommand1->isVisibleTo(window.child()));
            QCOMPARE(WorkDir::read(kLeague), leagueFileBytes("1. Bundesliga", threeClubs()));
        }
    }

    void savedInSlotOrderFromTheChooser() {
        MdiForm1 window;
        window.show();
        // From the button of the main window the league chooser comes first, so two dialogues are
        // expected one after the other.
        os->expectDialog(QStringLiteral("LIGAMENU"), [](QDialog& d) { click(&d, "SSCommand1"); });
        os->expectDialog(QStringLiteral("SPIELTAG"), [&](QDialog& d) {
            auto& s = static_cast<Spieltag&>(d);
            pairing(s, 1, 0, 4, 0);
            s.SSCommand3->click();
        });
        click(&window, "SSCommand1");
        QCOMPARE(StatusText(), ReadyText);
        // Gladbach now leads, but the file keeps the order of creation.
        QCOMPARE(WorkDir::read(kLeague),
                 leagueFileBytes("1. Bundesliga",
                                 {plus(threeClubs()[0], 0, 4, 0, 0, 1),
                                  plus(threeClubs()[1], 4, 0, 1, 0, 0), threeClubs()[2]}));
    }

    void unreadableLeagueIsReported() {
        // Three clubs are announced, but one record follows and it breaks off after two numbers.
        WorkDir::write(kLeague, "3\r\n\"1. Bundesliga\"\r\n\"Nur einer\",1,2\r\n");
        SetStatus(QStringLiteral("Spieltag eingeben"));
        OpenSpieltag(); // no dialogue expected
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(QString::fromUtf8("„ligaeins.dat“")));
        QCOMPARE(StatusText(), ReadyText);
        // Proves that loading failed before a dialogue was shown, not that one opened and closed
        // again.
        QVERIFY(os->dialogsRun.isEmpty());
    }

    void pairingListThatCannotBeDeletedIsLeftAlone() {
        // A directory under the name of the pairing list can be neither deleted nor written as a
        // file, which provokes both failures without touching access rights.
        QVERIFY(QDir().mkdir(kPairings));
        openSpieltag([&](Spieltag& s) {
            // The message is already there when the body starts, so the user learns of it before
            // entering a result.
            QCOMPARE(os->messages.size(), 1);
            QVERIFY(os->messages[0].text.contains(QString::fromUtf8("„ligaeins.par“")));
            QVERIFY(os->messages[0].text.contains(QStringLiteral("nicht in die Paarungsliste")));
            pairing(s, 0, 1, 1, 0);
            QCOMPARE(Clubs[0].Won, std::int16_t(4));
            // The result still counts in the table; for the rest of this opening the list is left
            // out silently.
            QCOMPARE(os->messages.size(), 1); // no further message per pairing
            s.SSCommand3->click();
        });
        QVERIFY(QFileInfo(kPairings).isDir());
        QVERIFY(WorkDir::read(kLeague).contains("\"Alemannia Aachen\",4,2,1,11,6,10,4"));
    }

    void pairingListThatCannotBeWrittenKeepsTheBooking() {
        openSpieltag([&](Spieltag& s) {
            // Created after the opening, which has already dealt with the old list, so the failure
            // comes with the first line written.
            QVERIFY(QDir().mkdir(kPairings));
            pairing(s, 0, 1, 1, 0);
            QCOMPARE(os->messages.size(), 1);
            QVERIFY(os->messages[0].text.contains(QString::fromUtf8("„ligaeins.par“")));
            QVERIFY(os->messages[0].text.contains(QStringLiteral("in der Tabelle gebucht")));
            QCOMPARE(Clubs[0].Won, std::int16_t(4));
            // The booking stands although its line is missing. With the flag down, pressing O&K
            // again cannot count the result a second time.
            QVERIFY(!s.bookingFlag());
            s.SSCommand3->click();
        });
        QVERIFY(WorkDir::read(kLeague).contains("\"Alemannia Aachen\",4,2,1,11,6,10,4"));
    }

    void failedSaveKeepsTheDialogueAndTheFile() {
        // The new file cannot be put beside the old one.
        // A write error half-way: the new file cannot be completed.
        std::optional<fault::WriteLimit> limit;
        SetStatus(QStringLiteral("Spieltag eingeben"));
        openSpieltag([&](Spieltag& s) {
            pairing(s, 0, 1, 1, 0);
            // The limit starts after the pairing, so its line has been written normally and the
            // save is the step that fails.
            limit.emplace(32);
            s.SSCommand3->click();
            QVERIFY(s.isVisible());
            QCOMPARE(os->messages.size(), 1);
            // The results file is written first: it is the one that fails.
            QVERIFY(os->messages[0].text.contains(QString::fromUtf8("„ligaeins.erg“")));
            QVERIFY(os->messages[0].text.contains(QStringLiteral("noch nicht gespeichert")));
            // The ready text belongs to a finished dialogue; after a failed save the status must
            // still name the entry in progress.
            QCOMPARE(StatusText(), QStringLiteral("Spieltag eingeben"));
            QCOMPARE(WorkDir::read(kLeague), leagueFileBytes("1. Bundesliga", threeClubs()));
            // Once the way is free, saving again keeps the results.
            limit.reset();
            // Nothing is entered again: the booking has stayed in memory and the second attempt
            // writes it.
            s.SSCommand3->click();
            QVERIFY(!s.isVisible());
        });
        QVERIFY(WorkDir::read(kLeague).contains("\"Alemannia Aachen\",4,2,1,11,6,10,4"));
        QCOMPARE(StatusText(), ReadyText);
    }
};

// Supplies main with a QApplication for the widgets; the .moc include must follow the class
// because Q_OBJECT is used in a source file.
QTEST_MAIN(SpieltagTest)
#include "gui_entry_spieltag.moc"
