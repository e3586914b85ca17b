// Tables from the results: after a matchday, home and away, halves, form, the
// crosstable and the positions of the position chart.
#include "core/file_io.h"
#include "core/result_entry.h"
#include "core/text1252.h"
#include "core/views.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <map>
#include <sstream>

namespace {

// One match of the fixture. The fields follow the order the tests write results in, home and away
// and then the goals, not the column order of the CSV file.
struct Row {
    int matchday;
    std::string home, away;
    int homeGoals, awayGoals;
};

// Splits on bare commas with no quoting, so a comma inside a club name would shift the columns.
// The columns run matchday, home, home goals, away goals, away. A file that cannot be opened
// yields an empty list instead of an error, which is why callers check the number of rows first.
std::vector<Row> readMatches(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line); // header
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        // A file with CRLF line ends leaves the '\r' on the line, where it would become part of
        // the away club's name.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // std::stoi throws on an empty field, so a blank line must not get as far as the
        // conversion.
        if (line.empty())
            continue;
        std::stringstream ss(line);
        std::string md, home, hg, ag, away;
        std::getline(ss, md, ',');
        std::getline(ss, home, ',');
        std::getline(ss, hg, ',');
        std::getline(ss, ag, ',');
        std::getline(ss, away, ',');
        rows.push_back(Row{std::stoi(md), home, away, std::stoi(hg), std::stoi(ag)});
    }
    return rows;
}

// A league of the clubs of `rows` (in order of first appearance) with every
// result booked, and its results file.
void buildSeason(const std::vector<Row>& rows, LeagueData& league, ResultsFile& results) {
    league = LeagueData{};
    league.title = "1. Bundesliga";
    std::map<std::string, int> slot;
    for (const Row& r : rows)
        for (const std::string* n : {&r.home, &r.away})
            if (!slot.count(*n)) {
                // The slot is the club's index in league.clubs, taken before the count goes up.
                // Tests rely on this order of first appearance when they address clubs by number.
                slot[*n] = league.count;
                league.clubs[static_cast<std::size_t>(league.count++)].Name = *n;
            }
    results = ResultsFile{};
    // Copied while the league has its names but no bookings yet, so the part starts from a table
    // without the results that are added to it below.
    LeagueData empty = league;
    StartPart(results, empty, 19940801);
    for (const Row& r : rows) {
        AddMatch(results, r.matchday, 0, r.home, r.away, r.homeGoals, r.awayGoals);
        // The same result goes into the league table and the results file, so the two agree.
        // ASSERT_TRUE needs a function returning void, hence the output parameters; on failure it
        // leaves only this function, and the caller goes on.
        ASSERT_TRUE(BookResult(league.clubs[static_cast<std::size_t>(slot[r.home])],
                               league.clubs[static_cast<std::size_t>(slot[r.away])], r.homeGoals,
                               r.awayGoals));
    }
}

// Looks up by name because views are ranked and their order differs from the league's slots. The
// pointer refers into the table passed in and must not outlive it; an unknown name gives nullptr.
const ClubRecord* find(const LeagueData& t, const std::string& name) {
    for (int i = 0; i < t.count; ++i)
        if (t.clubs[static_cast<std::size_t>(i)].Name == name)
            return &t.clubs[static_cast<std::size_t>(i)];
    return nullptr;
}

// Adding two 16-bit values yields an int, and brace initialisation refuses to narrow it, so each
// sum is cast back. The values must stand in the order in which Figures declares its fields.
Figures plus(const Figures& a, const Figures& b) {
    return Figures{static_cast<std::int16_t>(a.Won + b.Won),
                   static_cast<std::int16_t>(a.Drawn + b.Drawn),
                   static_cast<std::int16_t>(a.Lost + b.Lost),
                   static_cast<std::int16_t>(a.GoalsFor + b.GoalsFor),
                   static_cast<std::int16_t>(a.GoalsAgainst + b.GoalsAgainst),
                   static_cast<std::int16_t>(a.PlusPoints + b.PlusPoints),
                   static_cast<std::int16_t>(a.MinusPoints + b.MinusPoints)};
}

// Gives each test a freshly built 1994/95 season: the booked league table serves as the expected
// whole, and the results file is what the views are computed from.
class Season : public ::testing::Test {
protected:
    void SetUp() override {
        rows = readMatches(std::string(TABULIGA_FIXTURES) + "/matches_1994-95.csv");
        // 18 clubs playing each other home and away make 18 * 17 = 306 matches. A fatal failure in
        // SetUp keeps the test body from running on a missing or cut fixture.
        ASSERT_EQ(rows.size(), 306u);
        buildSeason(rows, league, results);
    }
    std::vector<Row> rows;
    LeagueData league;
    ResultsFile results;
};

// Season derives from the plain Test class so that TEST_F can use it; the parameter interface is
// added here only for the tests that run once per matchday.
class AfterMatchday : public Season, public ::testing::WithParamInterface<int> {};

TEST_P(AfterMatchday, EqualsTheSumsOfTheFirstMatchdays) {
    const int n = GetParam();
    std::vector<Row> firstN;
    for (const Row& r : rows)
        if (r.matchday <= n)
            firstN.push_back(r);
    // The expected table is booked from just the first n matchdays, while the view gets the
    // results of the whole season and has to leave out the later ones itself.
    LeagueData expected;
    ResultsFile ignored;
    buildSeason(firstN, expected, ignored);

    ViewTable view;
    ASSERT_TRUE(ComputeView(league, results, ViewKind::AfterMatchday, n, view));
    EXPECT_EQ(view.table.title, "1. Bundesliga, nach dem " + std::to_string(n) + ". Spieltag");
    // 0 means the view counts from the start of the part; a direct change in the results moves it,
    // as the Split test shows with 3.
    EXPECT_EQ(view.fromMatchday, 0);
    ASSERT_EQ(view.table.count, 18);
    for (int i = 0; i < expected.count; ++i) {
        const ClubRecord& e = expected.clubs[static_cast<std::size_t>(i)];
        const ClubRecord* got = find(view.table, e.Name);
        ASSERT_NE(got, nullptr) << e.Name;
        EXPECT_EQ(FiguresOf(*got), FiguresOf(e)) << e.Name << " after matchday " << n;
    }
    // Ranked like the league table: plus points never rise down the table.
    for (int i = 1; i < view.table.count; ++i)
        EXPECT_GE(view.table.clubs[static_cast<std::size_t>(i - 1)].PlusPoints,
                  view.table.clubs[static_cast<std::size_t>(i)].PlusPoints);
}

// The first matchday, the last of the first half and the last of the season, where no result is
// left out.
INSTANTIATE_TEST_SUITE_P(Matchdays, AfterMatchday, ::testing::Values(1, 17, 34));

TEST_F(Season, FinalTableHasDortmundFirst) {
    ViewTable view;
    ASSERT_TRUE(ComputeView(league, results, ViewKind::AfterMatchday, 34, view));
    EXPECT_EQ(view.table.clubs[0].Name, "Borussia Dortmund");
    EXPECT_EQ(view.table.clubs[0].PlusPoints, 49);
    EXPECT_EQ(view.table.clubs[1].Name, "Werder Bremen");
}

// Home plus away, and first plus second half, give the whole table.
TEST_F(Season, SplitsAddUpToTheWhole) {
    // The two kinds of a pair must not share a match and must leave none out, or the sums below
    // would differ from the league table.
    const std::pair<ViewKind, ViewKind> splits[] = {{ViewKind::Home, ViewKind::Away},
                                                    {ViewKind::FirstHalf, ViewKind::SecondHalf}};
    for (const auto& [a, b] : splits) {
        ViewTable one, two;
        ASSERT_TRUE(ComputeView(league, results, a, 0, one));
        ASSERT_TRUE(ComputeView(league, results, b, 0, two));
        for (int i = 0; i < league.count; ++i) {
            const ClubRecord& whole = league.clubs[static_cast<std::size_t>(i)];
            const ClubRecord* x = find(one.table, whole.Name);
            const ClubRecord* y = find(two.table, whole.Name);
            ASSERT_TRUE(x && y);
            EXPECT_EQ(plus(FiguresOf(*x), FiguresOf(*y)), FiguresOf(whole)) << whole.Name;
            // A match gives a club two points, split between plus and minus: 2:0, 1:1 or 0:2. Half
            // their sum is therefore the number of matches, and each of the four views holds 17 of
            // a club's 34.
            EXPECT_EQ((x->PlusPoints + x->MinusPoints) / 2, 17) << whole.Name;
        }
    }
}

TEST_F(Season, FormCountsTheLastFiveMatchdays) {
    ViewTable form;
    ASSERT_TRUE(ComputeView(league, results, ViewKind::Form, 0, form));
    ASSERT_FALSE(form.notes.empty());
    // Five matchdays ending with the last one: 34 - 4 = 30. As a club plays once a matchday, the
    // loop below expects five matches for each.
    EXPECT_EQ(form.notes.front(), "Spieltage 30 bis 34");
    for (int i = 0; i < form.table.count; ++i) {
        const ClubRecord& c = form.table.clubs[static_cast<std::size_t>(i)];
        EXPECT_EQ(c.Won + c.Drawn + c.Lost, 5) << c.Name;
    }
}

// A four-club league of three matchdays, small enough to check by hand.
void fourClubs(LeagueData& league, ResultsFile& results) {
    // The order of first appearance fixes the slots: Alpha 0, Beta 1, Gamma 2, Delta 3. Tests
    // below use these numbers directly, so reordering the rows would break them.
    buildSeason({{1, "Alpha", "Beta", 2, 1},
                 {1, "Gamma", "Delta", 0, 0},
                 {2, "Delta", "Alpha", 3, 0},
                 {2, "Beta", "Gamma", 1, 1},
                 {3, "Alpha", "Gamma", 1, 2},
                 {3, "Delta", "Beta", 0, 4}},
                league, results);
    // Set after the booking because buildSeason resets the league and gives it its own title.
    league.title = "Kreisliga";
}

TEST(Positions, FollowTheTableAfterEveryMatchday) {
    LeagueData league;
    ResultsFile results;
    fourClubs(league, results);
    PositionChart chart;
    ASSERT_TRUE(ComputePositionChart(league, results, chart));
    EXPECT_EQ(chart.matchdays, (std::vector<int>{1, 2, 3}));
    // The chart keeps the clubs in league order, not by rank, so the first index of positions and
    // plusPoints is the slot and the second the matchday. The names are asserted because the
    // subscripts below depend on them.
    ASSERT_EQ(chart.names, (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Delta"}));
    // After 1: Alpha 2:0 (+1), Gamma 1:1, Delta 1:1 (both 0:0; Delta from the
    // later slot ranks first on a full tie), Beta 0:2.
    // After 2: Delta 3:1 (+3), Alpha 2:2 (-2), Gamma 2:2 (0:0 1:1 → 1:1 goals),
    //          Beta 1:3. Gamma's 0 difference beats Alpha's -2.
    // After 3: Gamma 4:2, Beta 3:3 (+3), Delta 3:3 (-1), Alpha 2:4.
    EXPECT_EQ(chart.positions[0], (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(chart.positions[1], (std::vector<int>{4, 4, 2}));
    EXPECT_EQ(chart.positions[2], (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(chart.positions[3], (std::vector<int>{2, 1, 3}));
    // Gamma draws 0:0 and 1:1 and then wins 2:1, so its plus points run 1, 2, 2 + 2 = 4.
    EXPECT_EQ(chart.plusPoints[2], (std::vector<int>{1, 2, 4}));
}

// The chart's positions are the ranks of the table after each matchday, as
// the league table's selection gives them (the first matchdays tie clubs on
// every key).
TEST_F(Season, PositionsAreTheRanksOfTheTableAfterEachMatchday) {
    PositionChart chart;
    ASSERT_TRUE(ComputePositionChart(league, results, chart));
    ASSERT_EQ(chart.matchdays.size(), 34u);
    for (int n = 1; n <= 34; ++n) {
        ViewTable view;
        ASSERT_TRUE(ComputeView(league, results, ViewKind::AfterMatchday, n, view));
        for (int rank = 0; rank < view.table.count; ++rank) {
            const ClubRecord& c = view.table.clubs[static_cast<std::size_t>(rank)];
            // The view is in rank order and the chart in league order, so the club is matched by
            // name. A name that is not found gives the index names.size(), which the assertion
            // below stops before it is used as a subscript.
            const auto club = static_cast<std::size_t>(
                std::find(chart.names.begin(), chart.names.end(), c.Name) - chart.names.begin());
            ASSERT_LT(club, chart.names.size()) << c.Name;
            // Matchdays count from 1 and the columns from 0, and the same holds for ranks and
            // rows. With 34 matchdays in the chart, matchday n stands in column n - 1.
            EXPECT_EQ(chart.positions[club][static_cast<std::size_t>(n - 1)], rank + 1)
                << c.Name << " after matchday " << n;
            EXPECT_EQ(chart.plusPoints[club][static_cast<std::size_t>(n - 1)], c.PlusPoints);
        }
    }
}

// Goals beyond the 16-bit counters stop the chart with the club's name.
TEST(Positions, CountersBeyondTheRangeAreRefused) {
    LeagueData league;
    ResultsFile results;
    fourClubs(league, results);
    ClubRecord before = league.clubs[2], after = before; // Gamma
    // Just below the limit: the nine goals of the next match make 32760 + 9 = 32769, two more than
    // a 16-bit counter holds. The change alone still fits, so it is the booking that has to be
    // refused.
    after.GoalsFor = 32760;
    AddChange(results, before, after);
    AddMatch(results, 4, 0, "Gamma", "Alpha", 9, 0);
    PositionChart chart;
    const Status s = ComputePositionChart(league, results, chart);
    ASSERT_FALSE(s);
    EXPECT_NE(s.message.find("„Gamma“"), std::string::npos) << s.message;
    EXPECT_NE(s.message.find("32767"), std::string::npos) << s.message;
}

TEST(Crosstable, TextIsByteForByteTheFixture) {
    LeagueData league;
    ResultsFile results;
    fourClubs(league, results);
    Crosstable cross;
    ASSERT_TRUE(ComputeCrosstable(league, results, cross));
    // No club plays itself, so the diagonal stays empty.
    EXPECT_EQ(cross.cell(0, 0), "");
    std::string expected;
    ASSERT_TRUE(
        file_io::readAll(std::string(TABULIGA_FIXTURES) + "/views/kreuz4.txt", expected, 1 << 20));
    // The fixture is compared as Windows-1252 bytes. The date is passed in, so the text does not
    // depend on the day of the run, and a failed encoding yields an empty optional, which equals
    // no string.
    EXPECT_EQ(text1252::encode(renderCrosstableText(cross, "3.9.1995")), expected);
}

TEST(Crosstable, ShortNamesAreUniqueAndReadable) {
    const std::vector<std::string> names = {
        "1. FC Köln", "Hamburger SV", "FC Schalke 04",    "Bayern München", "TSV 1860 München",
        "VfL Bochum", "SV",           "Borussia Dortmund"};
    const std::vector<std::string> shortNames = ShortNames(names);
    // Both München clubs would come out as "Münc", so they keep three characters and add the first
    // letter of the full name: "MünB" and "MünT". "SV" has no other word to offer and stands as it
    // is, shorter than four characters.
    EXPECT_EQ(shortNames, (std::vector<std::string>{"Köln", "Hamb", "Scha", "MünB", "MünT", "Boch",
                                                    "SV", "Dort"}));
    // Equal names clash again after the first letter is added, as "UniU" three times, so numbers
    // in list order replace the letter.
    const std::vector<std::string> same = ShortNames({"Union", "Union", "Union"});
    EXPECT_EQ(same, (std::vector<std::string>{"Uni1", "Uni2", "Uni3"}));
}

// The cells against the results themselves: every pairing of 1994/95 shows
// its score in its home club's row and its away club's column, and a pairing
// booked twice shows the later booking.
TEST(Crosstable, CellsAreTheLastResultOfEachPairing) {
    std::vector<Row> rows = readMatches(std::string(TABULIGA_FIXTURES) + "/matches_1994-95.csv");
    ASSERT_EQ(rows.size(), 306u);
    // Booked again, with another score (the table then counts both).
    rows.push_back(Row{34, rows[5].home, rows[5].away, rows[5].homeGoals + 3, 0});
    LeagueData league;
    ResultsFile results;
    buildSeason(rows, league, results);
    Crosstable cross;
    ASSERT_TRUE(ComputeCrosstable(league, results, cross));
    ASSERT_EQ(cross.names.size(), 18u);
    std::map<std::pair<std::string, std::string>, std::string> last;
    // Assigning in booking order overwrites an earlier score, so the extra row pushed above wins
    // over the first booking of its pairing.
    for (const Row& r : rows)
        last[{r.home, r.away}] = std::to_string(r.homeGoals) + ":" + std::to_string(r.awayGoals);
    for (std::size_t h = 0; h < cross.names.size(); ++h)
        for (std::size_t a = 0; a < cross.names.size(); ++a) {
            const auto it = last.find({cross.names[h], cross.names[a]});
            // The 18 * 18 = 324 cells hold 306 pairings; the 18 left over are the diagonal, which
            // has no entry in the map and must be empty.
            EXPECT_EQ(cross.cell(h, a), it == last.end() ? "" : it->second)
                << cross.names[h] << " - " << cross.names[a];
        }
}

// Three clubs who played each other at home and away with the same score.
Crosstable crosstableOfScores(int homeGoals, int awayGoals) {
    LeagueData league;
    ResultsFile results;
    std::vector<Row> rows;
    const char* clubs[] = {"Alpha", "Beta", "Gamma"};
    // Three clubs give six ordered pairings, the number of scores the test later counts in the
    // text. They share matchday 1, since the cell depends on the pairing and not on the day.
    for (const char* h : clubs)
        for (const char* a : clubs)
            if (h != a)
                rows.push_back(Row{1, h, a, homeGoals, awayGoals});
    buildSeason(rows, league, results);
    Crosstable cross;
    // EXPECT_TRUE and not ASSERT_TRUE, because the latter cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(ComputeCrosstable(league, results, cross));
    return cross;
}

// The colons of a column stand one above the other whatever the goals'
// digits; a score too wide for its cell goes on in the next line, and none is
// lost or run together with its neighbour.
class CrosstableScores : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(CrosstableScores, ColonsLineUpAndNoCellIsLost) {
    const auto [homeGoals, awayGoals] = GetParam();
    const Crosstable cross = crosstableOfScores(homeGoals, awayGoals);
    const std::string text = renderCrosstableText(cross, "3.9.1995");
    const std::string cell = std::to_string(homeGoals) + ":" + std::to_string(awayGoals);
    std::size_t found = 0;
    // Searches the whole text, so a score moved to a following line is found as well. The checks
    // on both sides catch neighbours that touch: before a score only a blank or a line start may
    // stand, after it a blank or the '\r' of the line end.
    for (std::size_t at = text.find(cell); at != std::string::npos; at = text.find(cell, at + 1)) {
        ++found;
        // Cut off from what stands before and after it.
        EXPECT_TRUE(at == 0 || text[at - 1] == ' ' || text[at - 1] == '\n') << text;
        const std::size_t after = at + cell.size();
        EXPECT_TRUE(after == text.size() || text[after] == ' ' || text[after] == '\r') << text;
    }
    EXPECT_EQ(found, 6u) << text;
    // "99:99" has five characters and still fits its cell. "12345:6" with seven and "999:1000"
    // with eight go on in the next line, so their colons have no fixed column to check.
    if (cell.size() > 5)
        return;
    // Each cell's colon at the column of its away club (all ASCII here).
    std::istringstream lines(text);
    std::string line;
    int rows = 0;
    while (std::getline(lines, line)) {
        // rfind with position 0 tests only the start of the line. Title and heading lines that do
        // not begin with a club's full name are passed over.
        if (line.rfind("Alpha", 0) != 0 && line.rfind("Beta", 0) != 0 &&
            line.rfind("Gamma", 0) != 0)
            continue;
        ++rows;
        std::vector<std::size_t> colons;
        for (std::size_t i = 0; i < line.size(); ++i)
            if (line[i] == ':')
                colons.push_back(i);
        // Three columns less the empty cell on the diagonal leave two scores in a row.
        ASSERT_EQ(colons.size(), 2u) << line;
        for (std::size_t c : colons) {
            // The columns are six wide and the first colon stands at index 28, so the valid places
            // are 28, 34 and 40. In Alpha's row the first is empty and the colons stand at 34 and
            // 40. A colon left of 28 makes the unsigned difference wrap to a huge number, which
            // the second check refuses.
            EXPECT_EQ((c - 28) % 6, 0u) << line;
            EXPECT_LT((c - 28) / 6, 3u) << line;
        }
    }
    // Without this count the test would pass even if no line had been recognised as a club's row.
    EXPECT_EQ(rows, 3);
}

// The extra digit stands once left and once right of the colon, then on both sides, and the last
// two pairs are too wide for a cell.
INSTANTIATE_TEST_SUITE_P(Digits, CrosstableScores,
                         ::testing::Values(std::pair{0, 0}, std::pair{10, 9}, std::pair{9, 10},
                                           std::pair{99, 99}, std::pair{12345, 6},
                                           std::pair{999, 1000}));

// The short names as every club compared with every other gives them (a
// rename can make a new clash further down the list).
std::vector<std::string> shortNamesComparedPairwise(const std::vector<std::string>& names) {
    // A club alone keeps the first four characters of its word.
    std::vector<std::string> out;
    // A list of one name cannot clash, so this gives the plain short form without any of the
    // renaming under test.
    for (const std::string& n : names)
        out.push_back(ShortNames({n})[0]);
    // Reads out by reference and so sees the names as they are at the time of the call, including
    // renames already made.
    auto clashes = [&out](std::size_t i) {
        for (std::size_t j = 0; j < out.size(); ++j)
            if (j != i && out[j] == out[i])
                return true;
        return false;
    };
    // The first three of them stand for the word where names clash.
    const auto stem = [&](std::size_t i) {
        std::string s = ShortNames({names[i]})[0];
        std::size_t cut = 0, chars = 0;
        // Counts characters by their UTF-8 lead bytes and stops at the fourth, so the third keeps
        // its continuation bytes. For "Münc" the cut is 4: one byte for M, two for ü, one for n. A
        // word of three characters or fewer stays whole.
        while (cut < s.size() && chars < 4) {
            if ((static_cast<unsigned char>(s[cut]) & 0xC0) != 0x80 && chars++ == 3)
                break;
            ++cut;
        }
        return s.substr(0, cut);
    };
    // The clashes are recorded before any name changes. Otherwise the first of two clubs with
    // "Münc" would become "MünB", and the second, now alone, would keep "Münc".
    std::vector<bool> clash(out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        clash[i] = clashes(i);
    // The first byte stands for the first character, which holds as long as the names begin with
    // an ASCII character, as those of the test below do.
    for (std::size_t i = 0; i < out.size(); ++i)
        if (clash[i])
            out[i] = stem(i) + names[i].substr(0, 1);
    // Clashes are looked up afresh here, since earlier renames may have made or settled some. The
    // later clubs are numbered first and club i last, because they are compared with its old name:
    // three times "UniU" turns into "Uni2" and "Uni3", and only then does the first become "Uni1".
    for (std::size_t i = 0; i < out.size(); ++i)
        if (clashes(i)) {
            int k = 1;
            for (std::size_t j = i + 1; j < out.size(); ++j)
                if (out[j] == out[i])
                    out[j] = stem(i) + std::to_string(++k);
            out[i] = stem(i) + "1";
        }
    return out;
}

TEST(Crosstable, ShortNamesOfManyLookalikeClubs) {
    std::vector<std::vector<std::string>> leagues;
    std::vector<std::string> numbered, mixed;
    // The names differ only in their number, so adding the first letter does not settle the
    // clashes: 1 and 10 to 19 share the digit 1 and have to be numbered.
    for (int i = 0; i < 56; ++i)
        numbered.push_back(std::to_string(i) + ". Borussia Mönchengladbach");
    leagues.push_back(numbered);
    const char* words[] = {"Union", "Unterhaching", "Unna", "Mainz", "Mannheim", "Köln"};
    // The words repeat after 6 clubs and the final letters after 5, so from i = 30 on whole names
    // repeat: club 30 is "FC Union A" like club 0. Equal names thus stand far apart in the list.
    for (int i = 0; i < 40; ++i)
        mixed.push_back(std::string(i % 3 ? "SV " : "FC ") + words[(i * 7) % 6] + " " +
                        std::string(1, static_cast<char>('A' + i % 5)));
    leagues.push_back(mixed);
    for (const std::vector<std::string>& names : leagues)
        EXPECT_EQ(ShortNames(names), shortNamesComparedPairwise(names)) << names.front();
}

// A season joined under way: the split views count only from the joining
// point and say so; the table after a matchday adds to the figures of then.
TEST(Split, ViewsCountFromTheLastDirectChange) {
    LeagueData league;
    ResultsFile results;
    fourClubs(league, results);
    // Matchdays 1 and 2, Alpha's figures then set directly, matchday 3.
    ResultsFile r2;
    // The league already has the three matchdays booked, so the figures are cleared and only names
    // and slots are kept for the new part's start table.
    LeagueData empty = league;
    for (int i = 0; i < empty.count; ++i)
        SetFigures(empty.clubs[static_cast<std::size_t>(i)], Figures{});
    StartPart(r2, empty, 19950801);
    // A record refers to its clubs by index into the names of its own results file. The matches
    // are therefore carried over by name, as r2 keeps its own list.
    for (const ResultsRecord& r : results.records)
        if (r.kind == RecordKind::Match && r.matchday <= 2)
            AddMatch(r2, r.matchday, 0, results.names[static_cast<std::size_t>(r.home)],
                     results.names[static_cast<std::size_t>(r.away)], r.homeGoals, r.awayGoals);
    // Rebuilds what Alpha has after two matchdays: 2:1 against Beta and 0:3 at Delta, so 2:4 goals
    // and 2:2 points. BookResult needs both sides, and the opponents' records serve only as
    // partners. Alpha is the second argument in the second call because it played away.
    ClubRecord alphaAfter2;
    alphaAfter2.Name = "Alpha";
    ASSERT_TRUE(BookResult(alphaAfter2, empty.clubs[1], 2, 1));
    ClubRecord delta;
    ASSERT_TRUE(BookResult(delta, alphaAfter2, 3, 0));
    ClubRecord alphaSet = alphaAfter2;
    // Four more wins bring eight more plus points, which keeps the figures consistent: 5 wins and
    // 10 plus points after the change.
    alphaSet.Won = static_cast<std::int16_t>(alphaSet.Won + 4);
    alphaSet.PlusPoints = static_cast<std::int16_t>(alphaSet.PlusPoints + 8);
    // The place of the change among the records decides what the split views count, so it must be
    // added after matchday 2 and before matchday 3.
    AddChange(r2, alphaAfter2, alphaSet);
    AddMatch(r2, 3, 0, "Alpha", "Gamma", 1, 2);
    AddMatch(r2, 3, 0, "Delta", "Beta", 0, 4);

    ViewTable home;
    ASSERT_TRUE(ComputeView(league, r2, ViewKind::Home, 0, home));
    EXPECT_EQ(home.fromMatchday, 3);
    ASSERT_FALSE(home.notes.empty());
    EXPECT_NE(home.notes.front().find("ab Spieltag 3"), std::string::npos);
    const ClubRecord* alpha = find(home.table, "Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->Lost, 1); // only the 1:2 of matchday 3 counts
    // Alpha's 2:1 home win on matchday 1 lies before the change and is left out.
    EXPECT_EQ(alpha->Won, 0);

    ViewTable now;
    ASSERT_TRUE(ComputeView(league, r2, ViewKind::AfterMatchday, 3, now));
    alpha = find(now.table, "Alpha");
    ASSERT_NE(alpha, nullptr);
    // The full table builds on the set figures instead of dropping them: 5 wins stay, defeats go
    // from 1 to 2 with the 1:2, and a defeat adds no plus points to the 10.
    EXPECT_EQ(alpha->Won, alphaSet.Won);
    EXPECT_EQ(alpha->Lost, alphaSet.Lost + 1);
    EXPECT_EQ(alpha->PlusPoints, alphaSet.PlusPoints);
}

TEST(Deduction, CountsInTheTableAndShowsAsANote) {
    LeagueData league;
    ResultsFile results;
    fourClubs(league, results);
    AddDeduction(results, "Gamma", 2, 0, "Lizenzverstoß");
    ViewTable table;
    ASSERT_TRUE(ComputeView(league, results, ViewKind::AfterMatchday, 3, table));
    const ClubRecord* gamma = find(table.table, "Gamma");
    ASSERT_NE(gamma, nullptr);
    // Gamma earned 4 plus points on the pitch, less the 2 deducted.
    EXPECT_EQ(gamma->PlusPoints, 2);
    ASSERT_EQ(table.notes.size(), 1u);
    EXPECT_EQ(table.notes[0], "Punktabzug Gamma: 2 Pluspunkte, 0 Minuspunkte (Lizenzverstoß)");
    const std::string text = renderViewText(table, "1.1.1996");
    EXPECT_NE(text.find("    Punktabzug Gamma"), std::string::npos);

    ViewTable home;
    ASSERT_TRUE(ComputeView(league, results, ViewKind::Home, 0, home));
    // A deduction belongs to no match, so the home table leaves the points alone, but its note
    // still appears.
    EXPECT_EQ(find(home.table, "Gamma")->PlusPoints, 1); // its one home game, 0:0
    EXPECT_EQ(home.notes.size(), 1u);
}

TEST(Views, UnknownClubIsRefusedWithItsLine) {
    LeagueData league;
    ResultsFile results;
    fourClubs(league, results);
    AddMatch(results, 3, 0, "Omega", "Beta", 1, 0);
    // The record was added in memory and not read from a file, so the line number that the message
    // must quote is set by hand.
    results.records.back().line = 12;
    ViewTable view;
    const Status s = ComputeView(league, results, ViewKind::Home, 0, view);
    ASSERT_FALSE(s);
    EXPECT_NE(s.message.find("„Omega“"), std::string::npos);
    EXPECT_NE(s.message.find("Zeile 12"), std::string::npos);
}

TEST(Views, FileNamesStandBesideTheLeague) {
    // The extension goes whatever its case, and only the matchday table carries its number in the
    // name.
    EXPECT_EQ(ViewFileName("ligaeins.dat", ViewKind::Home, 0), "ligaeins-heim.txt");
    EXPECT_EQ(ViewFileName("anliga01.DAT", ViewKind::AfterMatchday, 12), "anliga01-spieltag12.txt");
    EXPECT_EQ(CrosstableFileName("ligazwei.dat"), "ligazwei-kreuz.txt");
}

} // namespace
