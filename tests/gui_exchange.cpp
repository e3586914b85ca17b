// Export of the shown table from the table window and the "E&xport" menu.
#include "core/ranking.h"
#include "core/schedule.h"
#include "gui_helpers.h"
#include "scripted_platform.h"
#include "shell/dispatch.h"

#include <QMap>
#include <QMenu>
#include <QToolButton>

// Drives the main window through its menus and buttons, then checks what was written to the
// working directory, which messages appeared and what the status line says. A test usually writes
// a league file with known bytes, queues answers for the dialogs on the scripted platform object,
// triggers a menu action and reads the files back. Messages, dialog titles and presets accumulate
// in `os` during a test, so later checks use the next index or a higher count. Answers must be
// queued before the action that asks for them. Refusals are proved by comparing snapshots of the
// directory taken before and after.
class ExchangeTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private:
    Child* child() { return window->child(); }
    // An item of the main window's export menu, or of the table window's button.
    void exportBy(bool fromMenu, const char* item) {
        // Both menus hold actions with the same object names, so one item string serves for either
        // source. QVERIFY returns from the function it stands in, which is why this helper returns
        // void.
        QMenu* menu =
            fromMenu ? byName<QMenu>(window.get(), "export") : child()->exportieren->menu();
        QVERIFY(menu);
        QAction* a = menu->findChild<QAction*>(QString::fromLatin1(item));
        QVERIFY2(a, item);
        a->trigger();
    }
    // The 18 clubs of the 1977/78 season, all at 0 (Windows-1252), in the
    // order of `names`.
    static QByteArray season1977League(const QByteArray& title, QStringList names = {}) {
        // An empty list stands for the full season, so data rows can pass an empty QStringList to
        // mean "the usual clubs". `names` is taken by value because it is replaced here.
        if (names.isEmpty())
            names = clubs1977();
        // The count line comes from the list itself, so a league of four clubs gets a matching
        // "4". The title is inserted as raw bytes and must already be in the file's encoding.
        QByteArray out = QByteArray::number(names.size()) + "\r\n\"" + title + "\"\r\n";
        // The seven numbers are won, drawn, lost, goals for, goals against, plus points and minus
        // points. After the import Köln's row reads 22,4,8,86,41,48,20: 2*22+4 = 48 plus points
        // and 2*8+4 = 20 minus points. For these names toLatin1 gives the same bytes as
        // Windows-1252.
        for (const QString& n : names)
            out += "\"" + n.toLatin1() + "\",0,0,0,0,0,0,0\r\n";
        return out;
    }
    // The order matters: it becomes the slot order of the league file. Hamburger SV must stay
    // first for the check on the saved file, and positions 16 and 17 are replaced by index in the
    // refusal data.
    static QStringList clubs1977() {
        return {QStringLiteral("Hamburger SV"),
                QStringLiteral("1. FC Köln"),
                QStringLiteral("Borussia Mönchengladbach"),
                QStringLiteral("Hertha BSC"),
                QStringLiteral("VfB Stuttgart"),
                QStringLiteral("Fortuna Düsseldorf"),
                QStringLiteral("MSV Duisburg"),
                QStringLiteral("Eintracht Frankfurt"),
                QStringLiteral("1. FC Kaiserslautern"),
                QStringLiteral("FC Schalke 04"),
                QStringLiteral("Werder Bremen"),
                QStringLiteral("Bayern München"),
                QStringLiteral("Eintracht Braunschweig"),
                QStringLiteral("VfL Bochum"),
                QStringLiteral("Borussia Dortmund"),
                QStringLiteral("TSV 1860 München"),
                QStringLiteral("1. FC Saarbrücken"),
                QStringLiteral("FC St. Pauli")};
    }
    static QString fixture(const char* name) {
        // The build must define TABULIGA_FIXTURES as a quoted string, because it is joined to the
        // slash as adjacent literals.
        return QStringLiteral(TABULIGA_FIXTURES "/") + QString::fromLatin1(name);
    }
    // "Ergebnisse &importieren …" for the league behind the chooser button.
    void importInto(const char* chooserButton, const QString& csv) {
        // The chooser click and the file name are queued first, since the action asks for both
        // while trigger() is still running. The lambda keeps only the pointer to the button name,
        // so callers pass string literals.
        os->expectDialog(QStringLiteral("LIGAMENU"),
                         [chooserButton](QDialog& d) { click(&d, chooserButton); });
        os->fileAnswers.append(csv);
        byName<QMenu>(window.get(), "export")
            ->findChild<QAction*>(QStringLiteral("importieren"))
            ->trigger();
    }
    // Every file of the working directory with its bytes.
    static QMap<QString, QByteArray> files() {
        QMap<QString, QByteArray> out;
        // Names are relative to the current directory, and subdirectories are neither listed nor
        // entered. Hidden files are included so that a leftover file with a leading dot would also
        // show up. Comparing two of these maps reveals added, removed and altered files alike.
        for (const QString& f : QDir().entryList(QDir::Files | QDir::Hidden))
            out.insert(f, WorkDir::read(f));
        return out;
    }
    void showRegionalliga() {
        // Twelve clubs are written, which is where the later counts of 13 rows come from: one head
        // row and twelve clubs.
        WorkDir::write(QStringLiteral("ligaregi.dat"), leagueBytes("Regionalliga Süd", 12));
        trigger(window.get(), "regionalzeigen");
        // isVisibleTo asks whether the button would show if its parent did, so the check doesn't
        // depend on the window really being on a screen.
        QVERIFY(child()->exportieren->isVisibleTo(child()));
    }

private slots:
    void initTestCase() { InitTabuligaResources(); }
    // Qt Test calls init and cleanup around every test function and around every data row, so no
    // row sees files or messages of the one before.
    void init() { setUpWorld(); }
    void cleanup() { tearDownWorld(); }

    void menuCaptions() {
        QMenu* menu = byName<QMenu>(window.get(), "export");
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("E&xport"));
        QStringList captions;
        for (QAction* a : menu->actions())
            captions.append(a->text());
        // The empty string is the separator, whose action has no text. The parentheses around the
        // list keep its commas from being read as further macro arguments.
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("Als &HTML-Seite"), QStringLiteral("Als &CSV-Datei"),
                              QStringLiteral("HTML-Seite &speichern unter …"),
                              QStringLiteral("CSV-Datei s&peichern unter …"), QString(),
                              QStringLiteral("&Ergebnisliste als CSV-Datei …"),
                              QStringLiteral("Ergebnisliste als H&TML-Seite …"),
                              QStringLiteral("Spielp&lan als CSV-Datei …"),
                              QStringLiteral("Spielplan als HT&ML-Seite …"),
                              QStringLiteral("Ergebnisse &importieren …")}));
        // The table window's button offers the same four.
        QCOMPARE(child()->exportieren->menu()->actions().size(), 4);
        // No table has been shown yet in this test, so the button must still be hidden.
        QVERIFY(!child()->exportieren->isVisibleTo(child()));
    }

    void besideTheLeague_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        // Each row gives the source of the action, its object name and the expected file. Menu and
        // button must produce the same file name, derived from ligaregi.dat by changing the
        // extension.
        QTest::newRow("menu csv") << true << "alscsv"
                                  << "ligaregi.csv";
        QTest::newRow("menu html") << true << "alshtml"
                                   << "ligaregi.html";
        QTest::newRow("button csv") << false << "alscsv"
                                    << "ligaregi.csv";
        QTest::newRow("button html") << false << "alshtml"
                                     << "ligaregi.html";
    }
    void besideTheLeague() {
        QFETCH(bool, fromMenu);
        QFETCH(QString, item);
        QFETCH(QString, file);
        showRegionalliga();
        exportBy(fromMenu, qPrintable(item));
        QVERIFY(os->messages.isEmpty());
        const QByteArray bytes = WorkDir::read(file);
        const QString text = QString::fromUtf8(bytes);
        if (file.endsWith(QLatin1String(".csv"))) {
            // The CSV must open with the UTF-8 byte order mark, directly followed by the quoted
            // column heads separated by semicolons.
            QVERIFY(bytes.startsWith("\xEF\xBB\xBF\"Platz\";\"Verein\";"));
            QCOMPARE(bytes.count("\r\n"), 13);
            // The ranked table as on the screen: Verein 10 leads.
            QVERIFY2(text.contains(QStringLiteral("\r\n1;\"Verein 10\";")), qPrintable(text));
        } else {
            QVERIFY(bytes.startsWith("<!DOCTYPE html>"));
            QVERIFY(text.contains(QStringLiteral("<caption>Regionalliga Süd <span>Stand: "
                                                 "12.5.1996</span></caption>")));
            // Only tags without attributes match "<tr>", so this count also depends on the rows
            // being written plainly.
            QCOMPARE(bytes.count("<tr>"), 13);
        }
        // The status line names the full path, although the file was read above by its relative
        // name.
        QCOMPARE(StatusText(),
                 QStringLiteral("Tabelle gespeichert in ") + dir->path() + QLatin1Char('/') + file);
    }

    void eternalTableWhicheverPageIsShown() {
        WorkDir::deliver(QStringLiteral("ligaewig.dat"));
        trigger(window.get(), "anzeigen");
        // The page is switched before the export, so the row count below must not depend on what
        // the table window currently displays.
        click(child(), "SSRibbon2");
        exportBy(true, "alshtml");
        const QByteArray html = WorkDir::read(QStringLiteral("ligaewig.html"));
        QCOMPARE(html.count("<tr>"), 45); // the head row and all 44 clubs
        QVERIFY(html.contains("<td>Bayern München</td>"));
        QVERIFY(html.contains("<caption>Ewige Tabelle der 1. Bundesliga <span>"));
    }

    void saveAsWritesWhereChosen() {
        showRegionalliga();
        QVERIFY(QDir().mkdir(QStringLiteral("woanders")));
        const QString target = dir->path() + QStringLiteral("/woanders/Tabelle Süd.html");
        // Two answers are queued in the order of the two exports below: a real path for the first,
        // a null string as the cancel for the second.
        os->fileAnswers = {target, QString()};
        exportBy(false, "htmlunter");
        QCOMPARE(os->fileDialogs.value(0), QStringLiteral("Speichern unter …"));
        QCOMPARE(os->filePresets.value(0), dir->path() + QStringLiteral("/ligaregi.html"));
        QVERIFY(WorkDir::read(target).startsWith("<!DOCTYPE html>"));
        // The preset is only a proposal: once another folder is chosen, nothing may appear under
        // the preset name as well.
        QVERIFY(!QFile::exists(QStringLiteral("ligaregi.html")));
        QVERIFY(StatusText().endsWith(QStringLiteral("/woanders/Tabelle Süd.html")));
        // Cancel writes nothing and leaves the status as it was.
        const QString status = StatusText();
        exportBy(true, "csvunter");
        // The second preset points beside the league again, not into the folder chosen a moment
        // ago.
        QCOMPARE(os->filePresets.value(1), dir->path() + QStringLiteral("/ligaregi.csv"));
        QVERIFY(!QFile::exists(QStringLiteral("ligaregi.csv")));
        QCOMPARE(StatusText(), status);
    }

    void nothingShownNothingWritten() {
        showRegionalliga();
        click(child(), "SSCommand1"); // the table window's close button
        QVERIFY(!child()->exportieren->isVisibleTo(child()));
        // The button is hidden now, but the main window's menu can still be triggered. Both kinds
        // of export must then answer with a message, one each, which makes the two messages
        // counted below.
        exportBy(true, "alscsv");
        exportBy(true, "htmlunter"); // no file dialogue either
        QCOMPARE(os->messages.size(), 2);
        QVERIFY(os->messages[0].text.contains(QStringLiteral("keine Tabelle")));
        QVERIFY(!QFile::exists(QStringLiteral("ligaregi.csv")));
        QVERIFY(os->fileDialogs.isEmpty());
        QCOMPARE(StatusText(), ReadyText);
    }

    void season1977GivesKoelnFirstOnGoalDifference() {
        // All clubs start at zero, so the whole table that follows comes from the imported
        // results.
        WorkDir::write(QStringLiteral("ligaeins.dat"), season1977League("1. Bundesliga"));
        importInto("SSCommand1", fixture("matches_1977-78.csv"));
        QCOMPARE(MenuMode, short(ModeImportResults));
        QCOMPARE(os->fileDialogs, QStringList{QStringLiteral("Ergebnisse importieren")});
        QCOMPARE(os->messages.size(), 1);
        // 306 is a complete season: 18 clubs each host the 17 others, which is 34 matchdays of 9
        // games.
        QCOMPARE(os->messages[0].text,
                 QStringLiteral("Aus der Datei „matches_1977-78.csv“ sind 306 Ergebnisse in die "
                                "Liga „1. Bundesliga“ übernommen (1. bis 34. Spieltag)."));
        // The table on the screen, ranked: Köln ahead on goal difference.
        QVERIFY(child()->SSCommand1->isVisibleTo(child()));
        // `Clubs` holds the ranked order here. Both leaders have 48:20 points and 86 goals, so the
        // goals against decide: 86-41 = 45 is ahead of 86-44 = 42.
        QCOMPARE(Clubs[0].Name, std::string("1. FC Köln"));
        QCOMPARE(Clubs[1].Name, std::string("Borussia Mönchengladbach"));
        QCOMPARE((QList<int>{Clubs[0].PlusPoints, Clubs[0].MinusPoints, Clubs[0].GoalsFor,
                             Clubs[0].GoalsAgainst}),
                 (QList<int>{48, 20, 86, 41}));
        QCOMPARE((QList<int>{Clubs[1].PlusPoints, Clubs[1].MinusPoints, Clubs[1].GoalsFor,
                             Clubs[1].GoalsAgainst}),
                 (QList<int>{48, 20, 86, 44}));
        QVERIFY(StatusText().startsWith(QStringLiteral("1. Bundesliga")));
        // Both files saved: the league in its slot order, every result kept.
        const QByteArray league = WorkDir::read(QStringLiteral("ligaeins.dat"));
        // The file keeps the order in which the clubs were written, so Hamburger SV still heads it
        // although the table in memory is led by Köln.
        QVERIFY(league.contains("\"1. FC K\xF6ln\",22,4,8,86,41,48,20\r\n"));
        QVERIFY(league.startsWith("18\r\n\"1. Bundesliga\"\r\n\"Hamburger SV\""));
        const QByteArray results = WorkDir::read(QStringLiteral("ligaeins.erg"));
        QCOMPARE(results.count("\"Spiel\","), 306);
        // The results file is in the single-byte encoding too, with both clubs first and the goals
        // after them, here 5:1 for Düsseldorf on matchday 1.
        QVERIFY(results.contains("\"Spiel\",1,\"06.08.1977\",\"Fortuna D\xFCsseldorf\",\"1. FC "
                                 "K\xF6ln\",5,1\r\n"));

        // The same file again: every row is kept already, nothing changes.
        const auto before = files();
        importInto("SSCommand1", fixture("matches_1977-78.csv"));
        QCOMPARE(os->messages.size(), 2);
        QVERIFY2(os->messages[1].text.startsWith(QStringLiteral("Alle 306 Ergebnisse")),
                 qPrintable(os->messages[1].text));
        QCOMPARE(files(), before);
    }

    void refusedFilesChangeNothing_data() {
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QStringList>("clubs");
        QTest::addColumn<QString>("message");
        QStringList withoutPauli = clubs1977();
        // One club is really missing, while the other only has its words in a different order. The
        // expected message lists both, so loose matching of names must not reach as far as
        // reordered words.
        withoutPauli.replace(17, QStringLiteral("Tennis Borussia Berlin"));
        withoutPauli.replace(16, QStringLiteral("Saarbrücken 1. FC"));
        QTest::newRow("unknown names")
            << fixture("matches_1977-78.csv") << withoutPauli
            << QStringLiteral("Diese Namen aus der Datei „matches_1977-78.csv“ passen zu keinem "
                              "Verein der Liga „1. Bundesliga“:\n\nFC St. Pauli\n1. FC "
                              "Saarbrücken\n\nEs wurde nichts übernommen.");
        QTest::newRow("broken file")
            << fixture("bad/import-open-quote.csv") << QStringList()
            << QStringLiteral("ist fehlerhaft (Zeile 3): Ein Anführungszeichen wird in dieser "
                              "Zeile nicht geschlossen.");
        // The file named here isn't a fixture: the test body writes it into the working directory
        // for every row.
        QTest::newRow("other goals in the file")
            << QStringLiteral("widerspruch.csv") << QStringList()
            << QStringLiteral("wird nicht übernommen (Zeile 3): Das Spiel Hamburger SV – 1. FC "
                              "Köln am 1. Spieltag steht mit 0:2 in der Datei, in Zeile 2 aber "
                              "mit 2:0.");
    }
    void refusedFilesChangeNothing() {
        QFETCH(QString, csv);
        QFETCH(QStringList, clubs);
        QFETCH(QString, message);
        WorkDir::write(QStringLiteral("widerspruch.csv"),
                       "Spieltag;Heim;Gast;Tore Heim;Tore Gast\r\n1;Hamburger SV;1. FC "
                       "K\xF6ln;2;0\r\n1;Hamburger SV;1. FC K\xF6ln;0;2\r\n");
        WorkDir::write(QStringLiteral("ligaeins.dat"), season1977League("1. Bundesliga", clubs));
        const auto before = files();
        importInto("SSCommand1", csv);
        QCOMPARE(os->messages.size(), 1);
        QVERIFY2(os->messages[0].text.contains(message), qPrintable(os->messages[0].text));
        QCOMPARE(files(), before); // no results file either
        QCOMPARE(StatusText(), ReadyText);
        // An empty canvas shows that a refused import doesn't draw the league either.
        QVERIFY(child()->canvas()->items().isEmpty());
    }

    void conflictWithAKeptResultRefusesTheWholeFile() {
        WorkDir::write(QStringLiteral("ligaeins.dat"), season1977League("1. Bundesliga"));
        WorkDir::write(QStringLiteral("erster.csv"), "home,away,home_goals,away_goals,matchday\n"
                                                     "Hamburger SV,VfL Bochum,1,1,1\n");
        importInto("SSCommand1", QStringLiteral("erster.csv"));
        // Taken after the first import, so the kept 1:1 is part of the state that must survive.
        const auto before = files();
        // Line 2 is new, line 3 contradicts the kept 1:1.
        WorkDir::write(QStringLiteral("zweiter.csv"),
                       "home,away,home_goals,away_goals,matchday\n"
                       "Werder Bremen,FC St. Pauli,2,0,1\nHamburger SV,VfL Bochum,3,1,1\n");
        importInto("SSCommand1", QStringLiteral("zweiter.csv"));
        QCOMPARE(os->messages.size(), 2);
        QVERIFY2(os->messages[1].text.contains(QStringLiteral("(Zeile 3)")) &&
                     os->messages[1].text.contains(QStringLiteral("schon mit 1:1 gebucht")),
                 qPrintable(os->messages[1].text));
        auto after = files();
        after.remove(QStringLiteral("zweiter.csv"));
        QCOMPARE(after, before);
    }

    void roundTripThroughTheResultsList() {
        WorkDir::write(QStringLiteral("ligaeins.dat"), season1977League("1. Bundesliga"));
        importInto("SSCommand1", fixture("matches_1977-78.csv"));
        // The results list as CSV, through "Speichern unter …".
        os->expectDialog(QStringLiteral("LIGAMENU"), [](QDialog& d) { click(&d, "SSCommand1"); });
        const QString list = dir->path() + QStringLiteral("/liste.csv");
        os->fileAnswers.append(list);
        trigger(window.get(), "ergebnissecsv");
        QCOMPARE(os->filePresets.last(), dir->path() + QStringLiteral("/ligaeins-ergebnisse.csv"));
        const QByteArray csv = WorkDir::read(list);
        // Unlike the results file of the league, this list is UTF-8 and puts the goals between the
        // two clubs.
        QVERIFY(
            csv.startsWith("\xEF\xBB\xBF\"Spieltag\";\"Datum\";\"Heim\";\"Tore Heim\";\"Tore "
                           "Gast\";\"Gast\"\r\n1;\"06.08.1977\";\"Fortuna D\xC3\xBCsseldorf\";5;1;"
                           "\"1. FC K\xC3\xB6ln\"\r\n"));
        // 306 results and the header line.
        QCOMPARE(csv.count("\r\n"), 307);
        // Into an empty league of the same clubs in another order: the same table.
        QStringList reversed = clubs1977();
        std::reverse(reversed.begin(), reversed.end());
        WorkDir::write(QStringLiteral("ligazwei.dat"), season1977League("Nachgespielt", reversed));
        importInto("SSCommand2", list);
        // One message per import. The export in between reports none.
        QCOMPARE(os->messages.size(), 2);
        LeagueData one, two;
        QVERIFY(ReadLeagueFile("ligaeins.dat", one));
        QVERIFY(ReadLeagueFile("ligazwei.dat", two));
        // Each file keeps its own slot order, and the second is the reverse of the first, so both
        // must be ranked before they can be compared place by place.
        SortClubs(one.clubs, one.count);
        SortClubs(two.clubs, two.count);
        for (int i = 0; i < 18; ++i)
            QCOMPARE(two.clubs[static_cast<std::size_t>(i)],
                     one.clubs[static_cast<std::size_t>(i)]);
        // And the results list as a web page.
        os->expectDialog(QStringLiteral("LIGAMENU"), [](QDialog& d) { click(&d, "SSCommand2"); });
        os->fileAnswers.append(dir->path() + QStringLiteral("/liste.html"));
        trigger(window.get(), "ergebnissehtml");
        const QByteArray html = WorkDir::read(QStringLiteral("liste.html"));
        QVERIFY(html.contains("<caption>Nachgespielt \xE2\x80\x93 Ergebnisse <span>Stand: "));
        QVERIFY(html.contains("<td>Fortuna D\xC3\xBCsseldorf</td><td class=\"n\">5:1</td>"));
    }

    void seasonChosenAndMatchdaysNumbered() {
        WorkDir::write(
            QStringLiteral("ligaregi.dat"),
            season1977League("Regionalliga", {QStringLiteral("Alpha"), QStringLiteral("Beta"),
                                              QStringLiteral("Gamma"), QStringLiteral("Delta")}));
        // Two seasons, no matchday column, a loose name ("ALPHA"), an unplayed game.
        WorkDir::write(QStringLiteral("zwei.csv"), "Season,Date,HomeTeam,AwayTeam,FTHG,FTAG\r\n"
                                                   "1976/77,01/08/76,Alpha,Beta,9,0\r\n"
                                                   "1977/78,06/08/77,ALPHA,Beta,2,1\r\n"
                                                   "1977/78,06/08/77,Gamma,Delta,0,0\r\n"
                                                   "1977/78,13/08/77,Beta,Gamma,1,3\r\n"
                                                   "1977/78,20/08/77,Delta,Alpha,,\r\n");
        // The file covers two seasons, so the import asks for one. The answer must be queued
        // before importInto triggers the action.
        os->inputAnswers = {QStringLiteral("1977/78")};
        importInto("Command3D1", QStringLiteral("zwei.csv"));
        QCOMPARE(os->inputPrompts.value(0),
                 QStringLiteral("Die Datei enthält 2 Spielzeiten (1976/77 bis 1977/78). Welche "
                                "Spielzeit soll übernommen werden?"));
        // The chosen season has four rows, and the one without goals is left out, leaving three.
        // Games of one date share a matchday: 6 August becomes the first and 13 August the second.
        QVERIFY2(os->messages.value(0).text.contains(
                     QStringLiteral("sind 3 Ergebnisse in die Liga „Regionalliga“ übernommen "
                                    "(1. bis 2. Spieltag)")),
                 qPrintable(os->messages.value(0).text));
        const QByteArray results = WorkDir::read(QStringLiteral("ligaregi.erg"));
        // Dates are read day first with a two-digit year, and "ALPHA" is saved in the league's own
        // spelling.
        QVERIFY(results.contains("\"Spiel\",1,\"06.08.1977\",\"Alpha\",\"Beta\",2,1\r\n"));
        QVERIFY(results.contains("\"Spiel\",2,\"13.08.1977\",\"Beta\",\"Gamma\",1,3\r\n"));
        // The 9:0 belongs to 1976/77, so its absence shows that the other season was filtered out.
        QVERIFY(!results.contains(",9,0"));
    }

    void scheduleAsCsvAndHtml() {
        const QStringList clubs = {QStringLiteral("Alpha"), QStringLiteral("Bären"),
                                   QStringLiteral("Gamma"), QStringLiteral("Delta")};
        WorkDir::write(QStringLiteral("ligaregi.dat"), season1977League("Regionalliga", clubs));
        // No fixture list yet: said, nothing asked.
        os->expectDialog(QStringLiteral("LIGAMENU"), [](QDialog& d) { click(&d, "Command3D1"); });
        trigger(window.get(), "spielplancsv");
        QCOMPARE(os->messages.value(0).text,
                 QStringLiteral("Für die Liga „Regionalliga“ gibt es noch keinen Spielplan."));
        QVERIFY(os->fileDialogs.isEmpty());

        // The schedule gets its names as UTF-8 from toStdString, while the league file above holds
        // them in Latin-1.
        std::vector<std::string> names;
        for (const QString& c : clubs)
            names.push_back(c.toStdString());
        Schedule schedule = GenerateSchedule(names);
        // Day, month and year of the first matchday, which the CSV below must show as 6.8.1977,
        // without leading zeros.
        SpreadDatesWeekly(schedule, 6, 8, 1977);
        QVERIFY(WriteScheduleFile(ScheduleFileName("ligaregi.dat"), schedule));
        for (const char* item : {"spielplancsv", "spielplanhtml"}) {
            // Each export opens its own league chooser, so the click is queued again on every
            // pass.
            os->expectDialog(QStringLiteral("LIGAMENU"),
                             [](QDialog& d) { click(&d, "Command3D1"); });
            os->fileAnswers.append(
                dir->path() + QStringLiteral("/plan.") +
                QLatin1String(std::string_view(item).ends_with("csv") ? "csv" : "html"));
            trigger(window.get(), item);
        }
        // The whole list is compared: exactly two presets also confirm that the first attempt,
        // without a schedule, asked for no file.
        QCOMPARE(os->filePresets,
                 (QStringList{dir->path() + QStringLiteral("/ligaregi-spielplan.csv"),
                              dir->path() + QStringLiteral("/ligaregi-spielplan.html")}));
        const QByteArray csv = WorkDir::read(QStringLiteral("plan.csv"));
        QVERIFY(csv.startsWith(
            "\xEF\xBB\xBF\"Spieltag\";\"Datum\";\"Heim\";\"Gast\"\r\n1;\"6.8.1977\";"));
        QCOMPARE(csv.count("\r\n"), 13); // 6 matchdays of 2 pairings and the header
        QVERIFY(csv.contains(";\"B\xC3\xA4ren\""));
        const QByteArray html = WorkDir::read(QStringLiteral("plan.html"));
        QVERIFY(html.contains("<caption>Regionalliga \xE2\x80\x93 Spielplan <span>"));
        QCOMPARE(html.count("<tr>"), 13);
        QVERIFY(StatusText().startsWith(QStringLiteral("Spielplan gespeichert in ")));
    }

    void failedWriteIsReportedAndChangesNothing() {
        showRegionalliga();
        const QString status = StatusText();
        // A directory occupies the name of the export file, so writing must fail without any need
        // for file permissions.
        QVERIFY(QDir().mkdir(QStringLiteral("ligaregi.csv")));
        exportBy(false, "alscsv");
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(QStringLiteral("„ligaregi.csv“")));
        QCOMPARE(os->messages[0].title, QStringLiteral("Fehler"));
        QCOMPARE(StatusText(), status);
        QVERIFY(QFileInfo(QStringLiteral("ligaregi.csv")).isDir());
        // An existing export is replaced only by a complete one: nothing
        // beside it is left behind.
        WorkDir::write(QStringLiteral("ligaregi.html"), "alt");
        exportBy(true, "alshtml");
        QVERIFY(WorkDir::read(QStringLiteral("ligaregi.html")).startsWith("<!DOCTYPE html>"));
        // The directory ligaregi.csv isn't counted, because only files are listed. A temporary
        // file left from either export would raise the number to 4.
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden).size(), 3); // .dat, .txt, .html
    }
};

// Supplies main() with an application object and runs the private slots as tests. The moc output
// has to be included below because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(ExchangeTest)
#include "gui_exchange.moc"
