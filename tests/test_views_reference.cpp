// The crosstable and the position chart against plain ways of making them,
// on every archived season and on random leagues: the quick code must give
// the same positions, points, cells and text, byte for byte, and the same
// messages.
#include "core/ranking.h"
#include "core/results_file.h"
#include "core/views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

namespace {

Status overflowOf(const std::string& name) {
    return Status::failure("Die Summe für „" + name + "“ überschreitet den Zahlenbereich (32767).");
}

Status unknownOf(const ResultsFile& results, const ResultsRecord& r, std::int16_t id) {
    return Status::failure("Die Spielergebnisse nennen den Verein „" +
                           results.names[static_cast<std::size_t>(id)] +
                           "“, den die Liga nicht hat (Zeile " + std::to_string(r.line) + ").");
}

// One side of a result, counted in int and refused where a counter leaves 16 bits.
bool plainBook(ClubRecord& c, int goalsFor, int goalsAgainst) {
    int v[7] = {c.GoalsFor + goalsFor,
                c.GoalsAgainst + goalsAgainst,
                c.PlusPoints + (goalsFor > goalsAgainst ? 2 : goalsFor == goalsAgainst),
                c.MinusPoints + (goalsFor < goalsAgainst ? 2 : goalsFor == goalsAgainst),
                c.Won + (goalsFor > goalsAgainst),
                c.Lost + (goalsFor < goalsAgainst),
                c.Drawn + (goalsFor == goalsAgainst)};
    for (int x : v)
        if (x < -32768 || x > 32767)
            return false;
    std::int16_t* fields[7] = {&c.GoalsFor, &c.GoalsAgainst, &c.PlusPoints, &c.MinusPoints,
                               &c.Won,      &c.Lost,         &c.Drawn};
    for (int k = 0; k < 7; ++k)
        *fields[k] = static_cast<std::int16_t>(v[k]);
    return true;
}

// The position chart the plain way: the current part's results after its
// last start table or direct change, put in matchday order, booked onto the
// table one by one, and the whole table ranked after every matchday.
// `largestLevel`: the most clubs level on every key after any matchday.
Status plainChart(const LeagueData& league, const ResultsFile& results, PositionChart& chart,
                  int& largestLevel) {
    const std::size_t start = CurrentPartStart(results);
    std::size_t base = start;
    for (std::size_t i = start; i < results.records.size(); ++i)
        if (results.records[i].kind == RecordKind::Stand ||
            results.records[i].kind == RecordKind::Change)
            base = i;
    const bool split = base != start;
    const std::vector<int> slots = MapClubSlots(results, league);
    struct M {
        int matchday, home, away, homeGoals, awayGoals;
    };
    std::vector<M> matches;
    for (std::size_t i = split ? base + 1 : start; i < results.records.size(); ++i) {
        const ResultsRecord& r = results.records[i];
        if (r.kind != RecordKind::Match)
            continue;
        const int h = slots[static_cast<std::size_t>(r.home)];
        const int a = slots[static_cast<std::size_t>(r.away)];
        if (h < 0 || a < 0)
            return unknownOf(results, r, h < 0 ? r.home : r.away);
        matches.push_back(M{r.matchday, h, a, r.homeGoals, r.awayGoals});
    }
    LeagueData table;
    table.count = league.count;
    if (split) {
        const ResultsRecord* first = results.records.data();
        if (Status s = ReplayResults(results, league, table,
                                     [&](const ResultsRecord& r) {
                                         return static_cast<std::size_t>(&r - first) <= base;
                                     });
            !s)
            return s;
    }
    chart = PositionChart{};
    if (split) {
        int first = 0;
        for (const M& m : matches)
            if (first == 0 || m.matchday < first)
                first = m.matchday;
        chart.fromMatchday = std::max(1, first);
    }
    const auto count = static_cast<std::size_t>(league.count);
    for (std::size_t i = 0; i < count; ++i)
        chart.names.push_back(league.clubs[i].Name);
    chart.positions.assign(count, {});
    chart.plusPoints.assign(count, {});
    std::stable_sort(matches.begin(), matches.end(),
                     [](const M& a, const M& b) { return a.matchday < b.matchday; });
    for (std::size_t next = 0; next < matches.size();) {
        const int day = matches[next].matchday;
        for (; next < matches.size() && matches[next].matchday == day; ++next) {
            const M& m = matches[next];
            if (!plainBook(table.clubs[static_cast<std::size_t>(m.home)], m.homeGoals, m.awayGoals))
                return overflowOf(league.clubs[static_cast<std::size_t>(m.home)].Name);
            if (!plainBook(table.clubs[static_cast<std::size_t>(m.away)], m.awayGoals, m.homeGoals))
                return overflowOf(league.clubs[static_cast<std::size_t>(m.away)].Name);
        }
        const std::vector<int> order = RankedOrder(table.clubs, league.count, league.tieBreak);
        std::map<std::uint64_t, int> level;
        for (std::size_t i = 0; i < count; ++i) {
            const ClubRecord& c = table.clubs[i];
            largestLevel =
                std::max(largestLevel,
                         ++level[RankKey(c.PlusPoints, c.MinusPoints, c.GoalsFor, c.GoalsAgainst)]);
        }
        chart.matchdays.push_back(day);
        for (std::size_t r = 0; r < order.size(); ++r)
            chart.positions[static_cast<std::size_t>(order[r])].push_back(static_cast<int>(r) + 1);
        for (std::size_t i = 0; i < count; ++i)
            chart.plusPoints[i].push_back(table.clubs[i].PlusPoints);
    }
    return Status::success();
}

// The crosstable's text through the column engine's own text medium.
std::string crosstableThroughTheMedium(const Crosstable& cross, const std::string& date) {
    TextMedium medium;
    renderCrosstable(medium, cross, date, true);
    return medium.content();
}

// Every pairing's last result in the current part, by names.
std::map<std::pair<std::string, std::string>, std::string> plainCells(const ResultsFile& results) {
    std::map<std::pair<std::string, std::string>, std::string> cells;
    for (std::size_t i = CurrentPartStart(results); i < results.records.size(); ++i) {
        const ResultsRecord& r = results.records[i];
        if (r.kind == RecordKind::Match && r.home != r.away)
            cells[{results.names[static_cast<std::size_t>(r.home)],
                   results.names[static_cast<std::size_t>(r.away)]}] =
                std::to_string(r.homeGoals) + ":" + std::to_string(r.awayGoals);
    }
    return cells;
}

void expectSameViews(const LeagueData& league, const ResultsFile& results, const std::string& what,
                     int& largestLevel) {
    PositionChart quick, plain;
    const Status s = ComputePositionChart(league, results, quick);
    const Status p = plainChart(league, results, plain, largestLevel);
    ASSERT_EQ(bool(s), bool(p)) << what << ": " << s.message << " / " << p.message;
    EXPECT_EQ(s.message, p.message) << what;
    if (s) {
        EXPECT_EQ(quick.names, plain.names) << what;
        EXPECT_EQ(quick.matchdays, plain.matchdays) << what;
        EXPECT_EQ(quick.fromMatchday, plain.fromMatchday) << what;
        EXPECT_EQ(quick.positions, plain.positions) << what;
        EXPECT_EQ(quick.plusPoints, plain.plusPoints) << what;
    }

    Crosstable cross;
    const Status c = ComputeCrosstable(league, results, cross);
    if (!c) {
        // Only a club the league lacks stops the crosstable, as it stops the chart.
        EXPECT_NE(c.message.find("den die Liga nicht hat"), std::string::npos) << what;
        EXPECT_EQ(c.message, s.message) << what;
        return;
    }
    ASSERT_EQ(cross.names.size(), static_cast<std::size_t>(league.count)) << what;
    const auto cells = plainCells(results);
    for (std::size_t h = 0; h < cross.names.size(); ++h)
        for (std::size_t a = 0; a < cross.names.size(); ++a) {
            const auto it = cells.find({cross.names[h], cross.names[a]});
            EXPECT_EQ(cross.cell(h, a), it == cells.end() || h == a ? "" : it->second)
                << what << ": " << cross.names[h] << " – " << cross.names[a];
        }
    EXPECT_EQ(renderCrosstableText(cross, "3.9.1995"),
              crosstableThroughTheMedium(cross, "3.9.1995"))
        << what;
}

TEST(ViewsAgainstPlain, EveryArchivedSeason) {
    int seasons = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TABULIGA_DATA "/archiv")) {
        if (entry.path().extension() != ".dat" ||
            !std::filesystem::exists(std::filesystem::path(entry.path()).replace_extension(".erg")))
            continue;
        ResultsCheck check;
        ASSERT_TRUE(CheckResults(entry.path().string(), check)) << entry.path();
        ++seasons;
        for (TieBreak t : {TieBreak::GoalDifference, TieBreak::GoalQuotient}) {
            check.league.tieBreak = t;
            int level = 0;
            expectSameViews(check.league, check.results, entry.path().filename().string(), level);
        }
    }
    EXPECT_GT(seasons, 20);
}

// Random leagues of 2 to 56 clubs: small scores, so that clubs tie on every
// key; full rounds of repeating scores, so that many clubs stay level on
// every key matchday after matchday; matchdays booked out of order; a
// results file of two parts; a start table, a direct change and figures
// near the ends of the 16-bit range (where the goal difference wraps and a
// sum may overflow); a club the league lacks.
TEST(ViewsAgainstPlain, RandomLeagues) {
    std::mt19937 random(19);
    const auto pick = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    const char* words[] = {"Borussia", "Union", "Unterhaching", "Mainz", "Köln", "Kickers"};
    int largestLevel = 0; // of the full rounds
    for (int round = 0; round < 400; ++round) {
        const bool rounds = round % 8 == 7;
        const int clubs = round % 10 == 0 || round % 16 == 15 ? 56 : pick(2, rounds ? 56 : 24);
        LeagueData league;
        league.count = static_cast<std::int16_t>(clubs);
        league.title = "Liga " + std::to_string(round);
        for (int i = 0; i < clubs; ++i)
            league.clubs[static_cast<std::size_t>(i)].Name =
                std::to_string(i % 7) + ". FC " + words[pick(0, 5)] + " " + std::to_string(i);
        const bool large = round % 7 == 3;
        ResultsFile results;
        if (round % 5 == 1) {
            // An earlier part, then the current one.
            StartPart(results, league, 19930801);
            AddMatch(results, 1, 0, league.clubs[0].Name, league.clubs[1].Name, 9, 9);
        }
        LeagueData startTable = league;
        if (round % 4 == 2 || large)
            for (int i = 0; i < clubs; ++i) {
                ClubRecord& c = startTable.clubs[static_cast<std::size_t>(i)];
                const int far = large ? 32000 : 20;
                c.GoalsFor = static_cast<std::int16_t>(pick(0, far));
                c.GoalsAgainst = static_cast<std::int16_t>(pick(0, far));
                c.PlusPoints = static_cast<std::int16_t>(pick(0, large ? 32760 : 10));
                c.MinusPoints = static_cast<std::int16_t>(pick(0, 10));
            }
        StartPart(results, startTable, 19940801);
        LeagueData now = startTable;
        const int days = pick(1, 2 * clubs);
        // Every club once a matchday, the scores repeating with the pairing.
        const int phase = pick(0, 19);
        for (int day = 1; day <= days; ++day) {
            const int booked = round % 3 == 0 ? pick(1, days) : day; // out of order
            for (int m = 0; m < clubs / 2; ++m) {
                int h = pick(0, clubs - 1), a = pick(0, clubs - 1);
                int hg = pick(0, 3), ag = pick(0, 3);
                if (round % 9 == 4 && pick(0, 3) == 0)
                    hg = pick(10, 40); // now and then a score beyond the usual
                if (rounds) {
                    h = (m + day) % clubs;
                    a = (clubs - 1 - m + day) % clubs;
                    // Each pairing's score from its number in the season
                    // or, every other time, from its place in the matchday.
                    const int k = phase + m + (round % 16 == 7 ? 0 : (day - 1) * (clubs / 2));
                    hg = k * 7 % 5;
                    ag = k * 3 % 4;
                }
                AddMatch(results, booked, 0, league.clubs[static_cast<std::size_t>(h)].Name,
                         league.clubs[static_cast<std::size_t>(a)].Name, hg, ag);
            }
            if (round % 6 == 4 && day == days / 2) {
                ClubRecord& c = now.clubs[static_cast<std::size_t>(pick(0, clubs - 1))];
                const ClubRecord before = c;
                c.GoalsFor = static_cast<std::int16_t>(pick(-32768, 32767));
                c.GoalsAgainst = static_cast<std::int16_t>(pick(-32768, 32767));
                c.PlusPoints = static_cast<std::int16_t>(pick(32700, 32767));
                AddChange(results, before, c);
            }
        }
        if (round % 11 == 5)
            AddMatch(results, 1, 0, "Nicht in der Liga", league.clubs[0].Name, 1, 0);
        for (std::size_t i = 0; i < results.records.size(); ++i)
            results.records[i].line = static_cast<int>(i) + 1;
        int level = 0;
        expectSameViews(league, results, "round " + std::to_string(round), level);
        if (rounds)
            largestLevel = std::max(largestLevel, level);
    }
    // The full rounds did leave many clubs level on every key.
    EXPECT_GE(largestLevel, 20);
}

} // namespace
