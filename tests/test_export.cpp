// The CSV and HTML exports of a table, byte for byte against their fixtures.
#include "core/export.h"
#include "core/file_io.h"
#include "league_builder.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Umlauts and ß, a name HTML must escape, a two-digit rank, a negative goal
// figure and a games figure with a fraction (points off the two-point rule).
table_export::Table fixedTable() {
    ClubTable clubs{};
    clubs[0] = clubWith("1. FC Köln", 22, 8, 4, 86, 41);
    clubs[1] = clubWith("Borussia Mönchengladbach", 23, 6, 5, 86, 44);
    clubs[2] = clubWith("Rot-Weiß Essen", 10, 9, 15, 52, 60);
    clubs[3] = clubWith("Blau & Weiß <Linden>", 8, 10, 16, 35, 60);
    clubs[4] = clubWith("Eintracht \"Ost\"", 1, 0, 0, 2, -1);
    clubs[4].MinusPoints = 1; // 2:1 points: 1.5 games
    for (int i = 5; i < 10; ++i)
        clubs[static_cast<std::size_t>(i)] =
            clubWith("Verein " + std::to_string(i + 1), 0, 0, 0, 0, 0);
    return table_export::leagueTable(clubs, 10, "1. Bundesliga", "29.4.1978");
}

std::string fixture(const char* name) {
    return readBytes(std::filesystem::path(TABULIGA_FIXTURES) / "export" / name);
}

} // namespace

TEST(Export, CsvByteForByte) {
    EXPECT_EQ(table_export::formatCsv(fixedTable()), fixture("tabelle.csv"));
}

TEST(Export, HtmlByteForByte) {
    EXPECT_EQ(table_export::formatHtml(fixedTable()), fixture("tabelle.html"));
}

TEST(Export, CsvRowsMatchTheHeaderAndCarryNoControls) {
    ClubTable clubs{};
    clubs[0] = clubWith(std::string("A\0B", 3), 1, 0, 0, 1, 0);
    clubs[1] = clubWith("C\xC2\x81"
                        "D",
                        0, 0, 1, 0, 1); // U+0081 from an undefined 1252 byte
    const std::string csv =
        table_export::formatCsv(table_export::leagueTable(clubs, 2, "L", "1.1.2000"));
    EXPECT_EQ(csv.find('\0'), std::string::npos);
    EXPECT_EQ(csv.find("\xC2\x81"), std::string::npos);
    EXPECT_NE(csv.find("\"A\xEF\xBF\xBD"
                       "B\""),
              std::string::npos);
    // Header and every row have the same number of fields: 8 columns, 2 of them pairs.
    std::size_t start = 3;
    int lines = 0;
    while (start < csv.size()) {
        const std::size_t end = csv.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = csv.substr(start, end - start);
        EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 9) << line;
        start = end + 2;
        ++lines;
    }
    EXPECT_EQ(lines, 3);
}

TEST(Export, EmptyTableIsAHeaderOnly) {
    ClubTable clubs{};
    const auto t = table_export::leagueTable(clubs, 0, "Regionalliga", "1.8.1977");
    EXPECT_EQ(table_export::formatCsv(t), "\xEF\xBB\xBF\"Platz\";\"Verein\";\"Spiele\";\"g\";\"u\";"
                                          "\"v\";\"Tore\";\"Gegentore\";\"Pluspunkte\";"
                                          "\"Minuspunkte\"\r\n");
    const std::string html = table_export::formatHtml(t);
    EXPECT_NE(html.find("<tbody>\n</tbody>"), std::string::npos);
}

TEST(Export, FileNamesBesideTheDataFile) {
    EXPECT_EQ(table_export::exportFileName("ligaeins.dat", "csv"), "ligaeins.csv");
    EXPECT_EQ(table_export::exportFileName("ligaewig.dat", "html"), "ligaewig.html");
    EXPECT_EQ(table_export::exportFileName("anliga01.DAT", "csv"), "anliga01.csv");
    EXPECT_EQ(table_export::exportFileName("/daten/tabuliga/ligazwei.dat", "html"),
              "/daten/tabuliga/ligazwei.html");
}

TEST(Export, WritingReplacesOnlyWhenComplete) {
    TempWorkDir dir;
    ASSERT_TRUE(table_export::writeExportFile("ligaeins.csv", "alt"));
    ASSERT_TRUE(table_export::writeExportFile("ligaeins.csv", "neu"));
    EXPECT_EQ(readBytes("ligaeins.csv"), "neu");
    // Into a directory that is not there: a German message naming the file,
    // nothing left behind.
    const Status s = table_export::writeExportFile("fehlt/ligaeins.csv", "x");
    ASSERT_FALSE(s);
    EXPECT_NE(s.message.find("„fehlt/ligaeins.csv“"), std::string::npos) << s.message;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1);
}
