// The CSV results reader, name matching and the booking plan.
#include "core/ranking.h"
#include "core/result_entry.h"
#include "core/results_csv.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

// Checks the way of a CSV file into the table: bytes are parsed into rows, club names are matched
// to slots, a plan picks the rows still to be booked, and those are booked. Slots and plan entries
// are indexes into the club list and the rows, so both must stay in the same order through all
// steps. Bad input has to be refused with its line, counted from 1 with the header included. A
// failed parse in this helper is recorded but does not stop the test.
results_csv::File parsed(const std::string& bytes) {
    results_csv::File f;
    const Status s = results_csv::Parse(bytes, "ergebnisse.csv", f);
    EXPECT_TRUE(s) << s.message;
    return f;
}

// Returns the raw bytes, since telling the encoding and the line ends apart is the parser's work.
std::string fixture(const char* name) {
    return readBytes(std::filesystem::path(TABULIGA_FIXTURES) / name);
}

} // namespace

// Every accepted form gives the same row: matchday 3, 20.8.1977, Köln 2:1 Gladbach.
TEST(ResultsCsv, AcceptedForms) {
    struct Case {
        const char* what;
        std::string bytes;
        // These two tell whether the form has the column at all; without it the row must hold 0.
        bool matchday;
        bool date;
    };
    // The forms vary the separator, the column order, the line ends (LF, CRLF, bare CR), the
    // encoding, quotes, and blank or # lines. The two-digit year in 20/08/77 has to come out as
    // 1977, with the day before the month.
    const Case cases[] = {
        {"data set",
         "season,matchday,date,home,home_goals,away_goals,away\n"
         "1977/78,3,1977-08-20,1. FC Köln,2,1,Borussia Mönchengladbach\n",
         true, true},
        {"own export",
         "\xEF\xBB\xBF\"Spieltag\";\"Datum\";\"Heim\";\"Tore Heim\";\"Tore Gast\";"
         "\"Gast\"\r\n3;\"20.8.1977\";\"1. FC Köln\";2;1;\"Borussia "
         "Mönchengladbach\"\r\n",
         true, true},
        {"Windows-1252",
         "Spieltag;Datum;Heim;Gast;Tore Heim;Tore Gast\r\n"
         "3;20.08.1977;1. FC K\xF6ln;Borussia M\xF6nchengladbach;2;1\r\n",
         true, true},
        {"football-data",
         "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG\r"
         "D1,20/08/77,1. FC Köln,Borussia Mönchengladbach,2,1\r",
         false, true},
        {"score column", "Heim,Gast,Ergebnis\n\n1. FC Köln,Borussia Mönchengladbach,2:1\n", false,
         false},
        {"quoted separator", "home;away;score\n\"1. FC Köln\";\"Borussia Mönchengladbach\";2-1",
         false, false},
        {"comment lines",
         "# Saison 1977/78\n#\nmatchday,home,away,hg,ag\n"
         "3, 1. FC Köln , Borussia Mönchengladbach ,2,1\n",
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const results_csv::File f = parsed(c.bytes);
        ASSERT_EQ(f.rows.size(), 1u);
        const results_csv::Row& r = f.rows[0];
        EXPECT_EQ(r.home, "1. FC Köln");
        EXPECT_EQ(r.away, "Borussia Mönchengladbach");
        EXPECT_EQ(r.homeGoals, 2);
        EXPECT_EQ(r.awayGoals, 1);
        EXPECT_EQ(f.hasMatchday, c.matchday);
        EXPECT_EQ(r.matchday, c.matchday ? 3 : 0);
        // Dates are kept as one number, year * 10000 + month * 100 + day: 19770000 + 800 + 20.
        EXPECT_EQ(r.date, c.date ? 19770820 : 0);
    }
}

TEST(ResultsCsv, BrokenFilesNameTheirLine) {
    struct Case {
        const char* what;
        std::string bytes;
        int line;
        const char* cause;
    };
    const std::string head = "matchday,date,home,home_goals,away_goals,away\n";
    // One empty goal field is an error, while two empty ones mark an unplayed match in the next
    // test. 31.2.1978 is well formed but no such day exists, and 21 lacks the mark between the
    // goals.
    const Case cases[] = {
        {"empty", "", 1, "keine Kopfzeile"},
        {"no away column", "home,home_goals,away_goals\nA,1,0\n", 1, "Gastverein"},
        {"no goals", "home,away\nA,B\n", 1, "die Tore"},
        {"open quote", head + "1,,\"A,1,0,B\n", 2, "nicht geschlossen"},
        {"text after quote", head + "1,,\"A\"x,1,0,B\n", 2, "kein Trennzeichen"},
        {"field count", head + "1,,A,1,0,B\n2,,A,1,0\n", 3, "5 Felder"},
        {"goals", head + "1,,A,1,x,B\n", 2, "„x“ ist keine Torzahl"},
        {"goals too high", head + "1,,A,100,0,B\n", 2, "„100“"},
        {"negative goals", head + "1,,A,-1,0,B\n", 2, "„-1“"},
        {"one goal count", head + "1,,A,1,,B\n", 2, "„“ ist keine Torzahl"},
        {"matchday 0", head + "0,,A,1,0,B\n", 2, "kein Spieltag"},
        {"no date", head + "1,31.2.1978,A,1,0,B\n", 2, "„31.2.1978“ ist kein Datum"},
        {"empty name", head + "1,,,1,0,B\n", 2, "Vereinsname fehlt"},
        {"control", head + "1,,A\x01,1,0,B\n", 2, "Steuerzeichen"},
        {"long field", head + "1,," + std::string(300, 'A') + ",1,0,B\n", 2, "länger als 200"},
        {"bad score", "home,away,score\nA,B,21\n", 2, "kein Ergebnis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        results_csv::File f;
        f.rows.resize(1); // must stay as it is
        const Status s = results_csv::Parse(c.bytes, "x.csv", f);
        ASSERT_FALSE(s);
        EXPECT_NE(s.message.find("„x.csv“ ist fehlerhaft (Zeile " + std::to_string(c.line) + ")"),
                  std::string::npos)
            << s.message;
        EXPECT_NE(s.message.find(c.cause), std::string::npos) << s.message;
        EXPECT_EQ(f.rows.size(), 1u);
    }
}

TEST(ResultsCsv, UnplayedRowsAreLeftOutAndSeasonsListed) {
    const results_csv::File f = parsed("season,home,away,home_goals,away_goals\n"
                                       "1976/77,A,B,1,0\n1977/78,A,B,,\n1977/78,B,A,2,2\n");
    // The middle row has neither goal count and drops out, so rows[1] is the last line, B against
    // A. Its season is listed once although two lines carry it.
    ASSERT_EQ(f.rows.size(), 2u);
    EXPECT_EQ(f.seasons, (std::vector<std::string>{"1976/77", "1977/78"}));
    EXPECT_EQ(f.rows[1].season, "1977/78");
}

TEST(ResultsCsv, NamesMatchExactlyThenLoosely) {
    const std::vector<std::string> clubs = {"1. FC Köln", "Bayern München", "TSV 1860 München",
                                            "VfL Bochum", "Vfl Bochum "};
    std::vector<results_csv::Row> rows(4);
    rows[0].home = "1.FC KÖLN";        // case and blanks
    rows[0].away = "Bayern-München";   // punctuation
    rows[1].home = "TSV 1860 München"; // exact
    rows[1].away = "Bayern München";
    rows[2].home = "VfL Bochum"; // exact wins over the loose twin
    rows[2].away = "VFL BOCHUM"; // loose fits two clubs: unknown
    rows[3].home = "Köln";       // no such club
    rows[3].away = "1. FC Köln";
    const results_csv::NameMatch m = results_csv::MatchNames(rows, clubs);
    // Entry i belongs to row i and is an index into clubs, or -1. In row 2, VfL Bochum is slot 3
    // exactly, but VFL BOCHUM fits slots 3 and 4 loosely, and with two candidates none is taken.
    EXPECT_EQ(m.homeSlot, (std::vector<int>{0, 2, 3, -1}));
    EXPECT_EQ(m.awaySlot, (std::vector<int>{1, 1, -1, 0}));
    EXPECT_EQ(m.unknown, (std::vector<std::string>{"VFL BOCHUM", "Köln"}));
}

TEST(ResultsCsv, PlanSkipsEqualResultsAndRefusesOtherGoals) {
    const results_csv::File f = parsed("matchday,home,away,hg,ag\n"
                                       "1,A,B,2,1\n" // kept already: skipped
                                       "1,C,D,0,0\n"
                                       "1,C,D,0,0\n" // twice in the file: skipped
                                       "2,B,A,1,1\n");
    const std::vector<std::string> clubs = {"A", "B", "C", "D"};
    const auto m = results_csv::MatchNames(f.rows, clubs);
    results_csv::Plan plan;
    // The kept result reads matchday 1, slot 0 against slot 1, 2:1. Row 0 equals it and row 2
    // repeats row 1, so rows 1 and 3 are left to book.
    ASSERT_TRUE(results_csv::PlanBooking(f.rows, m, {{1, 0, 1, 2, 1}}, "x.csv", plan));
    EXPECT_EQ(plan.book, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(plan.skipped, 2);

    // Other goals for a kept result, or for an earlier line: refused, naming the line.
    Status s = results_csv::PlanBooking(f.rows, m, {{2, 1, 0, 3, 0}}, "x.csv", plan);
    ASSERT_FALSE(s);
    EXPECT_NE(s.message.find("(Zeile 5)"), std::string::npos) << s.message;
    EXPECT_NE(s.message.find("schon mit 3:0 gebucht"), std::string::npos) << s.message;
    const results_csv::File g = parsed("matchday,home,away,hg,ag\n1,A,B,2,1\n1,A,B,1,2\n");
    s = results_csv::PlanBooking(g.rows, results_csv::MatchNames(g.rows, clubs), {}, "x.csv", plan);
    ASSERT_FALSE(s);
    EXPECT_NE(s.message.find("(Zeile 3)"), std::string::npos) << s.message;
    EXPECT_NE(s.message.find("in Zeile 2 aber mit 2:1"), std::string::npos) << s.message;
    const results_csv::File h = parsed("home,away,hg,ag\nA,A,2,1\n");
    s = results_csv::PlanBooking(h.rows, results_csv::MatchNames(h.rows, clubs), {}, "x.csv", plan);
    EXPECT_NE(s.message.find("nicht gegen sich selbst"), std::string::npos) << s.message;
}

TEST(ResultsCsv, MatchdaysFollowWhenAClubPlaysAgain) {
    results_csv::File f = parsed("home,away,hg,ag\nA,B,1,0\nC,D,1,0\nA,C,1,0\nB,D,1,0\nD,A,0,0\n");
    const auto m = results_csv::MatchNames(f.rows, {"A", "B", "C", "D"});
    // The numbers are written into the rows, starting at 5. A and C have both played on 5 when
    // they meet, so 6 begins; B against D still fits there, and D against A needs 7.
    results_csv::NumberMatchdays(f.rows, m, 5);
    std::vector<int> days;
    for (const auto& r : f.rows)
        days.push_back(r.matchday);
    EXPECT_EQ(days, (std::vector<int>{5, 5, 6, 6, 7}));
}

// The 1977/78 season from a public data set: Köln champion on goal
// difference, level on points with Mönchengladbach.
TEST(ResultsCsv, Season1977Into18Clubs) {
    const results_csv::File f = parsed(fixture("matches_1977-78.csv"));
    // 18 clubs with 17 home matches each: 18 * 17 = 306.
    ASSERT_EQ(f.rows.size(), 306u);
    std::vector<std::string> names;
    // Each club plays at home in a full season, so the home column alone yields the 18 names.
    // Their order here fixes the slots.
    for (const auto& r : f.rows)
        if (std::find(names.begin(), names.end(), r.home) == names.end())
            names.push_back(r.home);
    ASSERT_EQ(names.size(), 18u);
    const auto m = results_csv::MatchNames(f.rows, names);
    EXPECT_TRUE(m.unknown.empty());
    results_csv::Plan plan;
    ASSERT_TRUE(results_csv::PlanBooking(f.rows, m, {}, "x.csv", plan));
    ASSERT_EQ(plan.book.size(), 306u);
    ClubTable clubs{};
    for (std::size_t i = 0; i < names.size(); ++i)
        clubs[i].Name = names[i];
    // An index from the plan serves both the rows and the two slot lists. Booking has to finish
    // before the sort, which moves clubs away from their slots.
    for (std::size_t i : plan.book)
        ASSERT_TRUE(BookResult(clubs[static_cast<std::size_t>(m.homeSlot[i])],
                               clubs[static_cast<std::size_t>(m.awaySlot[i])], f.rows[i].homeGoals,
                               f.rows[i].awayGoals));
    SortClubs(clubs, 18);
    EXPECT_EQ(clubs[0].Name, "1. FC Köln");
    EXPECT_EQ(clubs[1].Name, "Borussia Mönchengladbach");
    // The figures agree with each other: 22 + 4 + 8 = 34 matches, 22 * 2 + 4 = 48 plus points, 8 *
    // 2 + 4 = 20 minus points.
    EXPECT_EQ((std::vector<int>{clubs[0].Won, clubs[0].Drawn, clubs[0].Lost, clubs[0].GoalsFor,
                                clubs[0].GoalsAgainst, clubs[0].PlusPoints, clubs[0].MinusPoints}),
              (std::vector<int>{22, 4, 8, 86, 41, 48, 20}));
    EXPECT_EQ(clubs[1].PlusPoints, 48);
    EXPECT_EQ(clubs[1].GoalsAgainst, 44);
}

TEST(ResultsCsv, LargeFilesAreRefusedOrReadWithinASecond) {
    TempWorkDir dir;
    std::string big(results_csv::MaxFileBytes + 1024 * 1024, 'x');
    writeBytes("gross.csv", big);
    std::string lines = "matchday,home,away,hg,ag\r\n";
    for (int i = 0; i < 100000; ++i)
        lines += std::to_string(i % 34 + 1) + ",Verein " + std::to_string(i % 18) + ",Verein " +
                 std::to_string((i + 1) % 18) + ",1,0\r\n";
    writeBytes("lang.csv", lines);

    const auto start = std::chrono::steady_clock::now();
    results_csv::File f;
    const Status s = results_csv::Read("gross.csv", f);
    ASSERT_FALSE(s);
    EXPECT_NE(s.message.find("zu groß"), std::string::npos) << s.message;
    ASSERT_TRUE(results_csv::Read("lang.csv", f));
    EXPECT_EQ(f.rows.size(), 100000u);
    // One row more, or a line of a million fields: refused at that line.
    writeBytes("mehr.csv", lines + "1,Verein 1,Verein 2,1,0\r\n");
    const Status more = results_csv::Read("mehr.csv", f);
    EXPECT_NE(more.message.find("(Zeile 100002): Die Datei enthält mehr als 100000 Ergebnisse"),
              std::string::npos)
        << more.message;
    std::string wide = "matchday,home,away,hg,ag\r\n1";
    for (int i = 0; i < 1000000; ++i)
        wide += ",x";
    writeBytes("breit.csv", wide);
    const Status broad = results_csv::Read("breit.csv", f);
    EXPECT_NE(broad.message.find("(Zeile 2): Die Zeile hat mehr als 5 Felder"), std::string::npos)
        << broad.message;
    EXPECT_EQ(f.rows.size(), 100000u); // unchanged by the refusals
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(1));
}

TEST(ResultsCsv, BadFixturesAreRefusedWithTheirLine) {
    struct Case {
        const char* file;
        int line;
        const char* cause;
    };
    // These go through Read, from disk. 1977-02-30 is well formed but not a day, and the NUL has
    // to be reported as a control character instead of ending the text.
    const Case cases[] = {
        {"import-open-quote.csv", 3, "nicht geschlossen"},
        {"import-truncated.csv", 3, "Die Zeile hat 5 Felder, die Kopfzeile nennt 7."},
        {"import-no-goals.csv", 1, "keine Spalte für die Tore"},
        {"import-goals-text.csv", 3, "„eins“ ist keine Torzahl"},
        {"import-nul.csv", 2, "Steuerzeichen"},
        {"import-bad-date.csv", 2, "„1977-02-30“ ist kein Datum"},
        {"import-matchday-40000.csv", 3, "„40000“ ist kein Spieltag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = std::string(TABULIGA_FIXTURES) + "/bad/" + c.file;
        results_csv::File f;
        const Status s = results_csv::Read(path, f);
        ASSERT_FALSE(s);
        EXPECT_NE(s.message.find("ist fehlerhaft (Zeile " + std::to_string(c.line) + "): "),
                  std::string::npos)
            << s.message;
        EXPECT_NE(s.message.find(c.cause), std::string::npos) << s.message;
    }
}
