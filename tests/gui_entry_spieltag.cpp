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
#include "scripted_platform.h"
#include "shell/dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <functional>
#include <optional>

namespace {

const QString kLeague = QStringLiteral("ligaeins.dat");
const QString kPairings = QStringLiteral("ligaeins.par");

// Three clubs with figures of their own, umlauts included.
std::vector<ClubRecord> threeClubs() {
    return {clubWith("Alemannia Aachen", 3, 2, 1, 10, 6),
            clubWith("Borussia Mönchengladbach", 1, 1, 4, 5, 12),
            clubWith("1. FC Köln", 4, 0, 2, 14, 9)};
}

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

QByteArray pairingLine(const char* home, const char* away, int h, int a) {
    return QByteArray::fromStdString(*text1252::encode(PairingLine(home, away, h, a)));
}

} // namespace

Q_DECLARE_METATYPE(ClubRecord)

class SpieltagTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private:
    // Opens the dialogue the way the dispatch does and runs `body` in it; a
    // dialogue the body leaves open is closed without saving afterwards.
    void openSpieltag(const std::function<void(Spieltag&)>& body) {
        os->expectDialog(QStringLiteral("SPIELTAG"), [&](QDialog& d) {
            auto& s = static_cast<Spieltag&>(d);
            body(s);
            if (s.isVisible())
                s.done(QDialog::Rejected);
        });
        OpenSpieltag();
    }

    // One pairing through the lists and O&K.
    static void pairing(Spieltag& s, int home, int away, int h, int a) {
        choose(s.heimmannschaft, home);
        choose(s.gastmannschaft, away);
        choose(s.toreheim, h);
        choose(s.toregast, a);
        s.SSCommand1->click();
    }

    void expectStop() {
        os->expectDialog(QStringLiteral("STOP"), [](QDialog& d) {
            QCOMPARE(byName<QLabel>(&d, "SSPanel1")->text(),
                     QStringLiteral("Mannschaft kann nicht gegen sich selbst spielen!"));
            click(&d, "SSCommand1");
        });
    }

    void expectCentredStopAndPreview() {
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
            QVERIFY(x(s.heimmannschaft) < x(s.gastmannschaft));
            QVERIFY(x(s.gastmannschaft) < x(s.toreheim));
            QVERIFY(x(s.toreheim) < x(s.toregast));
            QVERIFY(x(s.toregast) < x(s.SSCommand1));
            QVERIFY(y(s.SSPanel2) > y(s.heimmannschaft));
            QVERIFY(y(s.SSCommand2) > y(s.SSPanel4));
            QVERIFY(x(s.SSCommand2) < x(s.SSCommand3));

            // Tab walks the given order, and wraps.
            QCOMPARE(s.focusWidget(), s.heimmannschaft);
            const QList<QWidget*> order = {s.gastmannschaft, s.toreheim,   s.toregast,
                                           s.SSCommand1,     s.SSCommand2, s.SSCommand3,
                                           s.heimmannschaft};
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
        QTest::newRow("home win 3:1") << 3 << 1 << plus(h, 3, 1, 1, 0, 0) << plus(a, 1, 3, 0, 0, 1);
        QTest::newRow("away win 0:2") << 0 << 2 << plus(h, 0, 2, 0, 0, 1) << plus(a, 2, 0, 1, 0, 0);
        QTest::newRow("draw 2:2") << 2 << 2 << plus(h, 2, 2, 0, 1, 0) << plus(a, 2, 2, 0, 1, 0);
        QTest::newRow("draw 0:0") << 0 << 0 << plus(h, 0, 0, 0, 1, 0) << plus(a, 0, 0, 0, 1, 0);
        QTest::newRow("draw 25:25")
            << 25 << 25 << plus(h, 25, 25, 0, 1, 0) << plus(a, 25, 25, 0, 1, 0);
    }
    void bookings() {
        QFETCH(int, h);
        QFETCH(int, a);
        QFETCH(ClubRecord, home);
        QFETCH(ClubRecord, away);
        openSpieltag([&](Spieltag& s) {
            pairing(s, 2, 0, h, a);
            QCOMPARE(Clubs[2], home);
            QCOMPARE(Clubs[0], away);
            QCOMPARE(Clubs[1], threeClubs()[1]);
            QVERIFY(!s.bookingFlag());
            QCOMPARE(s.focusWidget(), s.heimmannschaft);
            s.SSCommand3->click();
            QVERIFY(!s.isVisible());
        });
        QCOMPARE(WorkDir::read(kLeague),
                 leagueFileBytes("1. Bundesliga", {away, threeClubs()[1], home}));
        QCOMPARE(WorkDir::read(kPairings), pairingLine("1. FC Köln", "Alemannia Aachen", h, a));
        QCOMPARE(StatusText(), ReadyText);
    }

    void keyboardOnly() {
        openSpieltag([&](Spieltag& s) {
            s.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&s));
            // A closed list does not step on arrow keys: Down opens it.
            QTest::keyClick(s.heimmannschaft, Qt::Key_Down);
            QVERIFY(s.heimmannschaft->view()->isVisible());
            QCOMPARE(s.heimmannschaft->currentIndex(), -1);
            QTest::keyClick(s.heimmannschaft->view(), Qt::Key_Home);
            QTest::keyClick(s.heimmannschaft->view(), Qt::Key_Down);
            QTest::keyClick(s.heimmannschaft->view(), Qt::Key_Return);
            QCOMPARE(s.heimmannschaft->currentIndex(), 1);
            QVERIFY(s.bookingFlag());
            QCOMPARE(s.focusWidget(), s.gastmannschaft);

            // Typing opens the list at the entry that starts so.
            QTest::keyClick(s.gastmannschaft, Qt::Key_A);
            QVERIFY(s.gastmannschaft->view()->isVisible());
            QTest::keyClick(s.gastmannschaft->view(), Qt::Key_Return);
            QCOMPARE(s.gastmannschaft->currentText(), QStringLiteral("Alemannia Aachen"));
            QCOMPARE(s.focusWidget(), s.toreheim);

            QTest::keyClick(s.toreheim, Qt::Key_1);
            QTest::keyClick(s.toreheim->view(), Qt::Key_2);
            QTest::keyClick(s.toreheim->view(), Qt::Key_Return);
            QCOMPARE(s.toreheim->currentText(), QStringLiteral(" 12"));
            QCOMPARE(s.focusWidget(), s.toregast);

            QTest::keyClick(s.toregast, Qt::Key_Space);
            QTest::keyClick(s.toregast->view(), Qt::Key_Home);
            QTest::keyClick(s.toregast->view(), Qt::Key_Return);
            QCOMPARE(s.toregast->currentIndex(), 0);
            QCOMPARE(s.focusWidget(), s.toregast); // stays

            // The mouse wheel over a closed list changes nothing.
            QWheelEvent wheel(QPointF(5, 5), s.toregast->mapToGlobal(QPointF(5, 5)), {},
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(s.toregast, &wheel);
            QCOMPARE(s.toregast->currentIndex(), 0);

            // Alt+K is O&K (an access key clicks at once). The
            // offscreen platform leaves a closed list's popup the active
            // window; a desktop gives the activation back to the dialogue.
            s.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&s));
            QTest::keyClick(&s, Qt::Key_K, Qt::AltModifier);
            QTRY_COMPARE(Clubs[1].Won, std::int16_t(2));
            QCOMPARE(Clubs[1].GoalsFor, std::int16_t(17));
            QCOMPARE(Clubs[0].Lost, std::int16_t(2));
            QCOMPARE(s.focusWidget(), s.heimmannschaft);

            // Alt+S saves and closes.
            QTest::keyClick(&s, Qt::Key_S, Qt::AltModifier);
            QTRY_VERIFY(!s.isVisible());
        });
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
            QCOMPARE(Clubs[0].Drawn, std::int16_t(3));
            QCOMPARE(Clubs[2].Drawn, std::int16_t(1));
        });
        QCOMPARE(WorkDir::read(kPairings), pairingLine("Alemannia Aachen", "1. FC Köln", 1, 1));
    }

    void secondOkCountsOnceAndWritesTwice() {
        openSpieltag([&](Spieltag& s) {
            pairing(s, 0, 1, 2, 0);
            s.SSCommand1->click();
            QCOMPARE(Clubs[0], plus(threeClubs()[0], 2, 0, 1, 0, 0));
            QCOMPARE(Clubs[1], plus(threeClubs()[1], 0, 2, 0, 0, 1));
            // Choosing the same home club again books once more.
            choose(s.heimmannschaft, 0);
            QVERIFY(s.bookingFlag());
            s.SSCommand1->click();
            QCOMPARE(Clubs[0].Won, std::int16_t(5));
        });
        const QByteArray line = pairingLine("Alemannia Aachen", "Borussia Mönchengladbach", 2, 0);
        QCOMPARE(WorkDir::read(kPairings), line + line + line);
        // Left without saving: the league file is as before.
        QCOMPARE(WorkDir::read(kLeague), leagueFileBytes("1. Bundesliga", threeClubs()));
    }

    void sameClubIsRefused() {
        openSpieltag([&](Spieltag& s) {
            pairing(s, 0, 1, 2, 1);
            // The home list has no check of its own.
            choose(s.heimmannschaft, 1);
            QCOMPARE(os->dialogsRun.count(QStringLiteral("STOP")), 0);
            // A goal count chosen now is refused; the earlier one stays in force.
            expectStop();
            choose(s.toreheim, 5);
            QCOMPARE(s.focusWidget(), s.heimmannschaft);
            QCOMPARE(s.toreheim->currentIndex(), 5);
            // So is O&K.
            expectStop();
            s.SSCommand1->click();
            QCOMPARE(Clubs[1], plus(threeClubs()[1], 1, 2, 0, 0, 1));
            // And an away club equal to the home club.
            expectStop();
            choose(s.gastmannschaft, 1);
            QCOMPARE(s.focusWidget(), s.heimmannschaft);
            choose(s.gastmannschaft, 2);
            QCOMPARE(s.focusWidget(), s.toreheim);
            s.SSCommand1->click();
        });
        QCOMPARE(os->dialogsRun.count(QStringLiteral("STOP")), 3);
        // 2:1 booked for slot 1 against slot 2, although the list showed 5.
        QCOMPARE(Clubs[1], plus(threeClubs()[1], 3, 3, 1, 0, 1));
        QCOMPARE(Clubs[2], plus(threeClubs()[2], 1, 2, 0, 0, 1));
        QCOMPARE(WorkDir::read(kPairings),
                 pairingLine("Alemannia Aachen", "Borussia Mönchengladbach", 2, 1) +
                     pairingLine("Borussia Mönchengladbach", "1. FC Köln", 2, 1));
    }

    void stopAndPreviewAreCentred() {
        openSpieltag([&](Spieltag& s) {
            expectCentredStopAndPreview();
            s.toregast->setFocus();
            s.SSCommand1->click(); // both lists empty: the same club
            QCOMPARE(s.focusWidget(), s.heimmannschaft);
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
            s.SSCommand1->click();
        });
        QVERIFY(!QFile::exists(kPairings));
    }

    void incompletePairingGivesAHint() {
        openSpieltag([&](Spieltag& s) {
            choose(s.heimmannschaft, 0);
            choose(s.gastmannschaft, 2);
            s.SSCommand1->click();
            QCOMPARE(os->messages.size(), 1);
            QCOMPARE(os->messages[0].text,
                     QString::fromUtf8("Die Spielpaarung ist noch nicht vollständig. Bitte "
                                       "noch auswählen: Tore Heim, Tore Gast."));
            QCOMPARE(s.focusWidget(), s.toreheim);
            QVERIFY(s.bookingFlag());

            // Away club only: the home list is the one missing.
            choose(s.toreheim, 1);
            choose(s.toregast, 0);
            s.SSCommand1->click();
            QCOMPARE(Clubs[0].Won, std::int16_t(4));

            // A refused away club leaves another club on the screen than the
            // one accepted before (Köln): the pairing is not booked as it is
            // not shown.
            choose(s.heimmannschaft, 1);
            expectStop();
            choose(s.gastmannschaft, 1);
            choose(s.heimmannschaft, 0);
            s.SSCommand1->click();
            QCOMPARE(os->messages.size(), 2);
            QVERIFY(os->messages[1].text.endsWith(QStringLiteral("auswählen: Gastmannschaft.")));
            QCOMPARE(s.focusWidget(), s.gastmannschaft);
        });
        QCOMPARE(Clubs[1], threeClubs()[1]);
        QCOMPARE(Clubs[2], plus(threeClubs()[2], 0, 1, 0, 0, 1));
        QCOMPARE(WorkDir::read(kPairings), pairingLine("Alemannia Aachen", "1. FC Köln", 1, 0));
    }

    void nothingChosenSinceOpeningIsNeverBooked() {
        // An earlier opening chose clubs and goals; they do not carry over.
        openSpieltag([&](Spieltag& s) { pairing(s, 0, 1, 3, 0); });
        ResetStore();
        LeagueFile = kLeague.toStdString();
        openSpieltag([&](Spieltag& s) {
            choose(s.gastmannschaft, 1);
            s.SSCommand1->click();
            QCOMPARE(os->messages.size(), 1);
            QVERIFY(os->messages[0].text.endsWith(
                QStringLiteral("auswählen: Heimmannschaft, Tore Heim, Tore Gast.")));
            QCOMPARE(s.focusWidget(), s.heimmannschaft);
        });
        for (int i = 0; i < 3; ++i)
            QCOMPARE(Clubs[i], threeClubs()[i]);
        QVERIFY(!QFile::exists(kPairings));
    }

    void goalsOfTenAndMoreKeepTheLastDigit() {
        openSpieltag([&](Spieltag& s) {
            pairing(s, 1, 2, 12, 3);
            pairing(s, 2, 0, 4, 10);
            pairing(s, 0, 1, 25, 25);
        });
        const QList<QByteArray> lines = WorkDir::read(kPairings).split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[3], QByteArray());
        const QByteArray digits[3][2] = {{"12", "3"}, {"4", "10"}, {"25", "25"}};
        for (int i = 0; i < 3; ++i) {
            const QByteArray& line = lines[i];
            QCOMPARE(line.size(), 60); // 59 columns and the CR
            QVERIFY(line.endsWith('\r'));
            QCOMPARE(line.mid(52 - digits[i][0].size() - 1, digits[i][0].size() + 2),
                     " " + digits[i][0] + " ");
            QCOMPARE(line.at(53), ':');
            QCOMPARE(line.mid(58 - digits[i][1].size() - 1, digits[i][1].size() + 2),
                     " " + digits[i][1] + " ");
        }
        // Names from column 1 and 26, in Windows-1252.
        QVERIFY(lines[0].startsWith("Borussia M\xF6nchengladbach 1. FC K\xF6ln "));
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
            s.SSCommand2->click();
        });
        QCOMPARE(WorkDir::read(kPairings),
                 pairingLine("Alemannia Aachen", "Borussia Mönchengladbach", 1, 0));
        // ... until the next opening.
        openSpieltag([&](Spieltag& s) {
            pairing(s, 2, 1, 0, 0);
            s.SSCommand3->click();
        });
        QCOMPARE(WorkDir::read(kPairings),
                 pairingLine("1. FC Köln", "Borussia Mönchengladbach", 0, 0));
    }

    void pairingListBesideAUserLeague() {
        LeagueFile = "anliga01.DAT";
        WorkDir::write(QStringLiteral("anliga01.DAT"), leagueFileBytes("Kreisliga", threeClubs()));
        openSpieltag([&](Spieltag& s) {
            QCOMPARE(s.pairingFile(), std::string("anliga01.par"));
            pairing(s, 0, 2, 1, 0);
            s.SSCommand3->click();
        });
        QVERIFY(QFile::exists(QStringLiteral("anliga01.par")));
        QCOMPARE(WorkDir::read(kLeague), leagueFileBytes("1. Bundesliga", threeClubs()));
    }

    void counterOverflowIsRefused() {
        std::vector<ClubRecord> clubs = threeClubs();
        clubs[1].GoalsFor = 32760;
        WorkDir::write(kLeague, leagueFileBytes("1. Bundesliga", clubs));
        openSpieltag([&](Spieltag& s) {
            pairing(s, 1, 0, 8, 0);
            QCOMPARE(os->messages.size(), 1);
            QCOMPARE(os->messages[0].title, QStringLiteral("Fehler"));
            QVERIFY(os->messages[0].text.contains(QString::fromUtf8("„Borussia Mönchengladbach“")));
            QVERIFY(os->messages[0].text.contains(QStringLiteral("32767")));
            QCOMPARE(Clubs[1], clubs[1]);
            QCOMPARE(Clubs[0], clubs[0]);
            QVERIFY(!QFile::exists(kPairings));
            // Seven goals still fit.
            choose(s.toreheim, 7);
            s.SSCommand1->click();
            QCOMPARE(Clubs[1].GoalsFor, std::int16_t(32767));
            s.SSCommand3->click();
        });
        QVERIFY(WorkDir::read(kLeague).contains(",32767,"));
    }

    void previewShowsTheUnsavedRankedTable() {
        MdiForm1 window;
        window.show();
        os->expectDialog(QStringLiteral("SPIELTAG"), [&](QDialog& d) {
            auto& s = static_cast<Spieltag&>(d);
            os->expectDialog(QStringLiteral("VORSCHAU"),
                             [](QDialog& d) { click(&d, "SSCommand1"); });
            QCOMPARE(StatusText(), QStringLiteral("Spieltag eingeben"));
            // Gladbach, last before, wins twice.
            pairing(s, 1, 2, 5, 0);
            pairing(s, 1, 0, 3, 0);
            s.SSCommand2->click();
            QVERIFY(!s.isVisible());
        });
        trigger(&window, "erste");
        // Before: Köln 8:4 (+5), Aachen 8:4 (+4). Now: Aachen 8:6 (+1),
        // Köln 8:6 (0), Gladbach 7:9 with 13:12 goals.
        const QStringList lines = canvasLines(window.child());
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[1].contains(QStringLiteral("|Alemannia Aachen|")), qPrintable(lines[1]));
        QVERIFY2(lines[2].contains(QStringLiteral("|1. FC Köln|")), qPrintable(lines[2]));
        QVERIFY2(lines[3].contains(QString::fromUtf8("|Borussia Mönchengladbach|")),
                 qPrintable(lines[3]));
        QCOMPARE(Clubs[2].GoalsFor, std::int16_t(13));
        QCOMPARE(StatusText(), QStringLiteral("1. Bundesliga") + QString(32, QLatin1Char(' ')) +
                                   QStringLiteral("Stand: 12.5.1996"));
        QVERIFY(window.child()->SSCommand1->isVisibleTo(window.child()));
        QVERIFY(QFile::exists(QStringLiteral("ligaeins.txt")));
        // The league file still holds the table from before.
        QCOMPARE(WorkDir::read(kLeague), leagueFileBytes("1. Bundesliga", threeClubs()));
        QCOMPARE(WorkDir::read(kPairings).count("\r\n"), 2);
    }

    void previewDeclinedOrClosedBoxLeavesTheWindowEmpty() {
        MdiForm1 window;
        window.show();
        for (const bool escape : {false, true}) {
            os->expectDialog(QStringLiteral("SPIELTAG"), [&](QDialog& d) {
                auto& s = static_cast<Spieltag&>(d);
                pairing(s, 0, 1, 1, 0);
                if (escape)
                    QTest::keyClick(s.heimmannschaft, Qt::Key_Escape);
                else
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
        WorkDir::write(kLeague, "3\r\n\"1. Bundesliga\"\r\n\"Nur einer\",1,2\r\n");
        SetStatus(QStringLiteral("Spieltag eingeben"));
        OpenSpieltag(); // no dialogue expected
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(QString::fromUtf8("„ligaeins.dat“")));
        QCOMPARE(StatusText(), ReadyText);
        QVERIFY(os->dialogsRun.isEmpty());
    }

    void pairingListThatCannotBeDeletedIsLeftAlone() {
        QVERIFY(QDir().mkdir(kPairings));
        openSpieltag([&](Spieltag& s) {
            QCOMPARE(os->messages.size(), 1);
            QVERIFY(os->messages[0].text.contains(QString::fromUtf8("„ligaeins.par“")));
            QVERIFY(os->messages[0].text.contains(QStringLiteral("nicht in die Paarungsliste")));
            pairing(s, 0, 1, 1, 0);
            QCOMPARE(Clubs[0].Won, std::int16_t(4));
            QCOMPARE(os->messages.size(), 1); // no further message per pairing
            s.SSCommand3->click();
        });
        QVERIFY(QFileInfo(kPairings).isDir());
        QVERIFY(WorkDir::read(kLeague).contains("\"Alemannia Aachen\",4,2,1,11,6,10,4"));
    }

    void pairingListThatCannotBeWrittenKeepsTheBooking() {
        openSpieltag([&](Spieltag& s) {
            QVERIFY(QDir().mkdir(kPairings));
            pairing(s, 0, 1, 1, 0);
            QCOMPARE(os->messages.size(), 1);
            QVERIFY(os->messages[0].text.contains(QString::fromUtf8("„ligaeins.par“")));
            QVERIFY(os->messages[0].text.contains(QStringLiteral("in der Tabelle gebucht")));
            QCOMPARE(Clubs[0].Won, std::int16_t(4));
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
            limit.emplace(32);
            s.SSCommand3->click();
            QVERIFY(s.isVisible());
            QCOMPARE(os->messages.size(), 1);
            QVERIFY(os->messages[0].text.contains(QString::fromUtf8("„ligaeins.dat“")));
            QVERIFY(os->messages[0].text.contains(QStringLiteral("noch nicht gespeichert")));
            QCOMPARE(StatusText(), QStringLiteral("Spieltag eingeben"));
            QCOMPARE(WorkDir::read(kLeague), leagueFileBytes("1. Bundesliga", threeClubs()));
            // Once the way is free, saving again keeps the results.
            limit.reset();
            s.SSCommand3->click();
            QVERIFY(!s.isVisible());
        });
        QVERIFY(WorkDir::read(kLeague).contains("\"Alemannia Aachen\",4,2,1,11,6,10,4"));
        QCOMPARE(StatusText(), ReadyText);
    }
};

QTEST_MAIN(SpieltagTest)
#include "gui_entry_spieltag.moc"
