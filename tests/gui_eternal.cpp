// The eternal table as the user reaches it: the dialogue of the bar button,
// the items of the "&Ewige Tabelle" menu, the correction EWIGEIN and the
// season end SAISONAB with its confirmation ABFRAGE.
#include "core/file_io.h"
#include "core/ranking.h"
#include "entry/seinst.h"
#include "entry_helpers.h"
#include "eternal/ewmenue.h"
#include "eternal/saisonab.h"
#include "fault_injection.h"
#include "gui_helpers.h"
#include "gui_print_helpers.h"
#include "scripted_platform.h"
#include "shell/dispatch.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kEternal = u"ligaewig.dat"_s;
const QString kSeason = u"ligaeins.dat"_s;
const std::string kHeading = "Ewige Tabelle der 1. Bundesliga";
const QString kWait = u"Einen Moment bitte.........."_s;
const QString kSeasonEnd = u"Saisonabschluß"_s;
constexpr int kDelivered = 44; // clubs of the delivered ligaewig.dat

// Also notes what the status panel said when the hourglass went on.
class Os : public ScriptedPlatform {
public:
    // Both fields keep the state of the latest switch-on. Switching off leaves them alone, so a
    // dialogue that opens after loading can still read what the user saw meanwhile.
    QString statusAtHourglass;
    QColor colourAtHourglass;
    void setHourglass(bool on) override {
        if (on) {
            statusAtHourglass = StatusText();
            colourAtHourglass = StatusColour();
        }
        ScriptedPlatform::setHourglass(on);
    }
};

// A failed read only warns, and the caller gets whatever the reader left in `d`. The test then
// fails at its comparison, with the warning in the log naming the cause.
LeagueData readLeague(const QString& file) {
    LeagueData d;
    if (const Status s = ReadLeagueFile(file.toStdString(), d); !s)
        qWarning("%s", s.message.c_str());
    return d;
}

// Cuts the fixed-size table down to its first `count` records, so unused slots never take part in
// a comparison.
std::vector<ClubRecord> clubsOf(const LeagueData& d) {
    return {d.clubs.begin(), d.clubs.begin() + d.count};
}

// Tells whether the loaded table is already in ranking order: a copy is sorted and must match the
// original place by place. An empty table counts as ranked, so the callers check `ClubCount` as
// well.
bool ranked() {
    ClubTable copy = Clubs;
    SortClubs(copy, ClubCount);
    for (int i = 0; i < ClubCount; ++i)
        if (!(copy[i] == Clubs[i]))
            return false;
    return true;
}

// Adds the seven counters of `b` to `a`, which was passed by value and keeps its own name. The
// sums are computed as int and cast back to 16 bits without a range check, so this is only for
// totals up to 32767, such as 553 + 19 = 572 wins.
ClubRecord plus(ClubRecord a, const ClubRecord& b) {
    a.Won = static_cast<std::int16_t>(a.Won + b.Won);
    a.Drawn = static_cast<std::int16_t>(a.Drawn + b.Drawn);
    a.Lost = static_cast<std::int16_t>(a.Lost + b.Lost);
    a.GoalsFor = static_cast<std::int16_t>(a.GoalsFor + b.GoalsFor);
    a.GoalsAgainst = static_cast<std::int16_t>(a.GoalsAgainst + b.GoalsAgainst);
    a.PlusPoints = static_cast<std::int16_t>(a.PlusPoints + b.PlusPoints);
    a.MinusPoints = static_cast<std::int16_t>(a.MinusPoints + b.MinusPoints);
    return a;
}

// The delivered table with the season of the fixture added by name, new
// clubs after it in season order.
std::vector<ClubRecord> expectedMerge() {
    // Both tables come from the data and fixture directories, not from the working directory, so
    // nothing the program has written can leak into the expectation.
    std::vector<ClubRecord> out =
        clubsOf(readLeague(QStringLiteral(TABULIGA_DATA "/ligaewig.dat")));
    // Fixed before the loop, so the search covers only the clubs of the old table and not those
    // appended on the way. With this fixture two clubs are new, which makes 44 + 2 = 46 records.
    const std::size_t known = out.size();
    for (const ClubRecord& s :
         clubsOf(readLeague(QStringLiteral(TABULIGA_FIXTURES "/saison18.dat")))) {
        bool found = false;
        for (std::size_t e = 0; e < known; ++e)
            if (out[e].Name == s.Name) {
                out[e] = plus(out[e], s);
                found = true;
            }
        if (!found)
            out.push_back(s);
    }
    return out;
}

// Finds the first label anywhere below the row, or null if there is none; the caller has to check
// before using it.
QLabel* captionOf(QWidget* row) {
    return row->findChild<QLabel*>();
}

} // namespace

// Runs the real main window against the scripted platform. Dialogues open inside the click or menu
// trigger that starts a command, so a test first queues a handler for each expected dialogue, in
// opening order, and then triggers the command; the handlers may use the test's locals because the
// trigger returns only afterwards. A failing QCOMPARE or QVERIFY in a handler or helper leaves
// just that function: the failure is recorded, but the calling test goes on.
class EternalTest : public QObject, private MainWindowFixture<Os> {
    Q_OBJECT

private:
    // A QPointer turns null when the dialogue is destroyed, so `menuClosed()` can look at it at
    // any time without touching a dead object.
    QPointer<QDialog> menu; // EWMENUE while a command runs from it

    Child* child() { return window->child(); }
    // Not the opposite of `pageButtonsVisible()`: with only some of the three buttons showing,
    // both return false. isVisibleTo() asks about visibility relative to the child window, so the
    // result doesn't depend on that window itself being on the screen.
    bool noButtonVisible() {
        return !child()->SSRibbon1->isVisibleTo(child()) &&
               !child()->SSRibbon2->isVisibleTo(child()) &&
               !child()->SSCommand1->isVisibleTo(child());
    }
    bool pageButtonsVisible() {
        return child()->SSRibbon1->isVisibleTo(child()) &&
               child()->SSRibbon2->isVisibleTo(child()) &&
               child()->SSCommand1->isVisibleTo(child());
    }
    // The halves are integer divisions, so an odd remainder is cut off exactly as written here; a
    // dialogue placed by another rounding would be one pixel out.
    void expectCentred(QWidget* w) {
        QCOMPARE(w->pos(), QPoint((os->screen.width() - w->width()) / 2,
                                  (os->screen.height() - w->height()) / 2));
    }

    // Runs a command from the bar dialogue's entry `entry` ("entry") or from
    // the menu item `item` ("menu"); `followUps` queues the handlers of the
    // dialogues it opens.
    void command(const QString& via, const char* entry, const char* item,
                 const std::function<void()>& followUps = {}) {
        // For "entry" the handler of EWMENUE has to be queued before `followUps` runs, because
        // that dialogue opens first. `item` is not used on this way and may be null, and `entry`
        // is not used on the other.
        if (via == u"entry"_s) {
            os->expectDialog(u"EWMENUE"_s, [this, entry](QDialog& d) {
                menu = &d;
                click(&d, entry);
                // The dialogue must already be hidden when the click on its button returns; the
                // chosen command must not leave it standing behind the next dialogue.
                QVERIFY(!d.isVisible());
            });
            if (followUps)
                followUps();
            click(window.get(), "SSCommand3");
        } else {
            if (followUps)
                followUps();
            trigger(window.get(), item);
        }
    }
    // The dialogue of the bar button has given way, if it was used.
    void menuClosed() {
        // Without a dialogue, as on the menu way, there is nothing to check and the call passes.
        if (menu)
            QVERIFY(!menu->isVisible());
    }
    // Opens SAISONAB from the menu and runs `body` in it.
    void inSaisonab(const std::function<void(Saisonab&)>& body,
                    const std::function<void()>& followUps = {}) {
        // If `body` leaves the dialogue open, or a failed check ends it early, the handler closes
        // it with SSCommand5. Otherwise the dialogue would be left open after its script has run
        // out.
        os->expectDialog(u"SAISONAB"_s, [&](QDialog& d) {
            auto& s = static_cast<Saisonab&>(d);
            body(s);
            if (s.isVisible())
                s.SSCommand5->click();
        });
        if (followUps)
            followUps();
        trigger(window.get(), "saisonende");
    }
    // SAISONAB from the menu, then "&Saisonabschluß" into ABFRAGE.
    void inAbfrage(const std::function<void(Abfrage&)>& body) {
        // `body` runs in the second dialogue, not in SAISONAB: the first handler only presses
        // SSCommand4, and the ABFRAGE handler is queued as a follow-up before the menu item is
        // triggered. SSCommand2 closes ABFRAGE if `body` has not.
        inSaisonab([](Saisonab& s) { s.SSCommand4->click(); },
                   [&] {
                       os->expectDialog(u"ABFRAGE"_s, [&](QDialog& d) {
                           auto& a = static_cast<Abfrage&>(d);
                           body(a);
                           if (a.isVisible())
                               a.SSCommand2->click();
                       });
                   });
    }

private slots:
    void initTestCase() { InitTabuligaResources(); }
    void init() {
        // QTest calls this before each test function and each data row, so a test may overwrite,
        // break or delete the eternal table. The first division is not delivered here; tests that
        // need it put it there themselves.
        setUpWorld();
        checkHourglass = true;
        WorkDir::deliver(kEternal);
        menu = nullptr;
    }
    void cleanup() { tearDownWorld(); }

    void barButtonOpensTheDialogueAtTheLeft() {
        // A league on the screen first: the command clears it.
        WorkDir::write(u"ligazwei.dat"_s, leagueBytes("2. Bundesliga", 18));
        trigger(window.get(), "zweite2");
        QVERIFY(!child()->canvas()->items().isEmpty());
        // These checks run while the dialogue is open, which shows that clearing the canvas, the
        // buttons and the club table happens before the user chooses anything, not as part of the
        // chosen command.
        os->expectDialog(u"EWMENUE"_s, [&](QDialog& d) {
            auto& m = static_cast<Ewmenue&>(d);
            QCOMPARE(MenuMode, short(ModeEternal));
            QCOMPARE(StatusText(), u"Ewige Tabelle der 1. Bundesliga"_s);
            QVERIFY(child()->canvas()->items().isEmpty());
            QVERIFY(noButtonVisible());
            QVERIFY(Clubs[0].Name.empty());
            QCOMPARE(m.pos(), twipsToPixels(QPoint(75, 1545)));
            QCOMPARE(m.SSPanel1->geometry(), m.rect());
            QCOMPARE(m.heading->text(), u"Ewige Tabelle"_s);
            const char* captions[] = {" Tabelle anzeigen", " Tabelle drucken",
                                      " Tabelle berichtigen", " Saisonabschluß", " Beenden"};
            QPushButton* buttons[] = {m.SSCommand1, m.SSCommand2, m.SSCommand3, m.SSCommand4,
                                      m.SSCommand5};
            // Holds the bottom edge of what lies above, beginning with the heading. Each row must
            // start below it, so the five rows neither overlap nor change their order.
            int lastTop = m.heading->geometry().bottom();
            for (int i = 0; i < 5; ++i) {
                QWidget* row = buttons[i]->parentWidget();
                // SSPanel1 is the background of the whole dialogue, so the rows are numbered from
                // 2: button 0 sits in SSPanel2, button 4 in SSPanel6.
                QCOMPARE(row->objectName(), u"SSPanel%1"_s.arg(i + 2));
                QLabel* caption = captionOf(row);
                QVERIFY2(caption, qPrintable(row->objectName()));
                QCOMPARE(caption->text(), QString::fromUtf8(captions[i]));
                // The caption is measured in its own font, so a wider font or a longer text that
                // would be cut off fails here.
                QVERIFY(QFontMetrics(caption->font()).horizontalAdvance(caption->text()) <=
                        caption->width());
                QVERIFY(caption->geometry().right() <= buttons[i]->geometry().left());
                QVERIFY(row->geometry().right() < m.width());
                QVERIFY(row->y() > lastTop);
                lastTop = row->geometry().bottom();
                // The buttons carry only a picture; the accessible name is what a screen reader
                // has to go by, so it must not be empty.
                QVERIFY(buttons[i]->text().isEmpty());
                QVERIFY(!buttons[i]->icon().isNull());
                QVERIFY(!buttons[i]->accessibleName().isEmpty());
            }
            QVERIFY(lastTop < m.height());
            QCOMPARE(m.focusWidget(), m.SSCommand1);
            QTest::keyClick(&m, Qt::Key_Escape);
        });
        click(window.get(), "SSCommand3");
        QCOMPARE(StatusText(), ReadyText);
        QCOMPARE(os->dialogsRun, QStringList{u"EWMENUE"_s});
    }

    void closingTheDialogue_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Beenden") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    // Each way of closing must end the same: the dialogue gone, the ready text back in the status
    // panel and no message shown.
    void closingTheDialogue() {
        QFETCH(int, how);
        os->expectDialog(u"EWMENUE"_s, [how](QDialog& d) {
            if (how == 0)
                click(&d, "SSCommand5");
            else if (how == 1)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
            QVERIFY(!d.isVisible());
        });
        click(window.get(), "SSCommand3");
        QCOMPARE(StatusText(), ReadyText);
        QVERIFY(os->messages.isEmpty());
    }

    void showFromTheDialogue() {
        command(u"entry"_s, "SSCommand1", nullptr);
        QVERIFY(pageButtonsVisible());
        QVERIFY(child()->SSRibbon1->isChecked());
        QCOMPARE(LeagueFile, std::string("ligaewig.dat"));
        QCOMPARE(ClubCount, short(kDelivered));
        QVERIFY(ranked());
        // The first page holds 23 clubs and every page has two lines besides its clubs: 2 + 23 =
        // 25 lines here, and 2 + 44 - 23 = 23 lines after switching to the second page below.
        QCOMPARE(canvasLines(child()).size(), 2 + 23);
        QCOMPARE(StatusText(), QString::fromStdString(kHeading) + QString(30, QLatin1Char(' ')) +
                                   u"Stand: 12.5.1996"_s);
        // Showing the table also writes it as a text file, with six line ends besides the one for
        // each club: 6 + 44 = 50.
        QCOMPARE(WorkDir::read(u"ligaewig.txt"_s).count("\r\n"), 6 + kDelivered);
        child()->SSRibbon2->click();
        QCOMPARE(canvasLines(child()).size(), 2 + kDelivered - 23);
    }

    void printFromTheDialogueAndTheMenu_data() {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("statusWhileAsking");
        QTest::newRow("entry") << u"entry"_s << ReadyText;
        QTest::newRow("menu") << u"menu"_s << u"Ewige Tabelle drucken"_s;
    }
    void printFromTheDialogueAndTheMenu() {
        QFETCH(QString, via);
        QFETCH(QString, statusWhileAsking);
        const QByteArray before = WorkDir::read(kEternal);
        // The handler of DRUCKER1 is queued through `followUps`, so it lands behind EWMENUE on the
        // dialogue way and stands alone on the menu way. The status differs between the two: the
        // menu item's name stays up while the printer dialogue is open, whereas the bar dialogue
        // has already put the ready text back.
        command(via, "SSCommand2", "drucken2", [&] {
            os->expectDialog(u"DRUCKER1"_s, [&](QDialog& d) {
                menuClosed();
                QCOMPARE(StatusText(), statusWhileAsking);
                QCOMPARE(LeagueFile, std::string("ligaewig.dat"));
                QCOMPARE(ClubCount, short(kDelivered));
                QCOMPARE(LeagueTitle, kHeading);
                click(&d, "SSCommand1");
            });
        });
        QCOMPARE(os->printed.size(), 1);
        const QStringList lines = os->printed[0].lines();
        // Seven lines come before the clubs, so the printout has 7 + 44 = 51 lines and index 7 is
        // the leader of the table.
        QCOMPARE(lines.size(), 7 + kDelivered);
        QVERIFY(lines[7].contains(QString::fromUtf8("|Bayern München|")));
        QVERIFY(ranked());
        QCOMPARE(StatusText(), ReadyText);
        // Printing shows and writes nothing.
        QVERIFY(child()->canvas()->items().isEmpty());
        QVERIFY(!QFile::exists(u"ligaewig.txt"_s));
        QCOMPARE(WorkDir::read(kEternal), before);
    }

    void correctFromTheDialogueAndTheMenu_data() {
        QTest::addColumn<QString>("via");
        QTest::newRow("entry") << u"entry"_s;
        QTest::newRow("menu") << u"menu"_s;
    }
    void correctFromTheDialogueAndTheMenu() {
        QFETCH(QString, via);
        WorkDir::write(u"ligazwei.dat"_s, leagueBytes("2. Bundesliga", 18));
        trigger(window.get(), "zweite2");
        QElapsedTimer clock;
        // Stays at -1 if EWIGEIN never opens, so the time check at the end fails instead of
        // passing on a leftover zero.
        qint64 opened = -1;
        command(via, "SSCommand3", "berichtigen", [&] {
            os->expectDialog(u"EWIGEIN"_s, [&](QDialog& d) {
                // Read before anything else in the handler, so the checks that follow don't count
                // towards the loading time.
                opened = clock.elapsed();
                menuClosed();
                auto& s = static_cast<Seinst&>(d);
                // The waiting text in dark red while it loaded, black after.
                QCOMPARE(os->statusAtHourglass, kWait);
                QCOMPARE(os->colourAtHourglass, Status3::DarkRed);
                QVERIFY(!os->hourglass);
                QCOMPARE(StatusColour(), QColor(Qt::black));
                QCOMPARE(StatusText(), u"Ewige Tabelle berichtigen"_s);
                QVERIFY(child()->canvas()->items().isEmpty());
                QVERIFY(noButtonVisible());
                expectCentred(&s);
                QCOMPARE(s.heading->text(), u"Ewige Tabelle berichtigen"_s);
                // More than 24 clubs: every one of them, in file order.
                QCOMPARE(s.Kombi1->count(), kDelivered);
                QCOMPARE(s.Kombi1->itemText(kDelivered - 1), u"Tasmania Berlin"_s);
                // The lists start at 0 and entry n stands for the value n: 1101 entries cover 0 to
                // 1100 and 3001 cover 0 to 3000. Choosing the last entry below tries the upper end
                // of each range.
                for (ChoiceList* k : {s.Kombi2, s.Kombi3, s.Kombi4})
                    QCOMPARE(k->count(), 1101);
                for (ChoiceList* k : {s.Kombi5, s.Kombi6})
                    QCOMPARE(k->count(), 3001);
                choose(s.Kombi1, kDelivered - 1);
                choose(s.Kombi2, 1100);
                choose(s.Kombi3, 1100);
                choose(s.Kombi4, 0);
                choose(s.Kombi5, 3000);
                choose(s.Kombi6, 3000);
                // A win gives two plus points and a draw one of each kind: 1100 wins and 1100
                // draws make 2 * 1100 + 1100 = 3300 plus points, and with no defeat 1100 minus
                // points. The leading blank belongs to the displayed text.
                QCOMPARE(s.Text1->text(), u" 3300"_s);
                QCOMPARE(s.Text2->text(), u" 1100"_s);
                // Two steps: SSCommand1 takes the chosen numbers into the club table in memory,
                // SSCommand2 writes the file and closes the dialogue.
                s.SSCommand1->click();
                s.SSCommand2->click();
                QVERIFY(!s.isVisible());
            });
            // Started after the handler is queued and right before the click or trigger, so the
            // time covers what the user waits for, including the pass through EWMENUE on that way.
            clock.start();
        });
        qInfo("EWIGEIN open after %lld ms", static_cast<long long>(opened));
        QVERIFY2(opened >= 0 && opened < 1000, qPrintable(QString::number(opened)));
        // The expectation is the delivered file with a single line exchanged. Comparing the whole
        // file therefore also proves that the other 43 clubs, the heading and the order are
        // untouched, although the ranking would move the corrected club.
        QByteArray expected = WorkDir::read(QStringLiteral(TABULIGA_DATA "/ligaewig.dat"));
        expected.replace("\"Tasmania Berlin\",2,4,28,15,108,8,60\r\n",
                         "\"Tasmania Berlin\",1100,1100,0,3000,3000,3300,1100\r\n");
        QCOMPARE(WorkDir::read(kEternal), expected);
        QCOMPARE(StatusText(), ReadyText);
    }

    void correctionCancelledLeavesTheFile_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Abbrechen") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void correctionCancelledLeavesTheFile() {
        QFETCH(int, how);
        const QByteArray before = WorkDir::read(kEternal);
        os->expectDialog(u"EWIGEIN"_s, [how](QDialog& d) {
            auto& s = static_cast<Seinst&>(d);
            choose(s.Kombi1, 0);
            choose(s.Kombi2, 1);
            choose(s.Kombi3, 1);
            choose(s.Kombi4, 1);
            choose(s.Kombi5, 1);
            choose(s.Kombi6, 1);
            s.SSCommand1->click();
            // Proves that the correction had reached the memory before it was cancelled. Without
            // this an unchanged file could just mean that nothing had been entered.
            QCOMPARE(Clubs[0].Won, std::int16_t(1));
            if (how == 0)
                s.SSCommand3->click();
            else if (how == 1)
                QTest::keyClick(s.Kombi1, Qt::Key_Escape);
            else
                s.close();
            QVERIFY(!s.isVisible());
        });
        trigger(window.get(), "berichtigen");
        QCOMPARE(WorkDir::read(kEternal), before);
        QCOMPARE(StatusText(), ReadyText);
        QCOMPARE(StatusColour(), QColor(Qt::black));
    }

    void seasonEndFromTheDialogueAndTheMenu_data() {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("escape");
        QTest::newRow("entry, picture button") << u"entry"_s << ReadyText << false;
        // The menu item names its command while the dialogue is open.
        QTest::newRow("menu, Escape") << u"menu"_s << kSeasonEnd << true;
    }
    void seasonEndFromTheDialogueAndTheMenu() {
        QFETCH(QString, via);
        QFETCH(QString, status);
        QFETCH(bool, escape);
        // SAISONAB is opened and closed again with no button for a table pressed. Both ways must
        // then end with the ready text and the eternal table byte for byte as delivered.
        command(via, "SSCommand4", "saisonende", [&] {
            os->expectDialog(u"SAISONAB"_s, [&](QDialog& d) {
                menuClosed();
                QCOMPARE(StatusText(), status);
                if (escape)
                    QTest::keyClick(&d, Qt::Key_Escape);
                else
                    click(&d, "SSCommand5");
                QVERIFY(!d.isVisible());
            });
        });
        // Closed without a table or a printout, the program is ready again.
        QCOMPARE(StatusText(), ReadyText);
        QCOMPARE(WorkDir::read(kEternal),
                 WorkDir::read(QStringLiteral(TABULIGA_DATA "/ligaewig.dat")));
    }

    void seasonEndDialogues() {
        // Both dialogues are built directly here, without the main window's command and without a
        // queued handler, since only their texts and layout matter. They are shown first because
        // Qt completes styling and layout on showing.
        Saisonab s;
        s.show();
        QCOMPARE(s.objectName(), u"SAISONAB"_s);
        QCOMPARE(s.windowTitle(), u"Kumulieren der Ewigen Tabelle + Saisonabschluß"_s);
        expectCentred(&s);
        QCOMPARE(s.SSPanel1->geometry(), s.rect());
        QCOMPARE(s.heading->text(), kSeasonEnd);
        QVERIFY(!s.Picture1->pixmap().isNull());
        // The marks round the button's name are accents, not quotation marks: character 96 is the
        // grave and 180 the acute. The second text uses the acute on both sides.
        QCOMPARE(
            s.SSPanel2->text(),
            u"Während der Saison nur die Taste "_s + QChar(96) + u"Ewige Tabelle kumulieren"_s +
                QChar(180) +
                u" drücken. Danach können Sie die die neue \"Ewige Tabelle\" ausgeben und drucken."_s);
        QCOMPARE(s.SSPanel3->text(),
                 u"Die Taste "_s + QChar(180) + u"Saisonabschluß"_s + QChar(180) +
                     u" nur nach Beendigung der Saison drücken, jetzt wird die Saison in der "
                     u"\"Ewigen Tabelle\" eingearbeitet und gespeichert."_s);
        for (QLabel* text : {s.SSPanel2, s.SSPanel3}) {
            QCOMPARE(text->palette().color(QPalette::WindowText), Status3::DarkRed);
            // Wrapped, never cut off.
            QVERIFY(text->heightForWidth(text->width()) <= text->height());
        }
        QCOMPARE(s.SSCommand1->text(), u"&Ewige Tabelle kumulieren"_s);
        QCOMPARE(s.SSCommand2->text(), u"&Aktuelle Tabelle ausgeben"_s);
        QCOMPARE(s.SSCommand3->text(), u"Aktuelle Tabelle &drucken"_s);
        QCOMPARE(s.SSCommand4->text(), u"&Saisonabschluß"_s);
        QVERIFY(s.SSCommand5->text().isEmpty());
        QVERIFY(!s.SSCommand5->icon().isNull());
        QVERIFY(!s.SSCommand5->accessibleName().isEmpty());
        // Maps a widget into the dialogue's coordinates, so positions can be compared even if the
        // widgets have different parents.
        const auto at = [&](QWidget* w) { return QRect(w->mapTo(&s, QPoint(0, 0)), w->size()); };
        QCOMPARE(at(s.SSCommand2).x(), at(s.SSCommand1).x());
        QCOMPARE(at(s.SSCommand3).x(), at(s.SSCommand1).x());
        // QRect's bottom() and right() still belong to the rectangle, so a strict "less than"
        // means that the neighbours don't share a single pixel. The checks describe two texts
        // above a column of three buttons, with SSCommand5 and then SSCommand4 to its right.
        QVERIFY(at(s.SSCommand1).bottom() < at(s.SSCommand2).top());
        QVERIFY(at(s.SSCommand2).bottom() < at(s.SSCommand3).top());
        QVERIFY(at(s.SSCommand1).top() > at(s.SSPanel3).bottom());
        QVERIFY(at(s.SSPanel3).top() > at(s.SSPanel2).bottom());
        QVERIFY(at(s.SSCommand3).right() < at(s.SSCommand5).left());
        QVERIFY(at(s.SSCommand5).right() < at(s.SSCommand4).left());
        QVERIFY(at(s.SSCommand4).right() < s.width());
        // A button narrower than its size hint would cut off its caption. SSCommand5 is left out
        // because it has no text.
        for (QPushButton* b : {s.SSCommand1, s.SSCommand2, s.SSCommand3, s.SSCommand4})
            QVERIFY(b->sizeHint().width() <= b->width());

        Abfrage a;
        a.show();
        QCOMPARE(a.objectName(), u"ABFRAGE"_s);
        QCOMPARE(a.windowTitle(), kSeasonEnd);
        expectCentred(&a);
        QCOMPARE(a.SSPanel1->geometry(), a.rect());
        QCOMPARE(a.text->text(),
                 u"Achtung!!! Die Ewige Tabelle wird aktualisiert und dann gespeichert. Daher "
                 u"diese Operation wirklich nur am Ende der Saison durchführen."_s);
        QCOMPARE(a.text->palette().color(QPalette::WindowText), Status3::DarkRed);
        QVERIFY(a.text->heightForWidth(a.text->width()) <= a.text->height());
        QCOMPARE(a.SSCommand1->text(), u"&OK+Speichern"_s);
        QVERIFY(a.SSCommand2->text().isEmpty());
        QVERIFY(!a.SSCommand2->icon().isNull());
        QVERIFY(!a.SSCommand2->accessibleName().isEmpty());
        QVERIFY(a.SSCommand1->geometry().right() < a.SSCommand2->geometry().left());
    }

    void cumulateThenShowTheResult() {
        copyFixture("saison18.dat", kSeason);
        const QByteArray before = WorkDir::read(kEternal);
        inSaisonab([&](Saisonab& s) {
            s.SSCommand1->click();
            QVERIFY(s.isVisible());
            QVERIFY(os->messages.isEmpty());
            // After cumulating, the two names differ: `LeagueFile` is the season that was read and
            // `EternalFile` the table it was added to, both with the path of the working
            // directory. The heading, however, is that of the eternal table.
            QCOMPARE(LeagueFile, file_io::workingPath("ligaeins.dat"));
            QCOMPARE(EternalFile, file_io::workingPath("ligaewig.dat"));
            QCOMPARE(ClubCount, short(kDelivered + 2));
            QCOMPARE(LeagueTitle, kHeading);
            // A second cumulation starts again from the files.
            s.SSCommand1->click();
            // Still 46 clubs. Adding onto the result in memory would count the season twice, for
            // Bayern München 553 + 19 + 19 = 591 wins; the comparison with `merged` below would
            // notice that.
            QCOMPARE(ClubCount, short(kDelivered + 2));
            QCOMPARE(WorkDir::read(kEternal), before);
            s.SSCommand2->click();
            QVERIFY(!s.isVisible());
        });
        const std::vector<ClubRecord> merged = expectedMerge();
        QCOMPARE(merged.size(), std::size_t(kDelivered + 2));
        // Ties the computed expectation to known numbers, 553 + 19 = 572, so that a mistake in
        // `expectedMerge()` can't go unnoticed.
        QCOMPARE(merged[0].Won, std::int16_t(553 + 19)); // Bayern München
        QVERIFY(ranked());
        // The loaded table is ranked while `merged` is in file order, so each record is searched
        // for instead of being compared by position.
        for (const ClubRecord& c : merged)
            QVERIFY(std::find(Clubs.begin(), Clubs.begin() + ClubCount, c) !=
                    Clubs.begin() + ClubCount);
        QVERIFY(pageButtonsVisible());
        QVERIFY(child()->SSRibbon1->isChecked());
        QCOMPARE(canvasLines(child()).size(), 2 + 23);
        QVERIFY(StatusText().startsWith(QString::fromStdString(kHeading) + QLatin1Char(' ')));
        const QByteArray text = WorkDir::read(u"ligaewig.txt"_s);
        QCOMPARE(text.count("\r\n"), 6 + kDelivered + 2);
        QVERIFY(text.contains("Chemnitzer FC"));
        child()->SSRibbon2->click();
        // The two new clubs land on the second page: 2 + 46 - 23 = 25 lines.
        QCOMPARE(canvasLines(child()).size(), 2 + kDelivered + 2 - 23);
        // Shown, not stored.
        QCOMPARE(WorkDir::read(kEternal), before);
        QCOMPARE(WorkDir::read(kSeason),
                 WorkDir::read(QStringLiteral(TABULIGA_FIXTURES "/saison18.dat")));
    }

    void cumulateThenPrintTheResult() {
        copyFixture("saison18.dat", kSeason);
        inSaisonab(
            [](Saisonab& s) {
                s.SSCommand1->click();
                s.SSCommand3->click();
                QVERIFY(!s.isVisible());
            },
            [&] {
                // The printer dialogue must find the cumulated table with its 46 clubs still in
                // memory; reloading ligaewig.dat on the way would bring the count back to 44.
                os->expectDialog(u"DRUCKER1"_s, [&](QDialog& d) {
                    QCOMPARE(ClubCount, short(kDelivered + 2));
                    click(&d, "SSCommand1");
                });
            });
        QCOMPARE(os->printed.size(), 1);
        QCOMPARE(os->printed[0].lines().size(), 7 + kDelivered + 2);
        QVERIFY(ranked());
        QCOMPARE(StatusText(), ReadyText);
        QVERIFY(!QFile::exists(u"ligaewig.txt"_s));
    }

    void showOrPrintBeforeCumulating_data() {
        QTest::addColumn<bool>("print");
        QTest::newRow("ausgeben") << false;
        QTest::newRow("drucken") << true;
    }
    void showOrPrintBeforeCumulating() {
        QFETCH(bool, print);
        copyFixture("saison18.dat", kSeason);
        // A table was loaded before: the command's clearing left its count.
        QVERIFY(LoadLeague("ligaeins.dat").ok());
        // `ClubCount` is not zero here although nothing has been cumulated, so the count alone
        // can't decide whether there is a result to show. The refusal is one message that names
        // the missing step, and the focus moves to the button for it.
        inSaisonab([&](Saisonab& s) {
            (print ? s.SSCommand3 : s.SSCommand2)->click();
            QVERIFY(s.isVisible());
            QCOMPARE(os->messages.size(), 1);
            QVERIFY(os->messages[0].text.contains(u"kumulieren"_s));
            QCOMPARE(s.focusWidget(), s.SSCommand1);
        });
        // DRUCKER1 is not in the list: printing is refused before the printer dialogue opens.
        QCOMPARE(os->dialogsRun, QStringList{u"SAISONAB"_s});
        QVERIFY(os->printed.isEmpty());
        QVERIFY(child()->canvas()->items().isEmpty());
        QVERIFY(noButtonVisible());
        QVERIFY(!QFile::exists(u"ligaewig.txt"_s));
    }

    // Two cumulations come before the store, yet the file must contain the season once. It also
    // keeps the old order with new clubs at the end; ranking happens when the table is loaded for
    // showing and is not written back.
    void storeAddsTheSeasonOnceAndUnranked() {
        copyFixture("saison18.dat", kSeason);
        inSaisonab(
            [](Saisonab& s) {
                s.SSCommand1->click();
                s.SSCommand1->click();
                s.SSCommand4->click();
                QVERIFY(!s.isVisible());
            },
            [&] {
                os->expectDialog(u"ABFRAGE"_s, [&](QDialog& d) {
                    QCOMPARE(StatusText(), kSeasonEnd);
                    expectCentred(&d);
                    click(&d, "SSCommand1");
                    QVERIFY(!d.isVisible());
                });
            });
        QCOMPARE(WorkDir::read(kEternal), leagueFileBytes(kHeading, expectedMerge()));
        QCOMPARE(StatusText(), ReadyText);
        QVERIFY(os->messages.isEmpty());
        // The stored table shows ranked.
        trigger(window.get(), "anzeigen");
        QCOMPARE(ClubCount, short(kDelivered + 2));
        QVERIFY(ranked());
        QCOMPARE(WorkDir::read(kEternal), leagueFileBytes(kHeading, expectedMerge()));
    }

    void storeRefused_data() {
        QTest::addColumn<QByteArray>("season"); // empty: no first division
        QTest::addColumn<QString>("says");
        QTest::addColumn<int>("beeps");
        QTest::newRow("no first division")
            << QByteArray() << u"Liga ist noch nicht erstellt!"_s << 1;
        // The 13 clubs are not in the eternal table, so 44 + 13 = 57 records would be needed, one
        // more than the limit of 56. Twelve would just fit.
        QTest::newRow("more than 56 clubs")
            << leagueBytes("1. Bundesliga", 13) << u"mehr als 56 Vereine"_s << 0;
        // The value 32300 is valid by itself; only the sum with the stored 553 wins, 32853, passes
        // the 16-bit limit. The name must match the eternal table for the two to be added at all,
        // hence the single byte FC for the "ü".
        QTest::newRow("a counter past 32767")
            << QByteArray("1\r\n\"1. Bundesliga\"\r\n\"Bayern M\xFCnchen\",32300,0,0,0,0,0,0\r\n")
            << u"32767"_s << 0;
        // The count promises two clubs but only one follows, so reading the season fails and the
        // message names that file.
        QTest::newRow("unreadable first division")
            << QByteArray("2\r\n\"1. Bundesliga\"\r\n\"A\",1,0,0,1,0,2,0\r\n") << u"ligaeins.dat"_s
            << 0;
    }
    void storeRefused() {
        QFETCH(QByteArray, season);
        QFETCH(QString, says);
        QFETCH(int, beeps);
        // An empty value means that no season file is written at all, which is not the same as an
        // empty file.
        if (!season.isEmpty())
            WorkDir::write(kSeason, season);
        const QByteArray before = WorkDir::read(kEternal);
        inAbfrage([&](Abfrage& a) {
            a.SSCommand1->click();
            QVERIFY(a.isVisible());
            QCOMPARE(os->messages.size(), 1);
            QVERIFY2(os->messages[0].text.contains(says), qPrintable(os->messages[0].text));
            if (beeps)
                QCOMPARE(os->messages[0].title, u"Status"_s);
            QCOMPARE(os->beeps, beeps);
            // A refused store must not leave a partly merged table in memory, where a later
            // command could show or print it.
            QCOMPARE(ClubCount, short(0));
            QVERIFY(Clubs[0].Name.empty());
            QCOMPARE(a.focusWidget(), a.SSCommand1);
        });
        QCOMPARE(WorkDir::read(kEternal), before);
        QCOMPARE(StatusText(), ReadyText);
    }

    void storeThatCannotWriteKeepsEverything() {
        copyFixture("saison18.dat", kSeason);
        // The optional lives outside the handler, so the limit can be lifted in the middle of the
        // dialogue, and it still ends with the test if a check leaves the handler early.
        const QByteArray before = WorkDir::read(kEternal);
        // A write error half-way: the new file cannot be completed.
        std::optional<fault::WriteLimit> limit;
        inAbfrage([&](Abfrage& a) {
            limit.emplace(32);
            a.SSCommand1->click();
            QVERIFY(a.isVisible());
            QCOMPARE(os->messages.size(), 1);
            QVERIFY(os->messages[0].text.contains(u"ligaewig.dat"_s));
            QVERIFY(os->messages[0].text.contains(u"noch nicht gespeichert"_s));
            // The old table must survive the failed write in full. The merged table with its 46
            // clubs stays in memory, and the message says that it has not been stored yet.
            QCOMPARE(WorkDir::read(kEternal), before);
            QCOMPARE(ClubCount, short(kDelivered + 2));
            // Once the way is clear, pressing again stores the season once.
            limit.reset();
            // The table in memory already contains the season at this point. The file comparison
            // at the end makes sure that the second press doesn't add it again.
            a.SSCommand1->click();
            QVERIFY(!a.isVisible());
        });
        QCOMPARE(WorkDir::read(kEternal), leagueFileBytes(kHeading, expectedMerge()));
        QCOMPARE(StatusText(), ReadyText);
    }

    void abfrageClosesWithoutStoring_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("picture button") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void abfrageClosesWithoutStoring() {
        QFETCH(int, how);
        copyFixture("saison18.dat", kSeason);
        const QByteArray before = WorkDir::read(kEternal);
        inAbfrage([how](Abfrage& a) {
            // Enter alone does not store.
            QCOMPARE(a.focusWidget(), a.SSCommand1);
            // The focus is on the storing button, so Return goes straight to it. The dialogue must
            // stay open and the file unchanged; storing takes a deliberate click or the button's
            // shortcut.
            QTest::keyClick(a.SSCommand1, Qt::Key_Return);
            QVERIFY(a.isVisible());
            if (how == 0)
                a.SSCommand2->click();
            else if (how == 1)
                QTest::keyClick(&a, Qt::Key_Escape);
            else
                a.close();
            QVERIFY(!a.isVisible());
        });
        QCOMPARE(WorkDir::read(kEternal), before);
        QCOMPARE(StatusText(), ReadyText);
    }

    void unreadableEternalTable_data() {
        QTest::addColumn<int>("state"); // 0 missing, 1 broken
        QTest::addColumn<QString>("what");
        // Two states times five commands give ten rows, named like "broken, print".
        for (int state : {0, 1}) {
            const char* name = state ? "broken" : "missing";
            for (const char* what : {"show", "print", "correct", "cumulate", "store"})
                QTest::newRow(QByteArray(name).append(", ").append(what).constData())
                    << state << QString::fromLatin1(what);
        }
    }
    void unreadableEternalTable() {
        QFETCH(int, state);
        QFETCH(QString, what);
        copyFixture("saison18.dat", kSeason);
        if (state == 0) {
            QVERIFY(QFile::remove(kEternal));
        } else {
            QByteArray bytes = WorkDir::read(kEternal);
            // The file starts with its number of clubs. Changing 44 to 45 announces one record
            // more than the file holds, so it can be opened but not read completely.
            bytes.replace(0, 2, "45");
            WorkDir::write(kEternal, bytes);
        }
        const QByteArray before = WorkDir::read(kEternal);
        // Collects the dialogues that may open. DRUCKER1 and EWIGEIN never appear in it: printing
        // and correcting must stop at the unreadable table before they ask the user for anything.
        QStringList opened;
        if (what == u"show"_s) {
            command(u"entry"_s, "SSCommand1", nullptr);
        } else if (what == u"print"_s) {
            command(u"entry"_s, "SSCommand2", nullptr);
        } else if (what == u"correct"_s) {
            trigger(window.get(), "berichtigen");
        } else if (what == u"cumulate"_s) {
            opened = {u"SAISONAB"_s};
            inSaisonab([](Saisonab& s) {
                s.SSCommand1->click();
                QVERIFY(s.isVisible());
            });
        } else {
            opened = {u"SAISONAB"_s, u"ABFRAGE"_s};
            inAbfrage([](Abfrage& a) {
                a.SSCommand1->click();
                QVERIFY(a.isVisible());
            });
        }
        // Showing and printing go through the bar button in this test, so EWMENUE comes first in
        // their list; the other commands start from the menu.
        if (what == u"show"_s || what == u"print"_s)
            opened.prepend(u"EWMENUE"_s);
        QCOMPARE(os->dialogsRun, opened);
        QCOMPARE(os->messages.size(), 1);
        // The message quotes the file in German quotation marks. The name is checked only up
        // against the closing mark, so a path may stand before it.
        QVERIFY2(os->messages[0].text.contains(u"„"_s) &&
                     os->messages[0].text.contains(u"ligaewig.dat“"_s),
                 qPrintable(os->messages[0].text));
        // No beep here, unlike the refusal for a first division that has not been created yet.
        QCOMPARE(os->beeps, 0);
        QCOMPARE(WorkDir::read(kEternal), before);
        QCOMPARE(ClubCount, short(0));
        QVERIFY(os->printed.isEmpty());
        QVERIFY(child()->canvas()->items().isEmpty());
        QVERIFY(noButtonVisible());
        QVERIFY(!QFile::exists(u"ligaewig.txt"_s));
        if (what != u"cumulate"_s)
            QCOMPARE(StatusText(), ReadyText);
        QCOMPARE(StatusColour(), QColor(Qt::black));
    }
};

// Creates the QApplication and runs the private slots. The class with Q_OBJECT is defined in this
// source file, so the generated moc code has to be included after it.
QTEST_MAIN(EternalTest)
#include "gui_eternal.moc"
