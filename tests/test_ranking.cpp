// Ranking by the two-point rule, including the order of exact ties.
#include "core/ranking.h"

#include <gtest/gtest.h>

#include <random>
#include <span>

namespace {

// Builds small club tables, ranks them and compares the resulting order. The Ranking tests work on
// the global Clubs and ClubCount: they fill the store, call SortTable, which takes no arguments,
// and read the same globals back. The later tests use local tables and form a chain, in which
// SortClubs is the measure for RankedOrder, and RankedOrder the measure for RepeatedRanking and
// for the span overload. Only the Ranking tests hold orders written out by hand, so a wrong rule
// shared by all rankings would show there alone.
ClubRecord rec(const char* name, int plus, int minus, int gf, int ga) {
    ClubRecord c;
    c.Name = name;
    c.PlusPoints = static_cast<std::int16_t>(plus);
    c.MinusPoints = static_cast<std::int16_t>(minus);
    c.GoalsFor = static_cast<std::int16_t>(gf);
    c.GoalsAgainst = static_cast<std::int16_t>(ga);
    return c;
}

// Joins the names so that one string comparison checks the whole order. This is unambiguous only
// while the names are single letters.
std::string order(int count) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += Clubs[i].Name;
    return s;
}

// The list must fit into Clubs, as nothing here checks its length.
void setTable(const std::vector<ClubRecord>& clubs) {
    ResetStore();
    ClubCount = static_cast<std::int16_t>(clubs.size());
    for (std::size_t i = 0; i < clubs.size(); ++i)
        Clubs[i] = clubs[i];
}

} // namespace

TEST(Ranking, KeysAndTies) {
    struct Case {
        const char* what;
        std::vector<ClubRecord> clubs;
        const char* expected;
    };
    // In the first three rows every lower key favours A, so B can lead only through the key being
    // tested. In the signed row the differences are -10 and -3; compared without their signs, A
    // would lead. Equal clubs do not keep their input order.
    const Case cases[] = {
        {"plus points first", {rec("A", 30, 10, 10, 40), rec("B", 40, 30, 0, 50)}, "BA"},
        {"then fewer minus points", {rec("A", 40, 22, 90, 10), rec("B", 40, 20, 10, 10)}, "BA"},
        {"then goal difference", {rec("A", 40, 20, 45, 30), rec("B", 40, 20, 30, 10)}, "BA"},
        {"then goals scored", {rec("A", 40, 20, 45, 25), rec("B", 40, 20, 50, 30)}, "BA"},
        {"signed goal difference", {rec("A", 10, 50, 10, 20), rec("B", 10, 50, 20, 23)}, "BA"},
        {"two equal clubs change places",
         {rec("A", 20, 20, 30, 30), rec("B", 20, 20, 30, 30)},
         "BA"},
        {"three equal clubs",
         {rec("A", 1, 1, 1, 1), rec("B", 1, 1, 1, 1), rec("C", 1, 1, 1, 1)},
         "CAB"},
        {"ties inside a full order",
         {rec("D", 10, 30, 5, 5), rec("A", 30, 10, 5, 5), rec("B", 30, 10, 5, 5),
          rec("C", 20, 20, 1, 9)},
         "BACD"},
        {"one club", {rec("A", 1, 1, 1, 1)}, "A"},
        {"no club", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setTable(c.clubs);
        SortTable();
        EXPECT_EQ(order(ClubCount), c.expected);
    }
}

TEST(Ranking, RankingTwoEqualClubsAgainSwapsThemBack) {
    setTable({rec("A", 2, 2, 3, 3), rec("B", 2, 2, 3, 3)});
    SortTable();
    EXPECT_EQ(order(2), "BA");
    // Ranking is not idempotent: each further call turns a tied pair round again.
    SortTable();
    EXPECT_EQ(order(2), "AB");
}

TEST(Ranking, SlotsBehindTheCountAreUntouched) {
    setTable({rec("A", 1, 3, 0, 0), rec("B", 3, 1, 0, 0)});
    // With 99 plus points both extra clubs would move to the top if the sort looked past
    // ClubCount.
    Clubs[2] = rec("Z", 99, 0, 99, 0);
    Clubs[55] = rec("Y", 99, 0, 99, 0);
    SortTable();
    EXPECT_EQ(order(2), "BA");
    EXPECT_EQ(Clubs[2].Name, "Z");
    EXPECT_EQ(Clubs[55].Name, "Y");
}

TEST(Ranking, WholeRecordsMove) {
    setTable({rec("A", 1, 3, 4, 5), rec("B", 3, 1, 6, 7)});
    // No ranking key, so these values reach slot 0 only if the record moves as a whole.
    Clubs[1].Won = 1;
    Clubs[1].Drawn = 1;
    Clubs[1].Lost = 0;
    SortTable();
    EXPECT_EQ(Clubs[0].Name, "B");
    EXPECT_EQ(Clubs[0].Won, 1);
    EXPECT_EQ(Clubs[0].Drawn, 1);
    EXPECT_EQ(Clubs[0].GoalsAgainst, 7);
    EXPECT_EQ(Clubs[1].Name, "A");
    EXPECT_EQ(Clubs[1].GoalsFor, 4);
}

// The order without moving records is the order SortClubs gives, ties included.
TEST(RankedOrder, IsTheOrderOfSortClubs) {
    ClubTable table{};
    const int plus[] = {10, 12, 10, 10, 12, 8, 10};
    const int goals[] = {5, 7, 5, 6, 7, 1, 5};
    for (int i = 0; i < 7; ++i) {
        // The name keeps the starting index, which is what RankedOrder returns for each place.
        // Clubs 1 and 4 tie, as do 0, 2 and 6.
        table[static_cast<std::size_t>(i)].Name = std::to_string(i);
        table[static_cast<std::size_t>(i)].PlusPoints = static_cast<std::int16_t>(plus[i]);
        table[static_cast<std::size_t>(i)].GoalsFor = static_cast<std::int16_t>(goals[i]);
    }
    const std::vector<int> order = RankedOrder(table, 7);
    ClubTable sorted = table;
    SortClubs(sorted, 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(std::to_string(order[static_cast<std::size_t>(i)]),
                  sorted[static_cast<std::size_t>(i)].Name);
}

// The repeated ranking of the position chart gives RankedOrder's order after
// every change, while the clubs pass each other, tie in groups of all sizes
// and reach the ends of the 16-bit range (where a goal difference wraps).
class RepeatedRankingTest : public ::testing::TestWithParam<int> {};

TEST_P(RepeatedRankingTest, EqualsRankedOrderAfterEveryChange) {
    const int count = GetParam();
    // A fixed seed for each count makes a failing round repeatable.
    std::mt19937 random(static_cast<unsigned>(count) * 7919u + 1u);
    const auto pick = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    const std::int16_t extremes[] = {-32768, -32767, -1, 0, 1, 32766, 32767};
    ClubTable table{};
    // Lives through all rounds, so that each ranking follows on from the one before.
    RepeatedRanking ranking(count);
    for (int round = 0; round < 300; ++round) {
        for (int i = 0; i < count; ++i) {
            ClubRecord& c = table[static_cast<std::size_t>(i)];
            // Round 49 sets extremes and round 50 starts afresh, so the small steps never add to a
            // value near 32767.
            if (round % 50 == 49) {
                // Far apart, or exactly equal at the range's ends.
                c.PlusPoints = extremes[pick(0, 6)];
                c.MinusPoints = extremes[pick(0, 6)];
                c.GoalsFor = extremes[pick(0, 6)];
                c.GoalsAgainst = extremes[pick(0, 6)];
            } else if (round % 50 == 0) {
                c = ClubRecord{};
            } else if (pick(0, 3) > 0) {
                // A matchday: small steps, so that many clubs stay level.
                const int result = pick(0, 2);
                c.PlusPoints = static_cast<std::int16_t>(c.PlusPoints + 2 - result);
                c.MinusPoints = static_cast<std::int16_t>(c.MinusPoints + result);
                const int goals = pick(0, 1);
                c.GoalsFor = static_cast<std::int16_t>(c.GoalsFor + goals);
                // Only a defeat (result 2) adds a goal against. It leaves the goal difference as
                // it was but raises the goals scored, which brings the last key into play.
                c.GoalsAgainst = static_cast<std::int16_t>(c.GoalsAgainst + goals * (result / 2));
            }
        }
        ASSERT_EQ(ranking.rank(table), RankedOrder(table, count)) << "round " << round;
        // The clubs held without empty slots (the season archive) rank the same.
        const std::span<const ClubRecord> held(table.data(), static_cast<std::size_t>(count));
        for (TieBreak t : {TieBreak::GoalDifference, TieBreak::GoalQuotient})
            ASSERT_EQ(RankedOrder(held, t), RankedOrder(table, count, t)) << "round " << round;
    }
}

// Counts 0 and 1 have no pair to compare; 56 uses the slots 0 to 55.
INSTANTIATE_TEST_SUITE_P(Counts, RepeatedRankingTest, ::testing::Values(0, 1, 2, 3, 7, 18, 56));
