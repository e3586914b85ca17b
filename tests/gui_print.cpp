// Printing: the league and eternal paper layouts, the text printout, the
// three print questions, a missing or failing printer and the PDF output.
#include "core/ranking.h"
#include "core/text_lines.h"
#include "gui_helpers.h"
#include "gui_print_helpers.h"
#include "output/paper_medium.h"
#include "platform/text_qt.h"
#include "print/print_dialogs.h"
#include "print/printing.h"
#include "scripted_platform.h"
#include "shell/dialogs.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

using Job = ScriptedPlatform::PrintedJob;

// Expected heading row of both tables, in the form Job::lines() gives: the items of one line
// joined by '|'. "Platz  Verein" is a single item with two blanks inside; each further heading is
// an item of its own.
const QString kLeagueHeads = QStringLiteral("Platz  Verein|Spiele|g|u|v|Tore|Punkte");

// Sorts a copy of the global table and compares it club by club, so the check itself never
// reorders Clubs. With ClubCount 0 it returns true, which is why the callers also check the club
// count or the name of the first club.
bool ranked() {
    ClubTable copy = Clubs;
    SortClubs(copy, ClubCount);
    for (int i = 0; i < ClubCount; ++i)
        if (!(copy[i] == Clubs[i]))
            return false;
    return true;
}

// Matches whole lines exactly. The cast is there because Qt 6 counts in qsizetype, while QCOMPARE
// wants both sides to have the same type.
int countOf(const QStringList& lines, const QString& line) {
    return static_cast<int>(lines.count(line));
}

} // namespace

// The tests share global state (Clubs, ClubCount, LeagueFile, DateFormat, MenuMode) and the
// scripted platform os, which records print jobs, messages, questions and beeps. Qt Test runs
// init() before and cleanup() after each test function and each of its data rows, so no row may
// count on what an earlier one left behind.
class PrintTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private:
    // Width of one paper column in the printer font, the unit of the expected x positions. Columns
    // count from 1 in the layouts, so column 10 lies at 9 * column().
    double column() const { return paperColumn(QFontMetricsF(os->printerFont)); }
    double advance(const QString& text) const {
        return QFontMetricsF(os->printerFont).horizontalAdvance(text);
    }
    const ScriptedPlatform::PrintedItem* itemOn(const Job& job, int line,
                                                const QString& text) const {
        for (const auto& item : job.items)
            if (item.page * job.linesPerPage + item.line == line && item.text == text)
                return &item;
        return nullptr;
    }
    // Left edge of an item, -1 when the line does not hold it.
    double xOf(const Job& job, int line, const QString& text) const {
        const auto* item = itemOn(job, line, text);
        return item ? item->x : -1;
    }
    // Leaves the clubs in the order of the file, which is not the ranking: "SV Dörfchen 56" comes
    // first here but is 56th once sorted. Tests that expect ranked rows call SortTable()
    // afterwards.
    void loadEternal() {
        copyFixture("ewig56.dat", QStringLiteral("ligaewig.dat"));
        QVERIFY(LoadLeague("ligaewig.dat").ok());
    }

private slots:
    void initTestCase() { InitTabuligaResources(); }
    void init() {
        openWorld();
        checkHourglass = true;
        // A known status text at the start lets the tests tell whether an action replaced it with
        // ReadyText or left it alone.
        SetStatus(QStringLiteral("Tabelle drucken"));
    }
    void cleanup() { tearDownWorld(); }

    void leagueOf24ClubsGives34Lines() {
        // Nothing was shown since the start: the date still has its form.
        copyFixture("liga24.dat", QStringLiteral("ligaeins.dat"));
        QVERIFY(DateFormat.empty());
        LeagueFile = "ligaeins.dat";
        // No league is loaded beforehand: the call reads the file named in LeagueFile itself,
        // ranks it and prints it. It also fills in DateFormat, which the printed date needs.
        PrintLeagueTable();

        QCOMPARE(DateFormat, std::string("d/m/yyyy"));
        QCOMPARE(os->printed.size(), 1);
        const Job& job = os->printed[0];
        QVERIFY(job.finished);
        QCOMPARE(job.pages, 1);
        const QStringList lines = job.lines();
        QCOMPARE(lines.size(), 34);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(lines[i], QString());
        QCOMPARE(lines[5], QStringLiteral("1. Bundesliga|Stand:|12.5.1996"));
        QCOMPARE(lines[6], macrons(58));
        QCOMPARE(lines[7], QString());
        QCOMPARE(lines[8], kLeagueHeads);
        QCOMPARE(lines[9], macrons(69));
        // The blanks around each number belong to the item text. The points follow from the three
        // result counts: 2 * 24 + 0 = 48 for and 2 * 10 + 0 = 20 against.
        QCOMPARE(lines[10],
                 QString::fromUtf8(
                     " 1 |SV Grün-Weiß Kohlstedt| 34 | 24 | 0 | 10 | 102 |:| 40 | 48 |:| 20 "));
        QCOMPARE(
            lines[19],
            QString::fromUtf8(" 10 |1. FC Weißenhagen| 34 | 15 | 4 | 15 | 75 |:| 50 | 34 |:| 34 "));
        QCOMPARE(
            lines[33],
            QString::fromUtf8(" 24 |Olympia Schäftlarn| 34 | 1 | 3 | 30 | 33 |:| 80 | 5 |:| 63 "));

        // Items start at their columns; numbers end in the same place
        // whatever their digit count.
        const double c = column();
        QCOMPARE(xOf(job, 5, QStringLiteral("1. Bundesliga")), 9 * c);
        QCOMPARE(xOf(job, 5, QStringLiteral("Stand:")), 41 * c);
        QCOMPARE(xOf(job, 5, QStringLiteral("12.5.1996")), 48 * c);
        QCOMPARE(xOf(job, 8, QStringLiteral("Punkte")), 62 * c);
        // Alignment is done by column: each missing digit moves the start one column to the right,
        // so " 9 " starts at column width 1 and " 10 " at 0.
        const auto* nine = itemOn(job, 18, QStringLiteral(" 9 "));
        const auto* ten = itemOn(job, 19, QStringLiteral(" 10 "));
        QVERIFY(nine && ten);
        QCOMPARE(nine->x, 1 * c);
        QCOMPARE(ten->x, 0.0);
        // A shift by a whole column makes up for a missing digit that is narrower than a column.
        // The right ends may therefore differ by exactly that surplus, c minus the width of "0";
        // the 1e-6 absorbs floating-point rounding.
        const double slack = c - advance(QStringLiteral("0")) + 1e-6;
        QVERIFY(std::abs((nine->x + advance(nine->text)) - (ten->x + advance(ten->text))) <= slack);
        // The same check in the goals column, again one digit apart (102 and 75), so the same
        // slack applies.
        const auto* goals3 = itemOn(job, 10, QStringLiteral(" 102 "));
        const auto* goals2 = itemOn(job, 19, QStringLiteral(" 75 "));
        QVERIFY(goals3 && goals2);
        QVERIFY(std::abs((goals3->x + advance(goals3->text)) -
                         (goals2->x + advance(goals2->text))) <= slack);
        QCOMPARE(StatusText(), QStringLiteral("Tabelle drucken"));
    }

    // The globals hold a ranked league of 18 clubs when printing starts. Printing must replace the
    // count, the title and the clubs together, or rows of the old league would mix with the new
    // one.
    void afterPrintingTheTableIsThatLeagueRanked() {
        // Another league was loaded and shown before.
        WorkDir::write(QStringLiteral("ligazwei.dat"), leagueBytes("2. Bundesliga", 18));
        QVERIFY(LoadLeague("ligazwei.dat").ok());
        SortTable();
        copyFixture("liga24.dat", QStringLiteral("ligaeins.dat"));
        const QByteArray before = WorkDir::read(QStringLiteral("ligaeins.dat"));

        LeagueFile = "ligaeins.dat";
        PrintLeagueTable();
        QCOMPARE(ClubCount, short(24));
        QCOMPARE(LeagueTitle, std::string("1. Bundesliga"));
        QCOMPARE(Clubs[0].Name, std::string("SV Grün-Weiß Kohlstedt"));
        QVERIFY(ranked());
        // Printing writes no file.
        QCOMPARE(WorkDir::read(QStringLiteral("ligaeins.dat")), before);
        // Covers the whole working directory, so a stray output file under any name fails the
        // test. The fixed order of the expected list relies on QDir sorting by name by default.
        QCOMPARE(QDir().entryList(QDir::Files),
                 (QStringList{QStringLiteral("ligaeins.dat"), QStringLiteral("ligazwei.dat")}));
    }

    void eternalTableOf56ClubsGives63Lines() {
        loadEternal();
        SortTable();
        PrintEternalTable();
        QCOMPARE(DateFormat, std::string("d/m/yyyy"));
        QCOMPARE(os->printed.size(), 1);
        const Job& job = os->printed[0];
        QVERIFY(job.finished);
        const QStringList lines = job.lines();
        QCOMPARE(lines.size(), 63);
        QCOMPARE(lines[0], QString());
        QCOMPARE(lines[1], QString());
        QCOMPARE(lines[2],
                 QStringLiteral("      Ewige Tabelle der Bundesliga     Stand: |12.5.1996"));
        // The six blanks are an item of their own and the separator is placed after them. Its left
        // edge thus depends on the width of a blank in the font, not on a column.
        QCOMPARE(lines[3], QStringLiteral("      |") + macrons(50));
        QCOMPARE(lines[4], QString());
        QCOMPARE(lines[5], kLeagueHeads);
        QCOMPARE(lines[6], macrons(79));
        QCOMPARE(lines[7], QString::fromUtf8(" 1 |SV Grün-Weiß Kohlstedt| 1600 | 900 | 400 | 300 | "
                                             "3200 |:| 1800 | 2200 |:| 1000 "));
        // Four-digit minus points stay on their row.
        QCOMPARE(
            lines[10],
            QString::fromUtf8(
                " 4 |VfR Oberröblingen| 2447 | 855 | 382 | 1210 | 3050 |:| 1821 | 2092 |:| 2802 "));
        QCOMPARE(lines[62],
                 QString::fromUtf8(
                     " 56 |SV Dörfchen 56| 555 | 75 | 70 | 410 | 450 |:| 2185 | 220 |:| 890 "));
        // The heading of the file is not printed.
        QVERIFY(!job.lines().join(QLatin1Char('|')).contains(QStringLiteral("1. Bundesliga")));
        const double c = column();
        QCOMPARE(xOf(job, 10, QStringLiteral(" 2802 ")), 71 * c);
        QCOMPARE(xOf(job, 5, QStringLiteral("Tore")), 55 * c);
    }

    void rowsPastTheBottomGoOnOnTheNextPage_data() {
        QTest::addColumn<int>("pageLines");
        // The printout has 63 lines, so the pages are 63 divided by the page length, rounded up:
        // 62 gives 2, 20 gives 4 (three full pages and 3 lines), and 7 gives exactly 9. The rows
        // that divide evenly catch an empty page added at the end.
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 80 << 1;
        QTest::newRow("exactly full") << 63 << 1;
        QTest::newRow("one row over") << 62 << 2;
        QTest::newRow("four pages") << 20 << 4;
        QTest::newRow("nine full pages") << 7 << 9;
    }
    void rowsPastTheBottomGoOnOnTheNextPage() {
        QFETCH(int, pageLines);
        QFETCH(int, pages);
        loadEternal();
        SortTable();
        // The first job is the reference: with 80 lines per page the 63 lines fit on one page. The
        // second job prints the same table with the page length under test.
        os->printerPageLines = 80;
        PrintEternalTable();
        os->printerPageLines = pageLines;
        PrintEternalTable();
        QCOMPARE(os->printed.size(), 2);
        const Job& paged = os->printed[1];
        // No empty page after the last row; the same lines in the same order,
        // headings only once.
        QCOMPARE(paged.pages, pages);
        QCOMPARE(paged.lines(), os->printed[0].lines());
        QCOMPARE(countOf(paged.lines(), kLeagueHeads), 1);
        // item.line counts within its page, so it must stay below the page length even on later
        // pages.
        for (const auto& item : paged.items)
            QVERIFY(item.line >= 0 && item.line < pageLines);
    }

    void textPrintoutStartsAtColumn8AndKeepsEmptyLines() {
        copyFixture("druck.txt", QStringLiteral("bedien.txt"));
        LeagueFile = "bedien.txt";
        PrintTextFile();
        QCOMPARE(os->printed.size(), 1);
        const Job& job = os->printed[0];
        QVERIFY(job.finished);
        QCOMPARE(
            job.lines(),
            (QStringList{QString::fromUtf8("TABULIGA – Druckprobe"), QString(),
                         QString::fromUtf8("Zeile mit Kommas, Semikolon; und „Anführung“"),
                         QString(), QString(), QStringLiteral("   eingerückt um drei Leerzeichen"),
                         QStringLiteral("Ende, mit Komma,")}));
        // The indented line starts at the same x as the others, because its three leading blanks
        // stay part of the text instead of moving the item.
        for (const auto& item : job.items)
            QCOMPARE(item.x, 7 * column());
    }

    // A line end closes the line before it and does not open a new one. "a\r\nb\r\n" therefore
    // gives two lines, the same as without the last line end, and an empty file gives none.
    void textLines_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("no last line end") << QByteArray("a\r\nb") << QStringList{u"a"_s, u"b"_s};
        // Traced: the first CR LF closes an empty line, then "a", two empty lines, "b", and one
        // more empty line from the last CR LF.
        QTest::newRow("empty lines") << QByteArray("\r\na\r\n\r\n\r\nb\r\n\r\n")
                                     << QStringList{u""_s, u"a"_s, u""_s, u""_s, u"b"_s, u""_s};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("commas and quotes")
            << QByteArray("\"x\",1,2\r\n") << QStringList{u"\"x\",1,2"_s};
        QTest::newRow("lone LF and CR")
            << QByteArray("a\nb\rc") << QStringList{u"a"_s, u"b"_s, u"c"_s};
    }
    void textLines() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, lines);
        QStringList got;
        for (const std::string& line : SplitTextLines(text.toStdString()))
            got.append(qs(line));
        QCOMPARE(got, lines);
    }

    // The second row creates a directory under the file's name: the path exists but cannot be read
    // as text, so testing for existence alone would not be enough.
    void unreadableTextFileIsReported_data() {
        QTest::addColumn<bool>("directory");
        QTest::newRow("missing") << false;
        QTest::newRow("a directory") << true;
    }
    void unreadableTextFileIsReported() {
        QFETCH(bool, directory);
        if (directory)
            QVERIFY(QDir().mkdir(QStringLiteral("bedien.txt")));
        LeagueFile = "bedien.txt";
        PrintTextFile();
        QVERIFY(os->printed.isEmpty());
        QVERIFY(os->questions.isEmpty());
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(QString::fromUtf8("„bedien.txt“")));
        QVERIFY(os->messages[0].text.contains(QStringLiteral("gelesen")));
    }

    // A missing file is noticed before the league in memory is touched: the 18 clubs and their
    // title are still there afterwards.
    void missingLeagueBeepsAndPrintsNothing() {
        WorkDir::write(QStringLiteral("ligazwei.dat"), leagueBytes("2. Bundesliga", 18));
        QVERIFY(LoadLeague("ligazwei.dat").ok());
        LeagueFile = "ligaregi.dat";
        PrintLeagueTable();
        QCOMPARE(os->beeps, 1);
        QCOMPARE(os->messages.size(), 1);
        QCOMPARE(os->messages[0].text, QStringLiteral("Liga ist noch nicht erstellt!"));
        QCOMPARE(os->messages[0].title, QStringLiteral("Status"));
        QVERIFY(os->printed.isEmpty());
        QCOMPARE(ClubCount, short(18));
        QCOMPARE(LeagueTitle, std::string("2. Bundesliga"));
    }

    void brokenLeagueFileIsReportedAndNothingPrinted() {
        // The data breaks off after one short club record, so the file exists but cannot be read
        // as a league. The message names the file, unlike the one for a league that does not
        // exist.
        WorkDir::write(QStringLiteral("ligaeins.dat"), "3\r\n\"1. Bundesliga\"\r\n\"A\",1,0,0\r\n");
        LeagueFile = "ligaeins.dat";
        PrintLeagueTable();
        QVERIFY(os->printed.isEmpty());
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(QStringLiteral("ligaeins.dat")));
        QCOMPARE(ClubCount, short(0));
    }

    void failingPrinterIsReported_data() {
        QTest::addColumn<bool>("recording");
        QTest::newRow("error at the end of the job") << true;
        QTest::newRow("printer cannot start the job") << false;
    }
    // The two rows fail at different moments. With printerFails the job is recorded and the error
    // comes at its end, so one job is in os->printed; with the uncreatable PDF nothing is
    // recorded. Both must end in the same warning.
    void failingPrinterIsReported() {
        QFETCH(bool, recording);
        copyFixture("liga24.dat", QStringLiteral("ligaeins.dat"));
        if (recording) {
            os->printerFails = true;
        } else {
            // A PDF printer whose file cannot be created fails as a printer does.
            os->printer = ScriptedPlatform::Printer::Pdf;
            // The folder "fehlt" is never created, which is what makes opening the file fail.
            os->printerPdf = dir->path() + QStringLiteral("/fehlt/druck.pdf");
        }
        LeagueFile = "ligaeins.dat";
        PrintLeagueTable();
        QCOMPARE(os->printed.size(), recording ? 1 : 0);
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(
            os->messages[0].text.startsWith(QStringLiteral("Der Drucker meldet einen Fehler.")));
        QVERIFY(os->messages[0].icon == Platform::Icon::Warning);
        // A PDF file is offered when there is no printer, not when a printer fails.
        QVERIFY(os->questions.isEmpty());
        QCOMPARE(QDir().entryList(QDir::Files), QStringList{QStringLiteral("ligaeins.dat")});
        QCOMPARE(ClubCount, short(24));
    }

    void pdfFileThatCannotBeWrittenIsReported() {
        copyFixture("liga24.dat", QStringLiteral("ligaeins.dat"));
        // A directory with the name of the PDF blocks the output file. The user has agreed to the
        // PDF, so the failure must be reported, and the directory must still be there afterwards.
        QVERIFY(QDir().mkdir(QStringLiteral("ligaeins.pdf")));
        os->printer = ScriptedPlatform::Printer::None;
        os->questionAnswers = {true};
        LeagueFile = "ligaeins.dat";
        PrintLeagueTable();
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(QString::fromUtf8("„ligaeins.pdf“")));
        QVERIFY(QFileInfo(QStringLiteral("ligaeins.pdf")).isDir());
        QCOMPARE(QDir().entryList(QDir::Files), QStringList{QStringLiteral("ligaeins.dat")});
    }

    void noPrinterOffersAPdfFile_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QString>("firstLine");
        const QString league = QStringLiteral("1. Bundesliga Stand: 12.5.1996");
        const QString eternal = QStringLiteral("Ewige Tabelle der Bundesliga Stand: 12.5.1996");
        const QString text = QString::fromUtf8("TABULIGA – Druckprobe");
        QTest::newRow("league, yes") << 0 << true << u"ligaeins.pdf"_s << league;
        QTest::newRow("league, no") << 0 << false << u"ligaeins.pdf"_s << league;
        QTest::newRow("eternal, yes") << 1 << true << u"ligaewig.pdf"_s << eternal;
        QTest::newRow("text, yes") << 2 << true << u"bedien.pdf"_s << text;
        QTest::newRow("text, no") << 2 << false << u"bedien.pdf"_s << text;
    }
    // Each kind of printout proposes its own file name, and the question must quote it. The file
    // may appear only after a yes; after a no there is neither a file nor a message.
    void noPrinterOffersAPdfFile() {
        QFETCH(int, kind);
        QFETCH(bool, yes);
        QFETCH(QString, pdf);
        QFETCH(QString, firstLine);
        os->printer = ScriptedPlatform::Printer::None;
        os->questionAnswers = {yes};
        copyFixture("liga24.dat", QStringLiteral("ligaeins.dat"));
        copyFixture("druck.txt", QStringLiteral("bedien.txt"));
        if (kind == 0) {
            LeagueFile = "ligaeins.dat";
            PrintLeagueTable();
        } else if (kind == 1) {
            loadEternal();
            PrintEternalTable();
        } else {
            LeagueFile = "bedien.txt";
            PrintTextFile();
        }
        QCOMPARE(os->questions.size(), 1);
        QVERIFY(os->questions[0].text.startsWith(
            QStringLiteral("Es ist kein Standarddrucker eingerichtet.")));
        QVERIFY(
            os->questions[0].text.contains(QString::fromUtf8("„") + pdf + QString::fromUtf8("“")));
        QVERIFY(os->messages.isEmpty());
        QCOMPARE(QFile::exists(pdf), yes);
        if (!yes)
            return;
        QVERIFY(WorkDir::read(pdf).startsWith("%PDF-"));
        QVERIFY(QDir().entryList(QDir::Files).contains(pdf));
        // Both fixtures are copied in each row, so two input files and the PDF make 3. The eternal
        // row adds ligaewig.dat and makes 4.
        QCOMPARE(QDir().entryList(QDir::Files).size(), kind == 1 ? 4 : 3);
        if (pdftotext().isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the PDF is not read back");
        const QStringList text = foldedLines(pdfText(pdf).split(QLatin1Char('\n')));
        QVERIFY(!text.isEmpty());
        QCOMPARE(text[0], firstLine);
    }

    // Belongs to pdfPrinterOutputReadsBack() further down: Qt Test pairs the two by the "_data"
    // suffix, not by their position.
    void pdfPrinterOutputReadsBack_data() {
        QTest::addColumn<bool>("eternal");
        QTest::newRow("league") << false;
        QTest::newRow("eternal") << true;
    }
    void separatorLinesSpanTheirColumns_data() {
        QTest::addColumn<bool>("eternal");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QList<int>>("lengths");
        // Lines count from 0, columns from 1. The league title's separator starts at column 10, or
        // x = 9 columns, and is 58 columns long. A column of 0 in the eternal row means there is
        // no fixed column to compare with.
        QTest::newRow("league") << false << QList<int>{6, 9} << QList<int>{10, 1}
                                << QList<int>{58, 69};
        // The title's separator follows six blanks of the font.
        QTest::newRow("eternal") << true << QList<int>{3, 6} << QList<int>{0, 1}
                                 << QList<int>{50, 79};
    }
    void separatorLinesSpanTheirColumns() {
        QFETCH(bool, eternal);
        QFETCH(QList<int>, lines);
        QFETCH(QList<int>, columns);
        QFETCH(QList<int>, lengths);
        copyFixture("liga24.dat", QStringLiteral("ligaeins.dat"));
        if (eternal) {
            loadEternal();
            SortTable();
            PrintEternalTable();
        } else {
            LeagueFile = "ligaeins.dat";
            PrintLeagueTable();
        }
        QCOMPARE(os->printed.size(), 1);
        const double column = FontMedium(QFontMetricsF(os->printerFont)).columnWidth();
        QList<ScriptedPlatform::PrintedItem> rules;
        // A positive ruleWidth marks an item that is drawn as a rule. Both layouts have exactly
        // two, compared in the order they were printed.
        for (const auto& item : os->printed[0].items)
            if (item.ruleWidth > 0)
                rules.append(item);
        QCOMPARE(rules.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(rules[i].line, lines[i]);
            QCOMPARE(rules[i].ruleWidth, lengths[i] * column);
            if (columns[i] > 0)
                QCOMPARE(rules[i].x, (columns[i] - 1) * column);
            else
                QVERIFY(rules[i].x > 0);
            // The macrons would have ended short of the columns they stand for.
            QVERIFY(QFontMetricsF(os->printerFont).horizontalAdvance(rules[i].text) <
                    rules[i].ruleWidth);
            QCOMPARE(rules[i].text, QString(lengths[i], QChar(0xAF)));
        }
    }

    void pdfPrinterOutputReadsBack() {
        // The printer path end to end (QPrinter in PDF form), read back as text.
        QFETCH(bool, eternal);
        if (pdftotext().isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        copyFixture("liga24.dat", QStringLiteral("ligaeins.dat"));
        // Runs twice with the same data: first on the recording printer, which yields the expected
        // lines, then on a real QPrinter that writes a PDF.
        auto print = [&] {
            if (eternal) {
                loadEternal();
                SortTable();
                PrintEternalTable();
            } else {
                LeagueFile = "ligaeins.dat";
                PrintLeagueTable();
            }
        };
        print();
        QCOMPARE(os->printed.size(), 1);
        const QStringList expected = foldedLines(os->printed[0].lines());
        // Every line with text; the two separator lines are drawn, not written.
        QCOMPARE(expected.size(), eternal ? 58 : 26);

        os->printer = ScriptedPlatform::Printer::Pdf;
        os->printerPdf = dir->path() + QStringLiteral("/druck.pdf");
        print();
        QVERIFY(os->messages.isEmpty());
        const QString text = pdfText(os->printerPdf);
        QString why;
        QVERIFY2(sameLines(expected, text, &why), qPrintable(why));
        // Ended after the last line: no empty page follows.
        auto probe = std::make_unique<QPrinter>(QPrinter::HighResolution);
        probe->setOutputFormat(QPrinter::PdfFormat);
        probe->setOutputFileName(dir->path() + QStringLiteral("/probe.pdf"));
        auto job = printerJob(std::move(probe));
        const int perPage = PaperMedium(*job).linesPerPage();
        job->finish();
        const int lines = static_cast<int>(os->printed[0].lines().size());
        // Integer division rounded up: 63 lines at 62 per page give (63 + 61) / 62 = 2, at 63 per
        // page (63 + 62) / 63 = 1.
        QCOMPARE(pdfPages(text), (lines + perPage - 1) / perPage);
        if (!eternal)
            QCOMPARE(pdfPages(text), 1);
    }

    void questions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("question");
        QTest::newRow("DRUCKER") << u"DRUCKER"_s << u"Drucker eingeschaltet?"_s;
        QTest::newRow("DRUCKER1") << u"DRUCKER1"_s << u"Drucker bereit?"_s;
        QTest::newRow("DRUCKER2") << u"DRUCKER2"_s << u"Drucker bereit?"_s;
    }
    void questions() {
        QFETCH(QString, name);
        QFETCH(QString, question);
        std::unique_ptr<PrintQuestion> d;
        if (name == QStringLiteral("DRUCKER"))
            d = std::make_unique<Drucker>();
        else if (name == QStringLiteral("DRUCKER1"))
            d = std::make_unique<Drucker1>();
        else
            d = std::make_unique<Drucker2>();
        d->show();
        QCOMPARE(d->objectName(), name);
        // The dialog must be centred on a screen of 1280 x 1024.
        QCOMPARE(d->pos(), QPoint((1280 - d->width()) / 2, (1024 - d->height()) / 2));
        QCOMPARE(d->SSPanel1->geometry(), d->rect());
        QLabel* label = nullptr;
        for (QLabel* l : d->SSPanel1->findChildren<QLabel*>())
            if (l->text() == question)
                label = l;
        QVERIFY(label);
        QVERIFY(label->font().bold());
        QCOMPARE(d->SSCommand1->text(), QStringLiteral("&Ja"));
        // The second button shows a picture and no text, so it needs an accessible name for screen
        // readers.
        QVERIFY(d->SSCommand2->text().isEmpty());
        QVERIFY(!d->SSCommand2->icon().isNull());
        QVERIFY(!d->SSCommand2->accessibleName().isEmpty());
        QVERIFY(d->SSCommand1->geometry().right() < d->SSCommand2->geometry().left());
        auto* bild = d->findChild<QLabel*>(QStringLiteral("Bild1"));
        // Only DRUCKER2 has this extra picture, and it must fit between the two buttons without
        // touching either.
        QCOMPARE(bild != nullptr, name == QStringLiteral("DRUCKER2"));
        if (bild) {
            QVERIFY(!bild->pixmap().isNull());
            QVERIFY(bild->geometry().left() > d->SSCommand1->geometry().right());
            QVERIFY(bild->geometry().right() < d->SSCommand2->geometry().left());
        }
    }

    // Builds 3 dialogs times 4 answers, 12 rows. Only "Ja" prints. The status turns to ReadyText
    // after DRUCKER and DRUCKER1 whatever the answer, while DRUCKER2 leaves it as it was.
    void answers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("how"); // 0 Ja, 1 picture, 2 Escape, 3 close box
        QTest::addColumn<int>("printed");
        QTest::addColumn<bool>("ready");
        const char* names[] = {"DRUCKER", "DRUCKER1", "DRUCKER2"};
        const char* hows[] = {"Ja", "picture", "Escape", "close box"};
        for (const char* n : names)
            for (int how = 0; how < 4; ++how)
                QTest::newRow(QByteArray(n).append(", ").append(hows[how]).constData())
                    << QString::fromLatin1(n) << how << (how == 0 ? 1 : 0)
                    << (qstrcmp(n, "DRUCKER2") != 0);
    }
    void answers() {
        QFETCH(QString, name);
        QFETCH(int, how);
        QFETCH(int, printed);
        QFETCH(bool, ready);
        copyFixture("liga24.dat", QStringLiteral("ligaeins.dat"));
        copyFixture("druck.txt", QStringLiteral("bedien.txt"));
        if (name == QStringLiteral("DRUCKER1"))
            loadEternal();
        LeagueFile = name == QStringLiteral("DRUCKER2") ? "bedien.txt" : "ligaeins.dat";
        // DRUCKER2 prints only in a suitable mode: with 1 it does, with 5, as in
        // drucker2PrintsOnlyPlainTextStyle(), it does not.
        MenuMode = 1;
        // The handler has to be registered before the dialog is opened, because it supplies the
        // answer while the dialog runs.
        os->expectDialog(name, [how](QDialog& d) {
            if (how == 0)
                click(&d, "SSCommand1");
            else if (how == 1)
                click(&d, "SSCommand2");
            else if (how == 2)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
        });
        if (name == QStringLiteral("DRUCKER"))
            OpenDrucker();
        else if (name == QStringLiteral("DRUCKER1"))
            OpenDrucker1();
        else
            OpenDrucker2();
        QCOMPARE(os->dialogsRun, QStringList{name});
        QCOMPARE(os->printed.size(), printed);
        QCOMPARE(StatusText(), ready ? ReadyText : QStringLiteral("Tabelle drucken"));
        QVERIFY(os->messages.isEmpty());
    }

    void drucker1RanksTheTableBeforePrinting() {
        loadEternal();
        // Shows that the table is unranked before the dialog, so the order found afterwards can
        // only come from OpenDrucker1().
        QCOMPARE(Clubs[0].Name, std::string("SV Dörfchen 56"));
        os->expectDialog(QStringLiteral("DRUCKER1"), [](QDialog& d) { click(&d, "SSCommand1"); });
        OpenDrucker1();
        QVERIFY(ranked());
        QCOMPARE(Clubs[0].Name, std::string("SV Grün-Weiß Kohlstedt"));
        QCOMPARE(os->printed.size(), 1);
        QVERIFY(os->printed[0].lines()[7].contains(QString::fromUtf8("|SV Grün-Weiß Kohlstedt|")));
    }

    void drucker2PrintsOnlyPlainTextStyle() {
        copyFixture("druck.txt", QStringLiteral("bedien.txt"));
        LeagueFile = "bedien.txt";
        MenuMode = 5;
        os->expectDialog(QStringLiteral("DRUCKER2"), [](QDialog& d) { click(&d, "SSCommand1"); });
        OpenDrucker2();
        QVERIFY(os->printed.isEmpty());
    }

    void yesPrintsOnceOnly() {
        copyFixture("liga24.dat", QStringLiteral("ligaeins.dat"));
        LeagueFile = "ligaeins.dat";
        Drucker d;
        d.show();
        d.SSCommand1->click();
        // The second click comes after the question has been answered and must not start another
        // job.
        d.SSCommand1->click();
        QCOMPARE(os->printed.size(), 1);
    }

    void printFromTheMenuAfterAnotherTableWasShown() {
        MdiForm1 window;
        window.resize(1280, 1000);
        window.show();
        WorkDir::write(QStringLiteral("ligazwei.dat"), leagueBytes("2. Bundesliga", 18));
        copyFixture("liga24.dat", QStringLiteral("ligaeins.dat"));
        // Shows the second league first, so the globals hold 18 other clubs when "erste3" asks for
        // the first league to be printed. The printout and the globals must then be those of the
        // 24 clubs.
        trigger(&window, "zweite2");
        QVERIFY(!window.child()->canvas()->items().isEmpty());
        QFile::remove(QStringLiteral("ligazwei.txt"));

        os->expectDialog(QStringLiteral("DRUCKER"), [](QDialog& d) { click(&d, "SSCommand1"); });
        trigger(&window, "erste3");
        QCOMPARE(os->beeps, 1);
        QCOMPARE(os->printed.size(), 1);
        QCOMPARE(os->printed[0].lines().size(), 34);
        QCOMPARE(LeagueTitle, std::string("1. Bundesliga"));
        QCOMPARE(ClubCount, short(24));
        QVERIFY(ranked());
        QCOMPARE(StatusText(), ReadyText);
        QVERIFY(!QFile::exists(QStringLiteral("ligaeins.txt")));
    }
};

// Generates main() with an application object and runs the test slots. The .moc include after it
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(PrintTest)
#include "gui_print.moc"
