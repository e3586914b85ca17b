// Booking by the two-point rule at the edges of the 16-bit counters, and the
// columns of the pairing list.
#include "core/result_entry.h"
#include "core/text1252.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Checks that booking a result changes two club records by the two-point rule or not at all, that
// undoing it restores them, and that the lines of the pairing list keep fixed byte columns. The
// figures set here fit together: 2 wins and 2 draws give 6 plus points, 1 defeat and 2 draws give
// 4 minus points. The later tests book and undo through a log that keeps table and list file in
// step, so their calls build on each other and must stay in order.
ClubRecord named(const char* name) {
    ClubRecord c;
    c.Name = name;
    c.GoalsFor = 10;
    c.GoalsAgainst = 8;
    c.PlusPoints = 6;
    c.MinusPoints = 4;
    c.Won = 2;
    c.Lost = 1;
    c.Drawn = 2;
    return c;
}

// The 1-based column of every non-blank character, as "column:char".
std::string columnsOf(const std::string& line) {
    std::string out;
    // Counts bytes, so the columns are right only for text with one byte per character; the caller
    // encodes to Windows-1252 first.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] != ' ' && line[i] != '\r' && line[i] != '\n')
            out += std::to_string(i + 1) + ":" + line[i] + " ";
    return out;
}

} // namespace

// For 3:1 the home side goes from 10:8 to 13:9 goals and gains two plus points and a win, while
// the guest gains two minus points and a defeat. A draw gives both sides one plus and one minus
// point, whatever the goals, as 1:1 and 25:25 show.
TEST(BookResult, TwoPointRuleOnTopOfExistingFigures) {
    struct Case {
        int h, a;
        ClubRecord home, away; // expected
    };
    auto with = [](int gf, int ga, int plus, int minus, int won, int lost, int drawn) {
        ClubRecord c = named("");
        c.GoalsFor = static_cast<std::int16_t>(gf);
        c.GoalsAgainst = static_cast<std::int16_t>(ga);
        c.PlusPoints = static_cast<std::int16_t>(plus);
        c.MinusPoints = static_cast<std::int16_t>(minus);
        c.Won = static_cast<std::int16_t>(won);
        c.Lost = static_cast<std::int16_t>(lost);
        c.Drawn = static_cast<std::int16_t>(drawn);
        return c;
    };
    const Case cases[] = {
        {3, 1, with(13, 9, 8, 4, 3, 1, 2), with(11, 11, 6, 6, 2, 2, 2)},
        {0, 2, with(10, 10, 6, 6, 2, 2, 2), with(12, 8, 8, 4, 3, 1, 2)},
        {1, 1, with(11, 9, 7, 5, 2, 1, 3), with(11, 9, 7, 5, 2, 1, 3)},
        {25, 25, with(35, 33, 7, 5, 2, 1, 3), with(35, 33, 7, 5, 2, 1, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.a));
        ClubRecord home = named(""), away = named("");
        ASSERT_TRUE(BookResult(home, away, c.h, c.a));
        EXPECT_EQ(home, c.home);
        EXPECT_EQ(away, c.away);
    }
}

// One counter on one side is put at 32767, then a result is booked that has to raise it. The
// refusal must come before the first write: a full counter of the guest must leave the home record
// untouched too.
TEST(BookResult, CounterAtTheTopOfTheRangeRefusesTheWholeBooking) {
    struct Case {
        const char* what;
        std::int16_t ClubRecord::*field;
        bool homeSide;
        int h, a;
        const char* counterWord;
    };
    // Each score makes the named counter rise on the named side: 0:1 gives the guest two plus
    // points, 0:0 adds a draw but no goals.
    const Case cases[] = {
        {"home goals", &ClubRecord::GoalsFor, true, 1, 0, "Die Tore"},
        {"away goals against", &ClubRecord::GoalsAgainst, false, 1, 0, "Die Gegentore"},
        {"winner's plus points", &ClubRecord::PlusPoints, false, 0, 1, "Die Pluspunkte"},
        {"loser's minus points", &ClubRecord::MinusPoints, true, 0, 1, "Die Minuspunkte"},
        {"wins", &ClubRecord::Won, true, 2, 1, "Die Siege"},
        {"defeats", &ClubRecord::Lost, false, 2, 1, "Die Niederlagen"},
        {"draws", &ClubRecord::Drawn, false, 0, 0, "Die Unentschieden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClubRecord home = named("Heim"), away = named("Gäste");
        (c.homeSide ? home : away).*c.field = 32767;
        const ClubRecord homeBefore = home, awayBefore = away;
        const Status s = BookResult(home, away, c.h, c.a);
        ASSERT_FALSE(s);
        EXPECT_NE(s.message.find(c.counterWord), std::string::npos) << s.message;
        EXPECT_NE(s.message.find(c.homeSide ? "„Heim“" : "„Gäste“"), std::string::npos)
            << s.message;
        EXPECT_NE(s.message.find("32767"), std::string::npos);
        EXPECT_EQ(home, homeBefore);
        EXPECT_EQ(away, awayBefore);
    }
    // Just below the top still books.
    ClubRecord home = named("Heim"), away = named("Gast");
    // 32742 plus 25 is exactly 32767, so the limit itself is still a legal value.
    home.GoalsFor = 32767 - 25;
    ASSERT_TRUE(BookResult(home, away, 25, 0));
    EXPECT_EQ(home.GoalsFor, 32767);
}

TEST(BookResult, SameRecordOrNegativeGoalsAreRefused) {
    ClubRecord one = named("Eins"), other = named("Zwei");
    const ClubRecord before = one;
    EXPECT_FALSE(BookResult(one, one, 1, 0));
    EXPECT_FALSE(BookResult(one, other, -1, 0));
    EXPECT_EQ(one, before);
}

// Each name is padded to 25 columns (7 + 18 and 6 + 19). The home goals end in column 52, the
// colon stands in 54 and the away goals end in 58; a closing blank makes 59, then come CR and LF.
TEST(PairingLine, ExampleColumns) {
    // 7 and 6 characters, 2:10.
    const std::string line = PairingLine("Heimelf", "Gastes", 2, 10);
    EXPECT_EQ(line, "Heimelf" + std::string(18, ' ') + "Gastes" + std::string(19, ' ') +
                        " 2 :" + std::string(2, ' ') + "10 \r\n");
    EXPECT_EQ(line.size(), 59u + 2u);
}

// Goals are right-aligned and a second digit grows to the left: 9 stands in column 52, 10 in
// columns 51 and 52. The indexes count from 0, one less than the column.
TEST(PairingLine, LastGoalDigitInColumns52And58) {
    for (int h = 0; h <= MaxMatchGoals; ++h)
        for (int a : {0, 9, 10, 25}) {
            SCOPED_TRACE(std::to_string(h) + ":" + std::to_string(a));
            const std::string line = PairingLine("A", "B", h, a);
            ASSERT_EQ(line.substr(line.size() - 2), "\r\n");
            EXPECT_EQ(line.size(), 61u);
            EXPECT_EQ(line[51], '0' + h % 10);
            EXPECT_EQ(line[52], ' ');
            EXPECT_EQ(line[53], ':');
            EXPECT_EQ(line[57], '0' + a % 10);
            EXPECT_EQ(line[58], ' ');
            EXPECT_EQ(line[h >= 10 ? 49 : 50], ' ');
            EXPECT_EQ(line[50], h >= 10 ? '0' + h / 10 : ' ');
            EXPECT_EQ(line[56], a >= 10 ? '0' + a / 10 : ' ');
        }
}

TEST(PairingLine, FullLengthNamesAndUmlautsKeepTheColumns) {
    // 24 characters each, with umlauts that take two bytes in memory.
    const std::string gladbach = "Borussia Mönchengladbach";
    const std::string line = PairingLine(gladbach, "1. FC Köln", 4, 12);
    // Columns are checked on the encoded bytes, because in memory each ö takes two bytes and
    // pushes the indexes ahead of the columns.
    const std::string bytes = *text1252::encode(line);
    EXPECT_EQ(columnsOf(bytes.substr(25, 10)), "1:1 2:. 4:F 5:C 7:K 8:\xF6 9:l 10:n ");
    EXPECT_EQ(bytes.substr(0, 24), *text1252::encode(gladbach));
    EXPECT_EQ(bytes[24], ' ');
    EXPECT_EQ(bytes.substr(49), "  4 :  12 \r\n");
}

TEST(PairingLine, OverlongNamesStaySeparated) {
    // Not made by the program's own dialogues, but a league file may hold them.
    const std::string longHome(30, 'H'), longAway(30, 'G');
    // The names and the blank between them fill 61 columns, past the usual place of the goals.
    // Nothing is cut off; the padding shrinks to single blanks and the goals move right.
    const std::string line = PairingLine(longHome, longAway, 1, 0);
    EXPECT_EQ(line, longHome + " " + longAway + " 1 : 0 \r\n");
}

TEST(PairingList, NameAndAppendedBytes) {
    // The extension is replaced whether it is in capitals or not. The dot in the folder liga.v2
    // must not be taken for one, and a name without an extension gets .par added.
    EXPECT_EQ(PairingListName("ligaeins.dat"), "ligaeins.par");
    EXPECT_EQ(PairingListName("anliga01.DAT"), "anliga01.par");
    EXPECT_EQ(PairingListName("/daten/liga.v2/anliga07.DAT"), "/daten/liga.v2/anliga07.par");
    EXPECT_EQ(PairingListName("/daten/liga.v2/liga"), "/daten/liga.v2/liga.par");

    TempWorkDir dir;
    ASSERT_TRUE(AppendPairingLine("ligaeins.par", PairingLine("München", "Köln", 1, 0)));
    ASSERT_TRUE(AppendPairingLine("ligaeins.par", PairingLine("Köln", "München", 0, 0)));
    // The second call must append, not overwrite. In Windows-1252 ü and ö are one byte each, so
    // München needs 18 blanks and Köln 21 to fill 25 bytes.
    const std::string bytes = readBytes("ligaeins.par");
    EXPECT_EQ(bytes, "M\xFCnchen" + std::string(18, ' ') + "K\xF6ln" + std::string(21, ' ') +
                         " 1 :   0 \r\n" + "K\xF6ln" + std::string(21, ' ') + "M\xFCnchen" +
                         std::string(18, ' ') + " 0 :   0 \r\n");

    // A directory in the way: a German message naming the file.
    std::filesystem::create_directory("ligazwei.par");
    const Status s = AppendPairingLine("ligazwei.par", PairingLine("A", "B", 0, 0));
    ASSERT_FALSE(s);
    EXPECT_NE(s.message.find("„ligazwei.par“"), std::string::npos) << s.message;
}

TEST(UnbookResult, TakesEveryKindOfResultBackExactly) {
    for (const auto& [h, a] : {std::pair{3, 1}, {0, 2}, {1, 1}, {0, 0}, {25, 25}}) {
        SCOPED_TRACE(std::to_string(h) + ":" + std::to_string(a));
        ClubRecord home = named("Heim"), away = named("Gast");
        ASSERT_TRUE(BookResult(home, away, h, a));
        ASSERT_TRUE(UnbookResult(home, away, h, a));
        EXPECT_EQ(home, named("Heim"));
        EXPECT_EQ(away, named("Gast"));
    }
    // At the bottom of the range: refused whole.
    ClubRecord home = named("Heim"), away = named("Gast");
    // Undoing 2:1 has to take one defeat from the guest, and -32768 is the lowest 16-bit value.
    // The home record must stay whole as well.
    away.Lost = -32768;
    const ClubRecord before = away;
    const Status s = UnbookResult(home, away, 2, 1);
    ASSERT_FALSE(s);
    EXPECT_NE(s.message.find("Niederlagen"), std::string::npos) << s.message;
    EXPECT_EQ(away, before);
    EXPECT_EQ(home, named("Heim"));
}

TEST(MatchdayLog, BookAndUnbookKeepTableAndListInStep) {
    TempWorkDir dir;
    ClubTable clubs;
    clubs[0] = named("München");
    clubs[1] = named("Köln");
    clubs[2] = named("Bremen");
    const ClubTable before = clubs;
    MatchdayLog log;
    log.pairingFile = "ligaeins.par";
    Status line;
    ASSERT_TRUE(BookPairing(log, clubs, {0, 1, 2, 1, true, false}, line));
    ASSERT_TRUE(line);
    const ClubTable afterFirst = clubs;
    const std::string listAfterFirst = readBytes("ligaeins.par");
    ASSERT_TRUE(BookPairing(log, clubs, {2, 0, 0, 0, true, false}, line));
    // A repeated O&K: the line only.
    ASSERT_TRUE(BookPairing(log, clubs, {2, 0, 0, 0, false, false}, line));
    EXPECT_EQ(EarlierBookings(log, 1, 0), 1);
    EXPECT_EQ(EarlierBookings(log, 1, 2), 0);
    EXPECT_EQ(EarlierBookings(log, 2, 2), 1);
    ASSERT_EQ(log.pairings.size(), 3u);
    EXPECT_TRUE(log.pairings[0].listed);

    // Taken after the repeat, which left the counters alone, so undoing the repeat must not change
    // the table.
    const ClubTable afterSecond = clubs;
    ASSERT_TRUE(UnbookLastPairing(log, clubs));
    EXPECT_EQ(clubs, afterSecond);
    ASSERT_TRUE(UnbookLastPairing(log, clubs));
    EXPECT_EQ(clubs, afterFirst);
    EXPECT_EQ(readBytes("ligaeins.par"), listAfterFirst);
    ASSERT_TRUE(UnbookLastPairing(log, clubs));
    EXPECT_EQ(clubs, before);
    // As before the first booking: no list at all.
    EXPECT_FALSE(std::filesystem::exists("ligaeins.par"));
    EXPECT_FALSE(UnbookLastPairing(log, clubs));
}

TEST(MatchdayLog, ChangedListRefusesTheUndoWithNothingChanged) {
    TempWorkDir dir;
    ClubTable clubs;
    clubs[0] = named("A");
    clubs[1] = named("B");
    MatchdayLog log;
    log.pairingFile = "ligaeins.par";
    Status line;
    ASSERT_TRUE(BookPairing(log, clubs, {0, 1, 1, 0, true, false}, line));
    const ClubTable booked = clubs;
    // The list now ends in a line the log knows nothing of, and cutting it back could destroy text
    // added by hand. The undo has to refuse before it touches the counters or drops its entry from
    // the log.
    writeBytes("ligaeins.par", readBytes("ligaeins.par") + "von Hand\r\n");
    const Status s = UnbookLastPairing(log, clubs);
    ASSERT_FALSE(s);
    EXPECT_NE(s.message.find("„ligaeins.par“"), std::string::npos) << s.message;
    EXPECT_EQ(clubs, booked);
    EXPECT_EQ(log.pairings.size(), 1u);

    // Without a usable list the counters alone go back.
    MatchdayLog unlisted;
    unlisted.pairingFile = "nirgends.par";
    unlisted.pairingListUsable = false;
    // The table still holds the 1:0 whose undo was refused, so booking and undoing 0:3 has to lead
    // back to that state, not to the fresh records.
    ASSERT_TRUE(BookPairing(unlisted, clubs, {1, 0, 0, 3, true, false}, line));
    EXPECT_FALSE(std::filesystem::exists("nirgends.par"));
    ASSERT_TRUE(UnbookLastPairing(unlisted, clubs));
    EXPECT_EQ(clubs, booked);
}
