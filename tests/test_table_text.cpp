// Column engine and the table text files, byte for byte.
#include "core/file_io.h"
#include "core/table_output.h"
#include "core/text1252.h"
#include "league_builder.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Splits at CR LF and also checks that the text ends with one. That check is an EXPECT because
// ASSERT cannot be used in a function that returns a value. Empty text gives no lines.
std::vector<std::string> lines(const std::string& crlfText) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = crlfText.find("\r\n", start);
        if (end == std::string::npos) {
            EXPECT_EQ(start, crlfText.size()) << "text after the last CR LF";
            return out;
        }
        out.push_back(crlfText.substr(start, end - start));
        start = end + 2;
    }
}

// The macron takes two bytes in UTF-8, so it cannot be repeated with the fill constructor of
// std::string.
std::string macrons(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "¯";
    return s;
}

const TableText kText{"1. Bundesliga", "12.5.1996"};

} // namespace

TEST(ColumnRules, NumberItemsAndSteps) {
    struct Case {
        double value;
        int steps;
        const char* item;
        // How many columns further left the number starts, so that the units stand below each
        // other.
        int k;
    };
    const Case cases[] = {
        {7, 1, " 7 ", 0},       {0, 1, " 0 ", 0},       {-3, 1, "-3 ", 0},
        {10, 1, " 10 ", 1},     {999, 1, " 999 ", 1},   {100, 2, " 100 ", 2},
        {1000, 2, " 1000 ", 2}, {1000, 3, " 1000 ", 3}, {999, 3, " 999 ", 2},
        {12.5, 1, " 12.5 ", 1}, {0.5, 1, " 0.5 ", 0},   {-12, 3, "-12 ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A number from 0 up gets a leading blank where a negative one has its minus sign, and
        // both end with a blank.
        EXPECT_EQ(numberItem(c.value), c.item);
        // One step for each digit before the point after the first, limited by `steps`: 1000 gives
        // 2 with two steps and 3 with three. 0.5 and the negative values are not shifted.
        EXPECT_EQ(alignmentSteps(c.value, c.steps), c.k);
    }
}

TEST(ColumnRules, TabsWrapAndClamp) {
    TextMedium m;
    ColumnWriter w(m);
    w.tab(0); // counts as 1
    w.text("abc");
    w.tab(3); // past column 3: next line, column 3
    w.text("d");
    w.tab(4); // exactly at column 4: stays
    w.text("e");
    w.alignedNumber(123, 10, 2); // starts two columns left of 10
    w.endLine();
    // The item " 123 " starts in column 8, that is 10 - 2. With "e" in column 4, three blanks of
    // filling and the item's own blank precede the digits.
    EXPECT_EQ(m.content(), "abc\r\n  de    123 \r\n");
}

TEST(TableTextFile, TenClubLeagueByteForByte) {
    ClubTable clubs{};
    clubs[0] = clubWith("Verein A", 20, 8, 6, 66, 31);
    for (int i = 1; i < 9; ++i)
        clubs[i] =
            clubWith("Verein " + std::string(1, static_cast<char>('A' + i)), 12, 8, 14, 50, 50);
    clubs[9] = clubWith("Verein J", 8, 10, 16, 35, 60);
    const auto got = lines(renderTableText(LayoutId::LeagueText, clubs, 10, kText));
    // Six lines of head and one row per club, so the club at index i stands in got[6 + i].
    ASSERT_EQ(got.size(), 16u);
    EXPECT_EQ(got[0], "");
    EXPECT_EQ(got[1], "1. Bundesliga                  Stand:   12.5.1996");
    EXPECT_EQ(got[2], macrons(50));
    EXPECT_EQ(got[3], "");
    EXPECT_EQ(got[4], "Platz       Verein              Spiele  g    u    v      Tore       Punkte");
    EXPECT_EQ(got[5], macrons(77));
    EXPECT_EQ(got[6],
              " 1  Verein A                      34   20     8    6    66 :  31    48 : 20 ");
    EXPECT_EQ(got[15],
              " 10 Verein J                      34    8    10   16    35 :  60    26 : 42 ");

    // And in the file: Windows-1252 macrons (code 175), CR LF.
    TempWorkDir dir;
    // The text file takes its name from the league file: ligaeins.dat leads to ligaeins.txt.
    ASSERT_TRUE(writeTableTextFile("ligaeins.dat", LayoutId::LeagueText, clubs, 10, kText));
    const std::string bytes = readBytes("ligaeins.txt");
    EXPECT_EQ(bytes.substr(0, 2), "\r\n");
    // In the file each macron is one byte, so here the fill constructor works. The date ends its
    // line directly, without a trailing blank.
    EXPECT_NE(bytes.find("1996\r\n" + std::string(50, '\xAF') + "\r\n\r\nPlatz"),
              std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 5), "42 \r\n");
}

TEST(TableTextFile, EmptyLeagueGivesSixLines) {
    ClubTable clubs{};
    const std::string text = renderTableText(LayoutId::LeagueText, clubs, 0, kText);
    // Without clubs the head remains: an empty line, the heading, a separator, another empty line,
    // the column heads and a second separator.
    EXPECT_EQ(lines(text).size(), 6u);
}

TEST(TableTextFile, LongHeadingMovesTheDateToTheNextLine) {
    ClubTable clubs{};
    // "Stand:" belongs in column 32. After 31 characters the cursor is exactly there; after 32 it
    // is past it, so the date moves to the next line and the text grows by one line.
    const TableText at31{std::string(31, 'x'), "1.1.2000"};
    const TableText at32{std::string(32, 'x'), "1.1.2000"};
    auto a = lines(renderTableText(LayoutId::LeagueText, clubs, 0, at31));
    auto b = lines(renderTableText(LayoutId::LeagueText, clubs, 0, at32));
    EXPECT_EQ(a[1], std::string(31, 'x') + "Stand:   1.1.2000");
    EXPECT_EQ(b[1], std::string(32, 'x'));
    EXPECT_EQ(b[2], std::string(31, ' ') + "Stand:   1.1.2000");
    EXPECT_EQ(b.size(), 7u);
}

TEST(TableTextFile, FullEternalTableKeepsFourDigitFiguresOnTheirRows) {
    ClubTable clubs{};
    for (int i = 0; i < TableSlots; ++i) {
        clubs[i] = clubWith("Borussia Mönchengladbach", 999, 999, 999, 9999, 9999);
        // The games figure is half the sum of both point counts, (2997 + 9999) / 2 = 6498, and not
        // the sum of wins, draws and losses, which would be 2997.
        clubs[i].PlusPoints = 2997;
        clubs[i].MinusPoints = 9999;
    }
    const TableText title{"Ewige Tabelle", "1.7.1995"};
    const auto got = lines(renderTableText(LayoutId::EternalText, clubs, TableSlots, title));
    ASSERT_EQ(got.size(), 6u + 56u);
    EXPECT_EQ(got[4],
              "Platz    Verein                Spiele   g    u    v       Tore            Punkte");
    EXPECT_EQ(got[5], macrons(85));
    EXPECT_EQ(
        got[6],
        "  1 Borussia Mönchengladbach   6498    999  999  999   9999   : 9999    2997   : 9999 ");
    // Places are right-aligned in this layout, "  1 " above " 56 ", whereas the league text starts
    // both in the same column.
    EXPECT_EQ(got[61].substr(0, 4), " 56 ");
    // Counts characters, not bytes, because the ö in the name takes two bytes in UTF-8. Row index
    // 6 is place 1, hence i - 5 in the message.
    for (int i = 6; i < 62; ++i)
        EXPECT_EQ(text1252::length(got[i]), 86u) << "row " << i - 5;
}

TEST(TableTextFile, FractionalGamesFigure) {
    ClubTable clubs{};
    clubs[0] = clubWith("A", 0, 0, 0, 0, 0);
    // An odd sum of points gives half a game: (20 + 5) / 2 = 12.5, although no win, draw or loss
    // is recorded.
    clubs[0].PlusPoints = 20;
    clubs[0].MinusPoints = 5;
    const auto got = lines(renderTableText(LayoutId::LeagueText, clubs, 1, kText));
    EXPECT_EQ(got[6].substr(33, 6), " 12.5 ");
}

TEST(TableTextFile, FileNames) {
    struct Case {
        const char* league;
        const char* text;
    };
    // The extension is replaced whatever its case. In the last path the dots belong to a
    // directory, so ".txt" is appended and the directory stays as it is.
    const Case cases[] = {
        {"ligaeins.dat", "ligaeins.txt"},
        {"ligaewig.dat", "ligaewig.txt"},
        {"anliga01.DAT", "anliga01.txt"},
        {"/daten/tabuliga/ligaewig.dat", "/daten/tabuliga/ligaewig.txt"},
        {"/daten/v1.2/liga", "/daten/v1.2/liga.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textFileName(c.league), c.text);
}

TEST(TableTextFile, UnwritableTextFileIsReported) {
    TempWorkDir dir;
    // A directory already holding the name of the text file makes opening it for writing fail,
    // whatever rights the user running the test has.
    std::filesystem::create_directory("ligaeins.txt");
    ClubTable clubs{};
    const Status s = writeTableTextFile("ligaeins.dat", LayoutId::LeagueText, clubs, 0, kText);
    ASSERT_FALSE(s);
    EXPECT_NE(s.message.find("ligaeins.txt"), std::string::npos);
}

TEST(TableTextFile, StatusAndDateTexts) {
    EXPECT_EQ(dateText(12, 5, 1996, "."), "12.5.1996");
    EXPECT_EQ(dateText(1, 10, 2026, "/"), "1/10/2026");
    EXPECT_EQ(tableStatusText("Regionalliga", "3.4.1995", false),
              "Regionalliga" + std::string(32, ' ') + "Stand: 3.4.1995");
    // The flag moves the date for the eternal table: 4 + 30 puts "Stand:" in column 35, while 12 +
    // 32 above puts it in column 45.
    EXPECT_EQ(tableStatusText("Ewig", "3.4.1995", true),
              "Ewig" + std::string(30, ' ') + "Stand: 3.4.1995");
}
