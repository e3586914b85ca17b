// ANSICHT and FIEBER through the main window's menu: every table view in the
// table window and its text file, the crosstable byte for byte, the printouts,
// the position chart's lines, highlighting, pictures and printout.
#include "core/result_entry.h"
#include "core/text1252.h"
#include "core/views.h"
#include "gui_helpers.h"
#include "output/position_chart.h"
#include "views/ansicht.h"
#include "views/fieber.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPicture>
#include <QScreen>
#include <QScrollBar>

namespace {

// A four-club league of three matchdays, booked and kept in its results file.
void writeFourClubs() {
    struct Row {
        int matchday;
        const char* home;
        const char* away;
        int hg, ag;
    };
    // The scores give different leaders for different views. Alpha is first after matchday 1,
    // Delta after matchday 2 (a draw and a 3:0), and Gamma at the end, unbeaten with two draws and
    // a win at Alpha. Changing a score changes the expected leaders, the crosstable fixture and
    // the printed rows below.
    const Row rows[] = {{1, "Alpha", "Beta", 2, 1},  {1, "Gamma", "Delta", 0, 0},
                        {2, "Delta", "Alpha", 3, 0}, {2, "Beta", "Gamma", 1, 1},
                        {3, "Alpha", "Gamma", 1, 2}, {3, "Delta", "Beta", 0, 4}};
    LeagueData league;
    league.title = "Kreisliga";
    // Fills the clubs in the order Alpha, Beta, Gamma, Delta, so their indices are 0 to 3. The
    // same order decides which line of the chart and which flag of `highlighted` belongs to which
    // club.
    for (const char* n : {"Alpha", "Beta", "Gamma", "Delta"})
        league.clubs[static_cast<std::size_t>(league.count++)].Name = n;
    ResultsFile results;
    StartPart(results, league, 19950801);
    // Finds a club's index by its first letter and must match the order of the names above. A name
    // that begins with anything but A, B or G lands on 3, so a fifth club would need more than a
    // new row.
    auto slot = [](const char* n) {
        return static_cast<std::size_t>(n[0] == 'A' ? 0 : n[0] == 'B' ? 1 : n[0] == 'G' ? 2 : 3);
    };
    for (const Row& r : rows) {
        // Every match goes in twice, as a single result and into the totals of both clubs. The two
        // have to agree, because the program refuses to show a league whose totals differ from its
        // results.
        AddMatch(results, r.matchday, 0, r.home, r.away, r.hg, r.ag);
        QVERIFY(BookResult(league.clubs[slot(r.home)], league.clubs[slot(r.away)], r.hg, r.ag));
    }
    // One call leaves both files the tests use, ligaeins.dat with the clubs' totals and
    // ligaeins.erg with the matches.
    const Status s =
        SaveLeagueAndResults("ligaeins.dat", results, league.count, league.title, league.clubs);
    QVERIFY2(s, s.message.c_str());
}

// Records the polylines a painter draws (the club lines of the chart) with
// their pens; lines, rectangles and text are not kept.
class LineRecorder : public QPaintEngine {
public:
    // With all features claimed, QPainter hands shapes to the engine as they are instead of
    // breaking them up to emulate what an engine lacks.
    LineRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // `lines` and `colours` grow together, so the same index in both belongs to one polyline.
    QList<QPolygonF> lines;
    QList<QColor> colours;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Qt reports changes of state before the drawing they apply to, and the pen is meaningful here
    // only when its dirty flag is set. The last pen is kept for the polylines that follow.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen();
    }
    // QPainter's polylines arrive here with PolylineMode; filled polygons carry another mode and
    // are passed over.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (mode != PolylineMode)
            return;
        // The points belong to the caller and last only for this call, so they are copied.
        lines.append(QPolygonF(QList<QPointF>(points, points + count)));
        colours.append(m_pen.color());
    }
    // This empty override is needed: Qt's own version passes every line on to drawPolygon as a
    // two-point polyline, and any plain line in the chart would then be counted as a club's.
    void drawLines(const QLineF*, int) override {}
    void drawPath(const QPainterPath&) override {}
    // Keeps each piece of text with its baseline point and its full height, ascent plus descent,
    // from which chartsPositionNumbersHaveRoom works out whether two numbers touch.
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        texts.append({at, item.text(), item.ascent() + item.descent()});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    struct Text {
        QPointF baseline;
        QString text;
        double height;
    };
    QList<Text> texts;
    Type type() const override { return QPaintEngine::User; }

private:
    QPen m_pen;
};

// A paint device without pixels: a QPainter opened on it sends its drawing to `engine`, which the
// test reads afterwards. The engine is mutable because paintEngine() is const but has to return a
// pointer that can be changed through.
class RecordingDevice : public QPaintDevice {
public:
    mutable LineRecorder engine;
    QPaintEngine* paintEngine() const override { return &engine; }

protected:
    // Describes a page of 800 by 500 dots, the same size as the rectangle the tests paint into.
    // The millimetres follow from 96 dots per inch: 800 / 96 * 25.4 is about 211, and 500 / 96 *
    // 25.4 about 132.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return 800;
        case PdmHeight:
            return 500;
        case PdmWidthMM:
            return 211;
        case PdmHeightMM:
            return 132;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects this ratio multiplied by its fixed scale so that fractions fit into an
            // int; the scale itself therefore means a ratio of 1, in step with the case above.
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 96; // the resolutions
        }
    }
};

// The rank of line `club` at point `i` among all lines (1: highest on the page).
int rankAt(const QList<QPolygonF>& lines, int club, int i) {
    // Starts at 1 and adds one for every line that lies higher at this point; y grows downwards,
    // so higher means a smaller y. The margin of 0.01 keeps rounding from separating equal
    // heights, and a line never counts against itself.
    int rank = 1;
    for (const QPolygonF& other : lines)
        if (other[i].y() < lines[club][i].y() - 0.01)
            ++rank;
    return rank;
}

// A chart of `clubs` clubs over `days` matchdays whose table moves by a few
// places every matchday, as a season's does.
PositionChart wanderingChart(int clubs, int days) {
    PositionChart chart;
    // `order` holds the club at each place, first place at index 0. It is carried from one
    // matchday to the next, so the table drifts instead of being dealt anew.
    std::vector<int> order(static_cast<std::size_t>(clubs));
    for (int c = 0; c < clubs; ++c) {
        order[static_cast<std::size_t>(c)] = c;
        chart.names.push_back("Verein " + std::to_string(c + 1));
    }
    chart.positions.assign(order.size(), {});
    chart.plusPoints.assign(order.size(), {});
    std::vector<int> points(order.size(), 0);
    // A fixed seed and a small generator of its own give the same chart in every run and on every
    // platform. The multiplication may overflow, which is well defined for unsigned numbers; the
    // result is taken from the upper bits and lies in 0 to n - 1.
    unsigned seed = 7;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    for (int d = 1; d <= days; ++d) {
        chart.matchdays.push_back(d);
        // Half as many swaps as clubs per matchday, each between places at most five apart. With
        // 18 clubs, a = 3 and a second draw of 4 swap indices 3 and 8; a = 17 is capped to b = 17
        // and changes nothing.
        for (int k = 0; k < clubs / 2; ++k) {
            const int a = next(clubs), b = std::min(clubs - 1, a + 1 + next(5));
            std::swap(order[static_cast<std::size_t>(a)], order[static_cast<std::size_t>(b)]);
        }
        // Walks down the table and appends one position, counted from 1, and one points total to
        // every club, so all the inner lists end with `days` entries. A club gains 0 to 2 points a
        // matchday regardless of its place; the points only have to rise plausibly, not explain
        // the order.
        for (int p = 0; p < clubs; ++p) {
            const auto c = static_cast<std::size_t>(order[static_cast<std::size_t>(p)]);
            points[c] += next(3);
            chart.positions[c].push_back(p + 1);
            chart.plusPoints[c].push_back(points[c]);
        }
    }
    return chart;
}

} // namespace

// Drives the real main window through a scripted platform. The steps for a dialogue are handed to
// `os` first and the menu entry is triggered after that; the dialogues run within the trigger, so
// files, messages and printouts can be checked as soon as it returns. A failed QVERIFY or QCOMPARE
// inside such steps leaves only the lambda, not the test function.
class ViewsTest : public QObject, MainWindowFixture<> {
    Q_OBJECT

    // ANSICHT for the 1. Bundesliga from the menu, with `steps` in it.
    void openViews(const std::function<void(Ansicht&)>& steps) {
        // The cast relies on the dialogue named ANSICHT being an Ansicht. `steps` is captured by
        // reference, which holds because the dialogue is finished before openViews returns.
        os->expectDialog(QStringLiteral("ANSICHT"),
                         [&](QDialog& d) { steps(static_cast<Ansicht&>(d)); });
        trigger(window.get(), "erste6");
    }
    // Reads the league back from disk, so that expected values come from what the program itself
    // would load. On failure it warns and returns what there is, and the comparison in the calling
    // test then has to fail.
    static LeagueData league() {
        LeagueData l;
        const Status s = ReadLeagueFile("ligaeins.dat", l);
        if (!s)
            qWarning("%s", s.message.c_str());
        return l;
    }
    static ResultsFile results() {
        ResultsFile r;
        const Status s = ReadResultsFile("ligaeins.erg", r);
        if (!s)
            qWarning("%s", s.message.c_str());
        return r;
    }

private slots:
    void initTestCase() { InitTabuligaResources(); }
    // Runs before every test and every data row, so each starts with fresh files. The world comes
    // first because the league is written under relative names; the files and the date are in
    // place before the main window opens.
    void init() {
        openWorld();
        writeFourClubs();
        os->date = QStringLiteral("3.9.1995");
        openMainWindow();
    }
    void cleanup() { tearDownWorld(); }

    // `row` is the entry in ANSICHT's list and `kind` the matching view of the core, both passed
    // as int to need no registered type. A matchday of 0 stands for views that take none.
    void tableViewsShowAndWriteTheirFile_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("matchday");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("leader");
        QTest::newRow("after 1") << int(Ansicht::AfterMatchday) << 1 << int(ViewKind::AfterMatchday)
                                 << "ligaeins-spieltag1.txt"
                                 << "Alpha";
        QTest::newRow("after 2") << int(Ansicht::AfterMatchday) << 2 << int(ViewKind::AfterMatchday)
                                 << "ligaeins-spieltag2.txt"
                                 << "Delta";
        // Alpha and Delta have each won one and lost one at home; Alpha leads with 3:3 goals
        // against Delta's 3:4, so this row also depends on the goals and not just on the points.
        QTest::newRow("home") << int(Ansicht::Home) << 0 << int(ViewKind::Home)
                              << "ligaeins-heim.txt"
                              << "Alpha";
        // Gamma drew 1:1 at Beta and won 2:1 at Alpha. Beta also won away, but lost its other away
        // match.
        QTest::newRow("away") << int(Ansicht::Away) << 0 << int(ViewKind::Away)
                              << "ligaeins-auswaerts.txt"
                              << "Gamma";
        // Four clubs meet once each in three matchdays, so the first half covers all the matches
        // booked and has the final leader.
        QTest::newRow("first half")
            << int(Ansicht::FirstHalf) << 0 << int(ViewKind::FirstHalf) << "ligaeins-hinrunde.txt"
            << "Gamma";
        QTest::newRow("form") << int(Ansicht::Form) << 0 << int(ViewKind::Form)
                              << "ligaeins-form.txt"
                              << "Gamma";
    }
    void tableViewsShowAndWriteTheirFile() {
        QFETCH(int, row);
        QFETCH(int, matchday);
        QFETCH(int, kind);
        QFETCH(QString, file);
        QFETCH(QString, leader);
        openViews([&](Ansicht& v) {
            QCOMPARE(v.Kombi1->count(), 3);
            v.Liste1->setCurrentRow(row);
            // The box counts from 0 and matchdays from 1, so matchday 2 is index 1.
            if (matchday > 0)
                v.Kombi1->setCurrentIndex(matchday - 1);
            // The matchday can be chosen for the one view that uses it and is locked for the
            // others.
            QCOMPARE(v.Kombi1->isEnabled(), row == Ansicht::AfterMatchday);
            click(&v, "SSCommand1");
        });
        // The expected table comes from the same core function the window relies on. The leader
        // from the data row is checked separately, so an error in that function cannot hide by
        // appearing on both sides.
        ViewTable expected;
        QVERIFY(ComputeView(league(), results(), static_cast<ViewKind>(kind), matchday, expected));
        QCOMPARE(QString::fromStdString(expected.table.clubs[0].Name), leader);
        const QByteArray bytes = WorkDir::read(file);
        // The file is compared as bytes in Windows-1252, including the date, which must be the one
        // init() sets.
        QCOMPARE(bytes.toStdString(), *text1252::encode(renderViewText(expected, "3.9.1995")));
        const QStringList lines = canvasLines(TableWindow());
        QVERIFY(lines.size() >= 5);
        QVERIFY2(lines[1].contains(leader), qPrintable(lines[1]));
        QVERIFY(StatusText().contains(file));
        QVERIFY(StatusText().startsWith(QStringLiteral("Kreisliga, ")));
        QVERIFY(TableWindow()->shownTable());
    }

    void crosstableIsTheFixtureByteForByte() {
        openViews([&](Ansicht& v) {
            v.Liste1->setCurrentRow(Ansicht::Cross);
            click(&v, "SSCommand1");
        });
        // The expected file comes from the source tree's fixtures. Both sides are read as raw
        // bytes, so line ends and the encoding count too.
        QFile fixture(QStringLiteral(TABULIGA_FIXTURES "/views/kreuz4.txt"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QCOMPARE(WorkDir::read(QStringLiteral("ligaeins-kreuz.txt")), fixture.readAll());
        const QStringList lines = canvasLines(TableWindow());
        // The columns follow the final table, Gamma, Beta, Delta, Alpha, with names cut to four
        // letters. In the next line Gamma has a single score, its one home match, the 0:0 against
        // Delta.
        QCOMPARE(lines.value(0), QStringLiteral("Gamm|Beta|Delt|Alph"));
        QCOMPARE(lines.value(1), QStringLiteral("Gamma|0:0"));
    }

    void printsTheViewAndTheCrosstable() {
        openViews([&](Ansicht& v) {
            v.Liste1->setCurrentRow(Ansicht::Home);
            // Printing leaves ANSICHT open, so both views are printed in one visit.
            click(&v, "SSCommand2");
            v.Liste1->setCurrentRow(Ansicht::Cross);
            click(&v, "SSCommand2");
            click(&v, "SSCommand3");
        });
        QCOMPARE(os->printed.size(), 2);
        QVERIFY(os->printed[0].finished);
        QVERIFY(
            os->printed[0].lines().join(QLatin1Char('\n')).contains(QStringLiteral("Heimtabelle")));
        const QStringList cross = os->printed[1].lines();
        QVERIFY(cross.join(QLatin1Char('\n')).contains(QStringLiteral("Kreuztabelle")));
        // Delta's home matches in column order: 0:4 against Beta, then 3:0 against Alpha.
        QVERIFY(cross.contains(QStringLiteral("Delta|0:4|3:0")));
    }

    void withoutResultsItSaysSo() {
        // The league file stays, so what is missing is the results alone. No dialogue is announced
        // here, as the message has to come in place of ANSICHT.
        QVERIFY(QFile::remove(QStringLiteral("ligaeins.erg")));
        trigger(window.get(), "erste6");
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(QStringLiteral("noch keine Spielergebnisse")));
        QVERIFY(os->dialogsRun.isEmpty());
    }

    void handEditedLeagueIsNotShown() {
        QByteArray bytes = WorkDir::read(QStringLiteral("ligaeins.dat"));
        // Makes sure the text to be changed is there; otherwise the replacement would do nothing
        // and the test would look at an untouched league. Alpha's totals are one win, no draw and
        // two defeats, as the three matches give.
        QVERIFY(bytes.contains("\"Alpha\",1,0,2,"));
        bytes.replace("\"Alpha\",1,0,2,", "\"Alpha\",2,0,2,"); // one more win, by hand
        WorkDir::write(QStringLiteral("ligaeins.dat"), bytes);
        trigger(window.get(), "erste6");
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(QStringLiteral("passen nicht")));
        QVERIFY(os->dialogsRun.isEmpty());
    }

    void chartDrawsOneLinePerClubThroughItsPositions() {
        PositionChart chart;
        QVERIFY(ComputePositionChart(league(), results(), chart));
        ChartOptions options;
        RecordingDevice device;
        {
            // The inner block ends the painter, and with it the drawing, before the recorded lines
            // are read.
            QPainter p(&device);
            paintPositionChart(p, QRectF(0, 0, 800, 500), chart, options);
        }
        const QList<QPolygonF>& lines = device.engine.lines;
        QCOMPARE(lines.size(), 4);
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(lines[c].size(), 3);
            // Compares the drawing with the data at every matchday: the club in place 1 must have
            // the highest point, and the club in place 4 the lowest. This also relies on the lines
            // being drawn in club order while none is chosen.
            for (int i = 0; i < 3; ++i)
                QCOMPARE(rankAt(lines, c, i), chart.positions[c][i]);
            // Matchdays from left to right.
            QVERIFY(lines[c][0].x() < lines[c][1].x() && lines[c][1].x() < lines[c][2].x());
        }
        // A chosen club is drawn last, over the grey ones, in colour.
        options.highlighted = {false, false, true, false};
        RecordingDevice again;
        {
            QPainter p(&again);
            paintPositionChart(p, QRectF(0, 0, 800, 500), chart, options);
        }
        QCOMPARE(again.engine.lines.size(), 4);
        // Gamma's line has exactly the same points as in the first drawing; choosing a club
        // changes its colour and its turn, not its course.
        QCOMPARE(again.engine.lines.last(), lines[2]);
        QVERIFY(again.engine.colours.last() != again.engine.colours.first());
    }

    // The position numbers beside the chart never write over each other; a
    // usual league has every one of them.
    void chartsPositionNumbersHaveRoom_data() {
        // `everyNumber` tells whether all positions must be labelled. At 56 clubs a height of 500
        // leaves less than 9 dots per place, so the chart may leave numbers out.
        QTest::addColumn<int>("clubs");
        QTest::addColumn<bool>("everyNumber");
        QTest::newRow("18 clubs") << 18 << true;
        QTest::newRow("24 clubs") << 24 << true;
        QTest::newRow("56 clubs") << 56 << false;
    }
    void chartsPositionNumbersHaveRoom() {
        QFETCH(int, clubs);
        QFETCH(bool, everyNumber);
        // Twice clubs - 1 matchdays is a full season with home and return matches: 34 for 18
        // clubs, 110 for 56.
        const PositionChart chart = wanderingChart(clubs, 2 * (clubs - 1));
        RecordingDevice device;
        {
            QPainter p(&device);
            paintPositionChart(p, QRectF(0, 0, 800, 500), chart, ChartOptions{});
        }
        // The matchdays stand on the lowest line of numbers; the positions
        // are the numbers above it.
        QList<LineRecorder::Text> numbers;
        // y grows downwards, so the lowest line on the page is the largest y; the start value lies
        // below any real one.
        double lowest = -1e9;
        for (const LineRecorder::Text& t : device.engine.texts) {
            bool isNumber = false;
            // Only texts that are whole numbers count, which leaves out names such as "Verein 3".
            t.text.toInt(&isNumber);
            if (isNumber) {
                numbers << t;
                lowest = std::max(lowest, t.baseline.y());
            }
        }
        QList<LineRecorder::Text> positions;
        for (const LineRecorder::Text& t : numbers)
            if (t.baseline.y() < lowest - 1)
                positions << t;
        QVERIFY(!positions.isEmpty());
        QCOMPARE(positions.first().text, QStringLiteral("1"));
        // Going down the page the numbers must rise, and neighbouring baselines must lie at least
        // one text height apart, less half a dot for rounding.
        for (qsizetype i = 1; i < positions.size(); ++i) {
            QVERIFY(positions[i].text.toInt() > positions[i - 1].text.toInt());
            QVERIFY2(positions[i].baseline.y() - positions[i - 1].baseline.y() >=
                         positions[i].height - 0.5,
                     qPrintable(positions[i - 1].text + QStringLiteral(" / ") + positions[i].text));
        }
        if (everyNumber)
            QCOMPARE(positions.size(), clubs);
        else
            QVERIFY(positions.size() >= clubs / 5);
    }

    // Qt's raster engine takes quicker ways to the pixels of the chart's
    // lines on the screen's picture formats only; on any other format every
    // pixel goes the general way. Both give the same chart.
    void chartDrawsTheSamePixelsByEveryWay_data() {
        // `ratio` is the number of image pixels per logical unit; 1.5 puts the lines at fractions
        // of a pixel.
        QTest::addColumn<int>("clubs");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("plusPoints");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("18 clubs") << 18 << 1.0 << false << false;
        QTest::newRow("56 clubs, three chosen") << 56 << 1.0 << false << true;
        QTest::newRow("56 clubs, plus points") << 56 << 1.0 << true << true;
        QTest::newRow("56 clubs at 1.5") << 56 << 1.5 << false << true;
        QTest::newRow("56 clubs at 2") << 56 << 2.0 << true << false;
    }
    void chartDrawsTheSamePixelsByEveryWay() {
        QFETCH(int, clubs);
        QFETCH(double, ratio);
        QFETCH(bool, plusPoints);
        QFETCH(bool, chosen);
        const PositionChart chart = wanderingChart(clubs, 2 * (clubs - 1));
        ChartOptions options;
        options.plusPoints = plusPoints;
        options.title = QStringLiteral("Testliga");
        if (chosen)
            options.highlighted = {true, false, false, true, false, false, false, true};
        const QRectF area(0, 0, 900, 560);
        // Paints the chart into an image of the given format. At a ratio of 1.5 the image has 1350
        // by 840 pixels, while the chart still paints into 900 by 560 units. The result is
        // converted to RGB32 so that images of different formats can be compared.
        const auto drawn = [&](QImage::Format format) {
            QImage image((area.size() * ratio).toSize(), format);
            image.setDevicePixelRatio(ratio);
            // A new QImage has undefined contents, so without this the unpainted parts could
            // differ between two drawings.
            image.fill(Qt::white);
            {
                QPainter p(&image);
                paintPositionChart(p, area, chart, options);
            }
            return image.convertToFormat(QImage::Format_RGB32);
        };
        const QImage screen = drawn(QImage::Format_RGB32);
        const QImage general = drawn(QImage::Format_ARGB32);
        QCOMPARE(drawn(QImage::Format_ARGB32_Premultiplied), screen);
        // Counts the differing pixels, so a failure shows how far the two ways are apart.
        int differ = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                differ += screen.pixel(x, y) != general.pixel(x, y);
        QCOMPARE(differ, 0);
        // The grey lines are there: a column through the middle of the plot
        // crosses most of them.
        const int x = screen.width() / 3;
        // Counts pixels of exactly this grey; edges blended with the background do not match. The
        // bound below is loose because lines cross and chosen ones cover others: 1 pixel for 18
        // clubs, 20 for 56.
        int grey = 0;
        for (int y = 0; y < screen.height(); ++y)
            grey += screen.pixelColor(x, y) == QColor(0xb8, 0xb8, 0xb8);
        QVERIFY2(grey >= clubs / 2 - 8, qPrintable(QString::number(grey)));
    }

    // FIEBER takes the keyboard from ANSICHT as it shows, before the window
    // system shows it: its first drawing then already shows the list's
    // focus, and the window system's word that it is active draws nothing
    // again. On X no window is active once ANSICHT has closed; the offscreen
    // platform keeps it active, so the test takes that away as X does.
    void chartWindowIsActiveBeforeItIsShown() {
        // Installed on the application, this filter sees the events of every object. It takes the
        // active window away when ANSICHT hides, and at the first window shown after that it notes
        // whether FIEBER was already active.
        struct Watch : QObject {
            bool shown = false, active = false;
            bool eventFilter(QObject* o, QEvent* e) override {
                auto* w = qobject_cast<QWidget*>(o);
                if (e->type() == QEvent::Hide && w && w->objectName() == QLatin1String("ANSICHT") &&
                    QApplication::activeWindow() == w)
                    QApplication::setActiveWindow(nullptr);
                // The window system's window of the dialogue shows after it.
                if (e->type() == QEvent::Show && o->isWindowType() && !shown) {
                    QWidget* dialog = QApplication::activeWindow();
                    shown = true;
                    active = dialog && dialog->objectName() == QLatin1String("FIEBER") &&
                             dialog->windowHandle() == o;
                }
                // Watches without holding anything back; the events go on to their receivers.
                return false;
            }
        } watch;
        os->expectDialog(QStringLiteral("ANSICHT"), [&](QDialog& d) {
            auto& v = static_cast<Ansicht&>(d);
            // ANSICHT has to be active in earnest, or the filter's condition at its hiding would
            // not be met.
            v.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&v));
            v.Liste1->setCurrentRow(Ansicht::Chart);
            // Installed only now, so that the showing of ANSICHT itself is not taken for FIEBER's.
            qApp->installEventFilter(&watch);
            click(&v, "SSCommand1");
        });
        os->expectDialog(QStringLiteral("FIEBER"), [&](QDialog& d) {
            qApp->removeEventFilter(&watch);
            QCOMPARE(QApplication::activeWindow(), &d);
            click(&d, "SSCommand5");
        });
        trigger(window.get(), "erste6");
        // Removes the filter also when FIEBER never opened and its steps did not run; otherwise
        // this call does nothing.
        qApp->removeEventFilter(&watch);
        QVERIFY(watch.shown);
        QVERIFY(watch.active);
    }

    // Every access key of the chart window presses or reaches one control
    // only, and the window stays within the screen, also a small one.
    void chartWindowsKeysAreItsOwnAndItFitsTheScreen_data() {
        QTest::addColumn<QRect>("screen");
        QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024);
        QTest::newRow("800x600") << QRect(0, 0, 800, 600);
        QTest::newRow("640x480 beside a panel") << QRect(0, 24, 640, 456);
    }
    void chartWindowsKeysAreItsOwnAndItFitsTheScreen() {
        QFETCH(QRect, screen);
        // The screen has to be set before the dialogues open, since FIEBER is measured against it.
        os->screen = screen;
        os->expectDialog(QStringLiteral("ANSICHT"), [&](QDialog& d) {
            auto& v = static_cast<Ansicht&>(d);
            v.Liste1->setCurrentRow(Ansicht::Chart);
            click(&v, "SSCommand1");
        });
        os->expectDialog(QStringLiteral("FIEBER"), [&](QDialog& d) {
            // Collects the texts under their access key; a key with two texts is used twice. Texts
            // without a key gather under the empty sequence, which the check below lets pass.
            QMap<QKeySequence, QStringList> keys;
            for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
                if (!b->objectName().startsWith(QLatin1String("qt_")))
                    keys[QKeySequence::mnemonic(b->text())] << b->text();
            for (QLabel* l : d.findChildren<QLabel*>())
                if (l->buddy())
                    keys[QKeySequence::mnemonic(l->text())] << l->text();
            for (auto it = keys.cbegin(); it != keys.cend(); ++it)
                QVERIFY2(it.key().isEmpty() || it.value().size() == 1,
                         qPrintable(it.value().join(QLatin1String(" / "))));
            QVERIFY(keys.size() >= 6);
            QVERIFY2(screen.contains(d.geometry()), qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                                                   .arg(d.width())
                                                                   .arg(d.height())
                                                                   .arg(d.x())
                                                                   .arg(d.y())));
            click(&d, "SSCommand5");
        });
        trigger(window.get(), "erste6");
    }

    // FIEBER's list keeps the measures of its rows, for the next opening
    // too; they are Qt's own, also after a name or the font has changed, and
    // in an opening after one that measured a longer name in a larger font.
    void chartWindowsListMeasuresItsRowsAsQtDoes() {
        // The second opening starts after the first has measured a longer name at 24 pixels, so
        // measures wrongly kept would show. The loop asks for failures because a failed comparison
        // in the steps leaves only their lambda.
        for (int opening = 0; opening < 2 && !QTest::currentTestFailed(); ++opening) {
            os->expectDialog(QStringLiteral("ANSICHT"), [&](QDialog& d) {
                auto& v = static_cast<Ansicht&>(d);
                v.Liste1->setCurrentRow(Ansicht::Chart);
                click(&v, "SSCommand1");
            });
            os->expectDialog(QStringLiteral("FIEBER"), [&](QDialog& d) {
                auto& f = static_cast<Fieber&>(d);
                // An ordinary QListWidget with the same texts and geometry serves as the measure.
                // It is a child of the dialogue, so both are laid out under the same conditions.
                QListWidget plain(&f);
                plain.setGeometry(f.Liste1->geometry());
                for (int i = 0; i < f.Liste1->count(); ++i)
                    plain.addItem(f.Liste1->item(i)->text());
                plain.show();
                // Lets pending layout work finish, then compares the rectangle of every row and
                // the range of the horizontal scroll bar, which depends on the widest row.
                const auto same = [&] {
                    QCoreApplication::processEvents();
                    for (int i = 0; i < plain.count(); ++i)
                        QCOMPARE(f.Liste1->visualItemRect(f.Liste1->item(i)),
                                 plain.visualItemRect(plain.item(i)));
                    QCOMPARE(f.Liste1->horizontalScrollBar()->maximum(),
                             plain.horizontalScrollBar()->maximum());
                };
                same();
                const QString longer =
                    QStringLiteral("Borussia Mönchengladbach und Umgebung von 1900");
                f.Liste1->item(1)->setText(longer);
                plain.item(1)->setText(longer);
                same();
                // Proves that the longer name really exceeds the width; otherwise the scroll bars
                // would agree at 0 and say nothing.
                QVERIFY(plain.horizontalScrollBar()->maximum() > 0);
                QFont larger = f.Liste1->font();
                larger.setPixelSize(24);
                f.Liste1->setFont(larger);
                plain.setFont(larger);
                same();
                click(&f, "SSCommand5");
            });
            trigger(window.get(), "erste6");
        }
    }

    // FIEBER opens with the first club current and none chosen, as Qt's list
    // makes it on its first focus; the focus then draws only its mark, and
    // the window looks as a whole new drawing of it does.
    void chartWindowsListDrawsOnlyTheFocusMark() {
        os->expectDialog(QStringLiteral("ANSICHT"), [&](QDialog& d) {
            auto& v = static_cast<Ansicht&>(d);
            v.Liste1->setCurrentRow(Ansicht::Chart);
            click(&v, "SSCommand1");
        });
        os->expectDialog(QStringLiteral("FIEBER"), [&](QDialog& d) {
            auto& f = static_cast<Fieber&>(d);
            QCOMPARE(f.Liste1->currentRow(), 0);
            QVERIFY(f.Liste1->selectedItems().isEmpty());
            f.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f));
            // The focus first goes elsewhere and the drawing this causes is finished, so that what
            // is recorded below comes from the list gaining the focus.
            f.Kombi1->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
            // Adds up the regions of all paint events it sees. It is put on the viewport, as that
            // is where a list draws its rows.
            struct Painted : QObject {
                QRegion region;
                bool eventFilter(QObject*, QEvent* e) override {
                    if (e->type() == QEvent::Paint)
                        region += static_cast<QPaintEvent*>(e)->region();
                    return false;
                }
            } painted;
            f.Liste1->viewport()->installEventFilter(&painted);
            f.Liste1->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            f.Liste1->viewport()->removeEventFilter(&painted);
            QVERIFY(!painted.region.isEmpty());
            // Everything painted must lie within the current row; a redrawing of the whole list
            // would reach beyond it.
            QVERIFY(f.Liste1->visualRect(f.Liste1->currentIndex())
                        .contains(painted.region.boundingRect()));
            const auto shown = [&f] {
                return f.screen()->grabWindow(f.winId()).toImage().convertToFormat(
                    QImage::Format_RGB32);
            };
            const QImage focused = shown();
            QVERIFY(!focused.isNull());
            // Forces a complete redrawing of the list; if the small drawing had left anything out,
            // this picture would differ from the one before.
            f.Liste1->update();
            f.Liste1->viewport()->update();
            QCoreApplication::processEvents();
            QCOMPARE(shown(), focused);
            // Space chooses the current club, as before.
            QTest::keyClick(f.Liste1, Qt::Key_Space);
            QCOMPARE(f.options().highlighted, (std::vector<bool>{true, false, false, false}));
            click(&f, "SSCommand5");
        });
        trigger(window.get(), "erste6");
    }

    void chartWindowHighlightsSavesAndPrints() {
        const QString svg = dir->path() + QStringLiteral("/kurve.svg");
        const QString pdf = dir->path() + QStringLiteral("/druck.pdf");
        // Answers the save dialogue and sends the printout to a PDF file, both prepared before the
        // window opens.
        os->fileAnswers = {svg};
        os->printer = ScriptedPlatform::Printer::Pdf;
        os->printerPdf = pdf;
        os->expectDialog(QStringLiteral("ANSICHT"), [&](QDialog& d) {
            auto& v = static_cast<Ansicht&>(d);
            v.Liste1->setCurrentRow(Ansicht::Chart);
            click(&v, "SSCommand1");
        });
        os->expectDialog(QStringLiteral("FIEBER"), [&](QDialog& d) {
            auto& f = static_cast<Fieber&>(d);
            QCOMPARE(f.Liste1->count(), 4);
            f.Liste1->item(2)->setSelected(true);
            // Selecting a row shows at once in the window's options and in those of the chart
            // `Bild1`; index 2 is Gamma.
            QCOMPARE(f.options().highlighted, (std::vector<bool>{false, false, true, false}));
            QCOMPARE(f.Bild1->options().highlighted, f.options().highlighted);
            f.Kombi1->setCurrentIndex(1);
            QVERIFY(f.Bild1->options().plusPoints);
            QImage png;
            QVERIFY(png.loadFromData(f.render(Fieber::Format::Png), "PNG"));
            QCOMPARE(png.size(), QSize(1600, 1000));
            QVERIFY(f.render(Fieber::Format::Pdf).startsWith("%PDF"));
            click(&f, "SSCommand2");
            click(&f, "SSCommand4");
            click(&f, "SSCommand5");
        });
        trigger(window.get(), "erste6");
        QVERIFY(WorkDir::read(svg).contains("<svg"));
        QVERIFY(WorkDir::read(pdf).startsWith("%PDF"));
        // Exactly one file dialogue: saving asks for a name, printing does not.
        QCOMPARE(os->fileDialogs.size(), 1);
        QVERIFY(os->filePresets.value(0).endsWith(QStringLiteral("ligaeins-fieber.svg")));
        QCOMPARE(StatusText(), ReadyText);
    }
};

// Supplies main() with a QApplication and runs the slots. The moc file is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(ViewsTest)
#include "gui_views.moc"
