// Adding a season to the eternal table.
#include "core/season_merge.h"
#include "league_builder.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace {

// A failed ASSERT ends only this helper, not the test calling it. The number of clubs is passed as
// a 16-bit value beside the table itself.
void writeLeague(const char* file, const std::string& title, const std::vector<ClubRecord>& clubs) {
    ASSERT_TRUE(
        WriteLeagueFile(file, static_cast<std::int16_t>(clubs.size()), title, tableOf(clubs)));
}

// The league store is global and would carry over from one test to the next, so SetUp clears it.
// The directory is a member, so each test gets its own.
class MergeTest : public ::testing::Test {
protected:
    void SetUp() override { ResetStore(); }
    TempWorkDir dir;
};

} // namespace

TEST_F(MergeTest, EveryClubKnownGrowsByItsSeason) {
    std::vector<ClubRecord> eternal, season;
    // The season lists the clubs in reverse order: "Verein 0" is first in the eternal table and
    // last in the season. Adding by position instead of by name would give wrong sums.
    for (int i = 0; i < 18; ++i) {
        eternal.push_back(clubWith("Verein " + std::to_string(i), 500 + i, 200, 300, 2000, 1500));
        season.push_back(clubWith("Verein " + std::to_string(17 - i), 20, 5, 9, 60, 40));
    }
    writeLeague("ligaewig.dat", "Ewige Tabelle der 1. Bundesliga", eternal);
    writeLeague("ligaeins.dat", "1. Bundesliga", season);
    // The season file comes first, the eternal table second. The result is found in the global
    // store, with the title and the club order of the eternal table.
    ASSERT_TRUE(MergeSeason("ligaeins.dat", "ligaewig.dat"));
    EXPECT_EQ(ClubCount, 18);
    EXPECT_EQ(LeagueTitle, "Ewige Tabelle der 1. Bundesliga");
    EXPECT_EQ(Clubs[0].Name, "Verein 0");
    EXPECT_EQ(Clubs[0].Won, 520);
    EXPECT_EQ(Clubs[0].Drawn, 205);
    EXPECT_EQ(Clubs[0].Lost, 309);
    EXPECT_EQ(Clubs[0].GoalsFor, 2060);
    EXPECT_EQ(Clubs[0].GoalsAgainst, 1540);
    // A win counts two points and a draw one: 2 * 20 + 5 = 45 plus points and 2 * 9 + 5 = 23 minus
    // points.
    EXPECT_EQ(Clubs[0].PlusPoints, eternal[0].PlusPoints + 45);
    EXPECT_EQ(Clubs[0].MinusPoints, eternal[0].MinusPoints + 23);
    // Club 17 began with 517 wins and gained 20.
    EXPECT_EQ(Clubs[17].Won, 537);
    EXPECT_EQ(EternalCount, 18);
}

TEST_F(MergeTest, NewAndMisspelledClubsAreAppendedInSeasonOrder) {
    writeLeague("ligaewig.dat", "Ewig",
                {clubWith("Hamburger SV", 400, 100, 100, 900, 500),
                 clubWith("1. FC Köln", 300, 100, 100, 800, 500)});
    // "Hamburger  SV" has two blanks and so matches no eternal club. Names are compared exactly,
    // and the row becomes a club of its own.
    writeLeague("ligaeins.dat", "Saison",
                {clubWith("Aufsteiger B", 10, 0, 24, 30, 70), clubWith("1. FC Köln", 1, 1, 1, 3, 3),
                 clubWith("Hamburger  SV", 2, 0, 0, 4, 0),
                 clubWith("Aufsteiger A", 5, 5, 24, 20, 60)});
    ASSERT_TRUE(MergeSeason("ligaeins.dat", "ligaewig.dat"));
    // Two known clubs and three appended ones. "1. FC Köln" is found and only grows, from 300 to
    // 301 wins.
    ASSERT_EQ(ClubCount, 5);
    EXPECT_EQ(Clubs[0], clubWith("Hamburger SV", 400, 100, 100, 900, 500));
    EXPECT_EQ(Clubs[1], clubWith("1. FC Köln", 301, 101, 101, 803, 503));
    // Appended rows follow the season file, B before A, and are not sorted by name or points.
    EXPECT_EQ(Clubs[2], clubWith("Aufsteiger B", 10, 0, 24, 30, 70));
    EXPECT_EQ(Clubs[3], clubWith("Hamburger  SV", 2, 0, 0, 4, 0));
    EXPECT_EQ(Clubs[4], clubWith("Aufsteiger A", 5, 5, 24, 20, 60));
}

TEST_F(MergeTest, ANameTwiceInTheSeason) {
    writeLeague("ligaewig.dat", "Ewig", {clubWith("Bekannt", 100, 0, 0, 100, 0)});
    writeLeague("ligaeins.dat", "Saison",
                {clubWith("Bekannt", 1, 0, 0, 1, 0), clubWith("Neu", 2, 0, 0, 2, 0),
                 clubWith("Bekannt", 3, 0, 0, 3, 0), clubWith("Neu", 4, 0, 0, 4, 0)});
    ASSERT_TRUE(MergeSeason("ligaeins.dat", "ligaewig.dat"));
    ASSERT_EQ(ClubCount, 3);
    // Both season rows of a known club are added: 100 + 1 + 3 = 104.
    EXPECT_EQ(Clubs[0].Won, 104);
    // A new name given twice yields two rows: the second "Neu" is not added to the one appended
    // just before it.
    EXPECT_EQ(Clubs[1], clubWith("Neu", 2, 0, 0, 2, 0));
    EXPECT_EQ(Clubs[2], clubWith("Neu", 4, 0, 0, 4, 0));
}

TEST_F(MergeTest, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        int eternalClubs;
        int newClubs;
        int eternalWon;
        // Null marks the case that must succeed; otherwise a part of the expected message.
        const char* says;
    };
    const Case cases[] = {
        {"more than 56 clubs", 50, 7, 10, "mehr als 56"},
        {"exactly 56 clubs fit", 50, 6, 10, nullptr},
        {"a counter beyond 16 bits", 5, 0, 32760, "32767"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, so each case has to clear the store itself.
        ResetStore();
        std::vector<ClubRecord> eternal, season;
        for (int i = 0; i < c.eternalClubs; ++i)
            eternal.push_back(clubWith("Alt " + std::to_string(i), c.eternalWon, 0, 0, 1, 1));
        eternal.back().PlusPoints = 1; // keep the points within range for the overflow case
        for (int i = 0; i < c.newClubs; ++i)
            season.push_back(clubWith("Neu " + std::to_string(i), 1, 0, 0, 1, 0));
        // This club is already known, so it takes no new row: 50 + 6 stays at 56, while 50 + 7
        // gives 57. In the last case its 10 wins lift 32760 to 32770, beyond 32767.
        season.push_back(clubWith("Alt 0", 10, 0, 0, 1, 0));
        writeLeague("ligaewig.dat", "Ewig", eternal);
        writeLeague("ligaeins.dat", "Saison", season);
        const std::string fileBefore = readBytes("ligaewig.dat");
        // Marks the store with values that neither file contains, so that even a partial change by
        // a refused merge would show.
        ClubCount = 3;
        LeagueTitle = "Vorher";
        Clubs[0].Name = "Vorher";
        EternalCount = 7;
        const ClubTable before = Clubs;
        const Status s = MergeSeason("ligaeins.dat", "ligaewig.dat");
        if (!c.says) {
            ASSERT_TRUE(s) << s.message;
            EXPECT_EQ(ClubCount, 56);
            continue;
        }
        ASSERT_FALSE(s);
        EXPECT_NE(s.message.find(c.says), std::string::npos) << s.message;
        EXPECT_EQ(ClubCount, 3);
        EXPECT_EQ(LeagueTitle, "Vorher");
        EXPECT_EQ(Clubs, before);
        EXPECT_EQ(EternalCount, 7);
        // A refusal must leave the eternal file alone as well as the store.
        EXPECT_EQ(readBytes("ligaewig.dat"), fileBefore);
    }
}

TEST_F(MergeTest, UnreadableFilesAreRefused) {
    writeLeague("ligaeins.dat", "Saison", {clubWith("A", 1, 0, 0, 1, 0)});
    // Only the season file exists here, so the message has to name the other one.
    Status s = MergeSeason("ligaeins.dat", "ligaewig.dat");
    ASSERT_FALSE(s);
    EXPECT_NE(s.message.find("ligaewig.dat"), std::string::npos);
    // The file announces two clubs but holds one, and that row has a single figure. This error has
    // a place in the file, so the message must give a line.
    writeBytes("ligaewig.dat", "2\r\n\"Ewig\"\r\n\"A\",1\r\n");
    s = MergeSeason("ligaeins.dat", "ligaewig.dat");
    ASSERT_FALSE(s);
    EXPECT_NE(s.message.find("Zeile"), std::string::npos);
    // Still empty after both refusals: a failed read leaves nothing behind.
    EXPECT_EQ(ClubCount, 0);
}
