// The results file: its name, reading and writing, the refusals with their
// lines, and the replay that gives the league's table back.
#include "core/file_io.h"
#include "core/result_entry.h"
#include "core/results_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>

namespace {

// Builds a league whose clubs sit in slots 0, 1, 2 and so on in the order given, so the tests can
// address a club by its place in the list. No figures are set, and a test that needs a head start
// sets them itself. The names must fit the slots the table already has, since it is indexed here
// and not grown.
LeagueData leagueOf(const std::vector<std::string>& names) {
    LeagueData d;
    d.count = static_cast<std::int16_t>(names.size());
    d.title = "Testliga";
    for (std::size_t i = 0; i < names.size(); ++i)
        d.clubs[i].Name = names[i];
    return d;
}

// A plain substring test, used because most messages also carry a file name, a line or figures
// around the part of interest. An empty part is found in any text, so a call with one would check
// nothing.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

const std::string Header = "\"Tabuliga-Ergebnisse\",1\r\n";

} // namespace

// The extension is replaced whatever its case, and the new one is in small letters. Only a dot in
// the last part of the path counts: "ordner.x/liga" has none there, so ".erg" is appended instead
// of cutting the folder name at its dot.
TEST(ResultsFile, NameFollowsTheLeagueFile) {
    EXPECT_EQ(ResultsFileName("ligaeins.dat"), "ligaeins.erg");
    EXPECT_EQ(ResultsFileName("anliga01.DAT"), "anliga01.erg");
    EXPECT_EQ(ResultsFileName("/daten/ligazwei.dat"), "/daten/ligazwei.erg");
    EXPECT_EQ(ResultsFileName("C:\\liga\\anliga30.DAT"), "C:\\liga\\anliga30.erg");
    EXPECT_EQ(ResultsFileName("ordner.x/liga"), "ordner.x/liga.erg");
    // The same rule as the pairing list beside it.
    EXPECT_EQ(PairingListName("anliga01.DAT"), "anliga01.par");
}

// A date is held as one number, year * 10000 + month * 100 + day, so 20.08.1994 is 19940820.
// Reading takes one-digit days and months, while DateText pads them to two: "1.2.1996" comes back
// as "01.02.1996".
TEST(ResultsFile, Dates) {
    ResultDate d = 1;
    EXPECT_TRUE(ParseDate("20.08.1994", d));
    EXPECT_EQ(d, 19940820);
    EXPECT_EQ(DateText(d), "20.08.1994");
    EXPECT_TRUE(ParseDate("1.2.1996", d));
    EXPECT_EQ(DateText(d), "01.02.1996");
    EXPECT_TRUE(ParseDate("29.02.1996", d));
    // An empty text is a valid date that stands for none and is held as 0. d still has 19960229
    // from the line above, so the 0 expected next shows that the value is really written and not
    // just left over.
    EXPECT_TRUE(ParseDate("", d));
    EXPECT_EQ(d, 0);
    EXPECT_EQ(DateText(0), "");
    // Each text breaks a rule of its own: no 29 February outside a leap year, no 31 April, day 0,
    // month 13, a two-digit or five-digit year, a three-digit day, a trailing dot, dashes for
    // dots, and texts without any numbers.
    for (const char* bad : {"29.02.1995", "31.04.1994", "0.1.1994", "1.13.1994", "1.1.94",
                            "001.1.1994", "1.1.1994.", "1-1-1994", "x", "..", "1.1.19944"})
        EXPECT_FALSE(ParseDate(bad, d)) << bad;
}

// The results go through a full circle: built in memory, written, compared with the expected
// bytes, read back, compared record by record, then formatted again. The byte comparison fixes the
// file format itself, which a round trip alone would not, since a writer and a reader changed
// together would still agree.
TEST(ResultsFile, EveryKindOfRecordWritesAndReadsBackTheSame) {
    TempWorkDir dir;
    LeagueData league = leagueOf({"Bayern München", "1. FC Köln", "Fortuna Düsseldorf"});
    // Köln is the one club with figures at the start, so it is the one that gets a "Stand" line.
    // Its seven figures are written as won, drawn, lost, goals for, goals against, plus points,
    // minus points: 3,0,0,0,0,6,0.
    league.clubs[1].Won = 3;
    league.clubs[1].PlusPoints = 6;
    ResultsFile r;
    StartPart(r, league, 19940801);
    AddMatch(r, 1, 19940820, "Bayern München", "1. FC Köln", 3, 1);
    AddMatch(r, 1, 0, "Fortuna Düsseldorf", "Bayern München", 0, 0);
    // Both copies start from the same figures and only the second is altered, because a change is
    // written as seven figures before and seven after. The -2 shows that a figure keeps its sign
    // in the file.
    ClubRecord before = league.clubs[2], after = league.clubs[2];
    after.Won = 5;
    after.GoalsFor = -2;
    AddChange(r, before, after);
    AddDeduction(r, "1. FC Köln", 4, 0, "Lizenzentzug, Spielerwechsel");
    // The two values are arbitrary here, since writing and reading do not compare them with a
    // league file. The first begins with a zero digit, so the expected text also shows that a mark
    // is padded to 16 hex digits.
    r.save = SaveMark{0x0123456789abcdefu, 0xfedcba9876543210u};
    ASSERT_TRUE(WriteResultsFile("liga.erg", r));

    const std::string bytes = readBytes("liga.erg");
    // Names are UTF-8 in memory but one byte per character in the file, so ö is F6 and ü is FC. A
    // hex escape takes in each hex digit that follows it, so a name with a letter a to f right
    // behind the umlaut would need its literal split there.
    EXPECT_EQ(bytes,
              Header + "\"Beginn\",\"01.08.1994\"\r\n"
                       "\"Stand\",\"1. FC K\xF6ln\",3,0,0,0,0,6,0\r\n"
                       "\"Spiel\",1,\"20.08.1994\",\"Bayern M\xFCnchen\",\"1. FC K\xF6ln\",3,1\r\n"
                       "\"Spiel\",1,\"\",\"Fortuna D\xFCsseldorf\",\"Bayern M\xFCnchen\",0,0\r\n"
                       "\"Berichtigung\",\"Fortuna D\xFCsseldorf\",0,0,0,0,0,0,0,5,0,0,-2,0,0,0\r\n"
                       "\"Abzug\",\"1. FC K\xF6ln\",4,0,\"Lizenzentzug, Spielerwechsel\"\r\n"
                       "\"Sicherung\",\"0123456789abcdef\",\"fedcba9876543210\"\r\n");
    ResultsFile back;
    ASSERT_TRUE(ReadResultsFile("liga.erg", back));
    ASSERT_EQ(back.records.size(), r.records.size());
    EXPECT_EQ(back.save, r.save);
    EXPECT_EQ(back.reasons, r.reasons);
    for (std::size_t i = 0; i < r.records.size(); ++i) {
        SCOPED_TRACE(i);
        const ResultsRecord &a = r.records[i], &b = back.records[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(b.line, static_cast<int>(i) + 2);
        EXPECT_EQ(a.date, b.date);
        EXPECT_EQ(a.matchday, b.matchday);
        // A negative index stands for a record without a club, such as the start. The assertion
        // must come before the names are looked up, because a record with a club on one side only
        // would otherwise index a name table with a negative number.
        ASSERT_EQ(a.home < 0, b.home < 0);
        // Indices belong to the name table of their own ResultsFile, so the clubs are compared by
        // the names behind them and not by number.
        if (a.home >= 0) {
            EXPECT_EQ(r.names[static_cast<std::size_t>(a.home)],
                      back.names[static_cast<std::size_t>(b.home)]);
        }
        // Only a match has a second club, so the away index is followed for that kind alone.
        if (a.kind == RecordKind::Match) {
            EXPECT_EQ(r.names[static_cast<std::size_t>(a.away)],
                      back.names[static_cast<std::size_t>(b.away)]);
        }
        EXPECT_EQ(a.homeGoals, b.homeGoals);
        EXPECT_EQ(a.awayGoals, b.awayGoals);
        EXPECT_EQ(a.plusTaken, b.plusTaken);
        EXPECT_EQ(a.minusAdded, b.minusAdded);
        EXPECT_EQ(ChangeOf(r, a), ChangeOf(back, b));
    }
    // And written again, byte for byte.
    std::string again;
    ASSERT_TRUE(FormatResultsFile("liga.erg", back, again));
    EXPECT_EQ(again, bytes);
}

TEST(ResultsFile, HandWrittenFormsAreRead) {
    // Blanks around items, bare texts, LF line ends, empty lines, one-digit
    // dates, an end-of-file mark.
    const std::string text = "\"Tabuliga-Ergebnisse\", 1\n\n"
                             "Beginn,\"1.8.1994\"\n"
                             " \"Spiel\" , 2 ,\"3.9.1994\", Bayern , \"VfL Bochum\" , 2 , 2 \n"
                             "\"Spiel\",+3,\"\",\"VfL Bochum\",Bayern,012,0\r\n"
                             "\x1A"
                             "garbage";
    ResultsFile r;
    // Reading ends at the byte 1A. The text behind it would be refused as an unknown kind of line
    // if it were looked at, so success here shows that the mark is obeyed.
    ASSERT_TRUE(ParseResultsFile(text, "x.erg", r));
    ASSERT_EQ(r.records.size(), 3u);
    EXPECT_EQ(r.records[1].matchday, 2);
    EXPECT_EQ(r.records[1].date, 19940903);
    EXPECT_EQ(r.names[static_cast<std::size_t>(r.records[1].home)], "Bayern");
    EXPECT_EQ(r.records[2].matchday, 3);
    // Numbers are decimal whatever stands in front: "012" is 12 and not octal 10, and the "+3"
    // above is 3.
    EXPECT_EQ(r.records[2].homeGoals, 12);
    EXPECT_EQ(r.records[2].line, 5);
}

struct BadCase {
    const char* body; // after the header line (line 2 on)
    int line;
    // A part of the message that tells this cause from the others.
    const char* says;
};

// A refusal has to name the file, the line and the cause, and has to leave the caller's results as
// they were. The bodies are written so that the line expected is the first one at fault, since
// reading stops there.
TEST(ResultsFile, BrokenFilesAreRefusedWithLineAndCause) {
    const BadCase cases[] = {
        {"\"Spiel\",1,\"\",\"A\",\"B\",1,0\r\n", 2, "fehlt die Zeile „Beginn“"},
        {"\"Beginn\",\"\"\r\n\"Spiel\",0,\"\",\"A\",\"B\",1,0\r\n", 3,
         "Der Spieltag „0“ liegt nicht zwischen 1 und 32767"},
        {"\"Beginn\",\"\"\r\n\"Spiel\",1,\"\",\"A\",\"B\",-1,0\r\n", 3,
         "Die Torzahl „-1“ liegt nicht zwischen 0"},
        {"\"Beginn\",\"\"\r\n\"Spiel\",1,\"\",\"A\",\"B\",1,x\r\n", 3, "„x“ ist keine ganze Zahl"},
        {"\"Beginn\",\"\"\r\n\"Spiel\",1,\"\",\"A\",\"B\",1\r\n", 3,
         "Eine Zeile „Spiel“ hat 7 Einträge, diese hat 6"},
        {"\"Beginn\",\"\"\r\n\"Spiel\",1,\"\",\"A\",\"B\",1,0,7\r\n", 3,
         "hat 7 Einträge, diese hat 8"},
        {"\"Beginn\",\"\"\r\n\"Spiel\",1,\"\",\"A\",\"A\",1,0\r\n", 3,
         "„A“ kann nicht gegen sich selbst spielen"},
        {"\"Beginn\",\"\"\r\n\"Spiel\",1,\"31.06.1994\",\"A\",\"B\",1,0\r\n", 3,
         "„31.06.1994“ ist kein Datum"},
        {"\"Beginn\",\"\"\r\n\"Spiel\",1,\"\",\"A,\"B\",1,0\r\n", 3, "folgt weiterer Text"},
        {"\"Beginn\",\"\"\r\n\"Spiel\",1,\"\",\"A\",\"B,1,0\r\n", 3,
         "Anführungszeichen wird in dieser Zeile nicht geschlossen"},
        {"\"Beginn\",\"\"\r\n\"Spiel\",40000,\"\",\"A\",\"B\",1,0\r\n", 3, "„40000“ liegt nicht"},
        {"\"Beginn\",\"\"\r\n\"Tor\",1\r\n", 3, "„Tor“ ist keine bekannte Zeilenart"},
        {"\"Beginn\",\"\"\r\n\"Spiel\",1,\"\",\"A\",\"B\",1,0\r\n\"Stand\",\"A\",1,0,0,1,0,2,0\r\n",
         4, "Eine Zeile „Stand“ steht nur direkt nach „Beginn“"},
        {"\"Beginn\",\"\"\r\n\"Stand\",\"A\",1,0,0,1,0,2\r\n", 3, "hat 9 Einträge, diese hat 8"},
        {"\"Beginn\",\"\"\r\n\"Berichtigung\",\"A\",1,0,0,1,0,2,0\r\n", 3, "hat 16 Einträge"},
        {"\"Beginn\",\"\"\r\n\"Abzug\",\"A\",\"zwei\",0,\"\"\r\n", 3, "„zwei“ ist keine Zahl"},
        {"\"Beginn\",\"\"\r\n\"Sicherung\",\"12\",\"0000000000000000\"\r\n", 3,
         "„12“ ist keine Prüfsumme"},
        {"\"Beginn\",\"\"\r\n\"Sicherung\",\"000000000000000g\",\"0000000000000000\"\r\n", 3,
         "Prüfsumme"},
        {"\"Beginn\",\"\"\r\n\"Spiel\",1,\"\",\"A\",\"B\",1,0,,,,,,,,,,,,,,,,,,,,,,,\r\n", 3,
         "mehr als 20 Einträge"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.body);
        ResultsFile r;
        AddMatch(r, 5, 0, "X", "Y", 1, 1); // what was there stays
        const Status s = ParseResultsFile(Header + c.body, "liga.erg", r);
        ASSERT_FALSE(s);
        EXPECT_TRUE(contains(s.message, "Die Datei „liga.erg“ ist fehlerhaft (Zeile " +
                                            std::to_string(c.line) + ")"))
            << s.message;
        EXPECT_TRUE(contains(s.message, c.says)) << s.message;
        // Messages quote text from the file, so their length has to be bounded whatever the file
        // holds. The size is in bytes, and the umlauts and German quotation marks take more than
        // one each.
        EXPECT_LT(s.message.size(), 300u);
        // Matchday 5 appears in none of the bodies, so the single record found here can only be
        // the one put in before the read.
        ASSERT_EQ(r.records.size(), 1u);
        EXPECT_EQ(r.records[0].matchday, 5);
    }
}

TEST(ResultsFile, HeaderAndSizeAreChecked) {
    ResultsFile r;
    Status s = ParseResultsFile("", "a.erg", r);
    EXPECT_TRUE(contains(s.message, "(Zeile 1): Die Datei endet vorzeitig")) << s.message;
    // The beginning of a league file, the mix-up most easily made as both files share a name up to
    // the extension. It is told by its first line, before any record is looked at.
    s = ParseResultsFile("3\r\n\"Liga\"\r\n", "a.erg", r);
    EXPECT_TRUE(contains(s.message, "(Zeile 1): Die erste Zeile muss")) << s.message;
    s = ParseResultsFile("\"Tabuliga-Ergebnisse\",2\r\n", "a.erg", r);
    EXPECT_TRUE(contains(s.message, "Das Format 2 ist unbekannt")) << s.message;
    // A long name is refused with its line, in the quick way and the careful one.
    const std::string longName(101, 'S');
    s = ParseResultsFile(Header + "\"Beginn\",\"\"\r\n\"Spiel\",1,\"\",\"" + longName +
                             "\",\"B\",1,0\r\n",
                         "a.erg", r);
    EXPECT_TRUE(contains(s.message, "(Zeile 3): Der Vereinsname „SSSS")) << s.message;
    EXPECT_TRUE(contains(s.message, "länger als 100 Zeichen")) << s.message;

    TempWorkDir dir;
    {
        std::ofstream big("gross.erg", std::ios::binary);
        big << Header;
        // Seeking beyond the end and writing one byte sets the size without writing the bytes
        // between. The file is then MaxResultsFileBytes + 11 bytes long. The block around it
        // closes the stream, so the full size is on disk before the file is read.
        big.seekp(static_cast<std::streamoff>(MaxResultsFileBytes) + 10);
        big << '\n';
    }
    // Emptied and given one match again, so that the size check below can show that a refusal
    // leaves the target alone.
    r = ResultsFile{};
    AddMatch(r, 7, 0, "X", "Y", 1, 1);
    s = ReadResultsFile("gross.erg", r);
    EXPECT_TRUE(contains(s.message, "„gross.erg“ wird nicht gelesen")) << s.message;
    EXPECT_TRUE(contains(s.message, "Bytes groß")) << s.message;
    EXPECT_EQ(r.records.size(), 1u);
    // For the plain read a file that is not there is a failure. CheckResults treats the same
    // situation as a league without results, so a caller has to choose between the two with that
    // in mind.
    s = ReadResultsFile("fehlt.erg", r);
    EXPECT_TRUE(contains(s.message, "„fehlt.erg“")) << s.message;
}

// AddMatch takes names as they come; it is the writing that refuses what the format has no form
// for. A quotation mark in a name would end the item early when read, and a character without a
// byte in the file's one-byte character set could not be stored at all.
TEST(ResultsFile, WriterRefusesWhatCannotBeReadBack) {
    ResultsFile r;
    StartPart(r, leagueOf({}), 0);
    AddMatch(r, 1, 0, "Der \"Club\"", "B", 1, 0);
    std::string bytes;
    Status s = FormatResultsFile("a.erg", r, bytes);
    EXPECT_TRUE(contains(s.message, "Anführungszeichen")) << s.message;
    r = ResultsFile{};
    StartPart(r, leagueOf({}), 0);
    AddMatch(r, 1, 0, "Ω Club", "B", 1, 0);
    s = FormatResultsFile("a.erg", r, bytes);
    EXPECT_TRUE(contains(s.message, "Das Zeichen „Ω“")) << s.message;
}

// The expected table is booked step by step with BookResult, while the replay builds its table
// from the records alone. Club D begins with a win, so the figures of the start have to be carried
// into the sum too.
TEST(ResultsFile, ReplayBooksByTheTwoPointRuleLikeTheMatchdayDialogue) {
    LeagueData league = leagueOf({"A", "B", "C", "D"});
    league.clubs[3].Won = 1;
    league.clubs[3].GoalsFor = 2;
    league.clubs[3].PlusPoints = 2;
    ResultsFile r;
    StartPart(r, league, 0);
    // Home slot, away slot, home goals, away goals: {1, 2, 0, 4} is B against C, 0:4.
    const int games[][4] = {{0, 1, 2, 1}, {2, 3, 0, 0}, {1, 2, 0, 4}, {3, 0, 5, 5}, {0, 2, 1, 3}};
    LeagueData expected = league;
    for (const auto& g : games) {
        AddMatch(r, 1, 0, league.clubs[g[0]].Name, league.clubs[g[1]].Name, g[2], g[3]);
        ASSERT_TRUE(BookResult(expected.clubs[g[0]], expected.clubs[g[1]], g[2], g[3]));
    }
    AddDeduction(r, "B", 2, 1, "Zuschauer");
    // B has lost both its games and stands at 0 plus points, so this takes it to -2. The replay
    // books such a negative figure, whereas BookDeduction refuses a deduction that would lead to
    // one.
    expected.clubs[1].PlusPoints -= 2;
    expected.clubs[1].MinusPoints += 1;
    // Copied only after the games and the deduction are booked, because AddChange is given the
    // figures before and after. The difference, 3 wins and 6 points, is what the replay has to add
    // to C.
    ClubRecord changed = expected.clubs[2];
    changed.Won += 3;
    changed.PlusPoints += 6;
    AddChange(r, expected.clubs[2], changed);
    expected.clubs[2] = changed;

    LeagueData out;
    ASSERT_TRUE(ReplayResults(r, league, out));
    EXPECT_EQ(out.count, 4);
    EXPECT_EQ(out.title, "Testliga");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out.clubs[i], expected.clubs[i]) << i;

    // Only the matches of matchday 1 up to the first two records, by a filter.
    LeagueData firstTwo;
    int seen = 0;
    // A record is booked when the filter returns true. The test of the kind comes first and
    // short-circuits, so seen counts matches only, while the start, the deduction and the change
    // pass. What is left of the games is A against B 2:1 and C against D 0:0, which gives A its 2
    // points and D its draw.
    ASSERT_TRUE(ReplayResults(r, league, firstTwo, [&](const ResultsRecord& rec) {
        return rec.kind != RecordKind::Match || ++seen <= 2;
    }));
    EXPECT_EQ(firstTwo.clubs[0].Won, 1);
    EXPECT_EQ(firstTwo.clubs[0].PlusPoints, 2);
    EXPECT_EQ(firstTwo.clubs[3].Drawn, 1);
}

// Only the records from the last start on make up the table. The 9:0 of the first part must leave
// no trace: A ends with the single goal of the 1:1 that follows the second start.
TEST(ResultsFile, ReplayStartsAtTheLastStartAndNamesUnknownClubs) {
    LeagueData league = leagueOf({"A", "B"});
    ResultsFile r;
    StartPart(r, league, 0);
    AddMatch(r, 1, 0, "A", "B", 9, 0);
    league.clubs[1].Won = 1; // taken as the new starting point
    league.clubs[1].PlusPoints = 2;
    StartPart(r, league, 19950101);
    AddMatch(r, 2, 0, "B", "A", 1, 1);
    EXPECT_EQ(LastMatchday(r), 2);
    LeagueData out;
    ASSERT_TRUE(ReplayResults(r, league, out));
    EXPECT_EQ(out.clubs[0].GoalsFor, 1);
    EXPECT_EQ(out.clubs[0].Won, 0);
    // The 2 points of the second start plus 1 for the draw. The league handed in carries those 2
    // points as well, so 5 would mean that its figures had been added to the ones in the records;
    // it serves for the clubs and the title.
    EXPECT_EQ(out.clubs[1].PlusPoints, 3);

    // A club the league does not have, with the line it was read from.
    ResultsFile read;
    ASSERT_TRUE(ParseResultsFile(Header + "\"Beginn\",\"\"\r\n\"Spiel\",1,\"\",\"A\",\"Z\",1,0\r\n",
                                 "x.erg", read));
    // A failed replay leaves out as the successful one above filled it, so a caller can go on
    // showing the old table.
    const Status s = ReplayResults(read, league, out);
    EXPECT_EQ(s.message, "Zeile 3: Der Verein „Z“ gehört nicht zur Liga.");
    EXPECT_EQ(out.clubs[1].PlusPoints, 3); // unchanged
}

// Counters are limited to 32767. 32760 + 7 just reaches it and is accepted; the one goal of the
// next match would make 32768, and the message gives that figure.
TEST(ResultsFile, ReplayRefusesACounterPastTheRange) {
    LeagueData league = leagueOf({"A", "B"});
    league.clubs[0].GoalsFor = 32760;
    ResultsFile r;
    StartPart(r, league, 0);
    AddMatch(r, 1, 0, "A", "B", 7, 0);
    LeagueData out;
    EXPECT_TRUE(ReplayResults(r, league, out));
    AddMatch(r, 2, 0, "A", "B", 1, 0);
    const Status s = ReplayResults(r, league, out);
    EXPECT_TRUE(contains(s.message, "Die Tore von „A“ (32768)")) << s.message;
}

// With an even number of clubs n everyone plays on each matchday, which makes 2 * (n - 1): 34 for
// 18. With an odd number one club rests each time, which makes 2 * n: 34 for 17 and 6 for 3. No
// clubs still give 1, so the result can serve as an upper bound for a matchday.
TEST(ResultsFile, MatchdaysOfASeason) {
    EXPECT_EQ(SeasonMatchdays(18), 34);
    EXPECT_EQ(SeasonMatchdays(17), 34);
    EXPECT_EQ(SeasonMatchdays(56), 110);
    EXPECT_EQ(SeasonMatchdays(3), 6);
    EXPECT_EQ(SeasonMatchdays(0), 1);
}

TEST(ResultsFile, ChecksumIsFnv1a) {
    EXPECT_EQ(LeagueChecksum(""), 0xcbf29ce484222325u);
    EXPECT_EQ(LeagueChecksum("a"), 0xaf63dc4c8601ec8cu);
    // The checksum is taken over the raw bytes, line ends included. A league file saved again by
    // an editor with other line ends gets another checksum even if its figures are the same.
    EXPECT_NE(LeagueChecksum("2\r\n"), LeagueChecksum("2\n"));
}

TEST(ResultsFile, BadFixturesAreRefusedOrReadAndNothingChanges) {
    struct Case {
        const char* fixture;
        const char* line; // null: read
        const char* says;
    };
    const Case cases[] = {
        {"results-empty.erg", "Zeile 1", "endet vorzeitig"},
        {"results-league-file.erg", "Zeile 1", "Die erste Zeile muss"},
        {"results-no-start.erg", "Zeile 2", "fehlt die Zeile „Beginn“"},
        {"results-truncated.erg", "Zeile 4", "Anführungszeichen wird in dieser Zeile nicht"},
        {"results-truncated-line.erg", "Zeile 4", "hat 7 Einträge, diese hat 6"},
        {"results-goals-40000.erg", "Zeile 3", "„40000“ liegt nicht zwischen 0 und 32767"},
        {"results-bad-date.erg", "Zeile 3", "„31.02.1994“ ist kein Datum"},
        {"results-nul.erg", "Zeile 4", "ist keine ganze Zahl"},
        {"results-long-name.erg", "Zeile 3", "länger als 100 Zeichen"},
        {"results-long-line.erg", "Zeile 3", "„7777777777777777777777777777777777777777…“"},
        {"results-undefined-bytes.erg", nullptr, nullptr},
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // The folder is given by the build as a macro. The fixture is copied to "liga.erg" in the
        // temporary directory, so that the messages carry one known name and the fixture itself is
        // never the file being read.
        const std::string bytes =
            readBytes(std::filesystem::path(TABULIGA_FIXTURES) / "bad" / c.fixture);
        writeBytes("liga.erg", bytes);
        ResultsFile r;
        AddMatch(r, 9, 0, "X", "Y", 1, 1);
        const Status s = ReadResultsFile("liga.erg", r);
        if (c.line) {
            ASSERT_FALSE(s);
            EXPECT_TRUE(contains(s.message, "Die Datei „liga.erg“ ist fehlerhaft (" +
                                                std::string(c.line) + ")"))
                << s.message;
            EXPECT_TRUE(contains(s.message, c.says)) << s.message;
            EXPECT_LT(s.message.size(), 300u);
            ASSERT_EQ(r.records.size(), 1u);
            EXPECT_EQ(r.records[0].matchday, 9);
        } else {
            ASSERT_TRUE(s) << s.message;
            // A successful read replaces what was in r. Had it appended, the match put in before
            // would still be there and the count would be 3.
            ASSERT_EQ(r.records.size(), 2u);
            // These five bytes have no character in the file's character set. They are kept as the
            // code points of the same value, which is what lets the writer turn them back into the
            // same bytes.
            EXPECT_EQ(r.names[static_cast<std::size_t>(r.records[1].home)],
                      "Schalke \u0081\u008D\u008F\u0090\u009D");
            // Written back byte for byte, the end mark aside.
            std::string again;
            ASSERT_TRUE(FormatResultsFile("liga.erg", r, again));
            // The reader stops at the end mark and does not remember it, and the writer does not
            // add one, so it is put back here for the comparison.
            EXPECT_EQ(again + "\x1A", bytes);
        }
        // Checked for refused and accepted files alike: reading must not alter the file.
        EXPECT_EQ(readBytes("liga.erg"), bytes);
    }
}

namespace {

// A league of four clubs with one matchday, saved together with its results.
struct SavedLeague {
    // The files are named without a path throughout, so the directory has to be in place before
    // the constructor's body writes the first of them. It lives as long as the fixture, and the
    // files stay available until the test ends.
    TempWorkDir dir;
    ResultsCheck check;
    SavedLeague() {
        const LeagueData league = leagueOf({"Bayern München", "1. FC Köln", "VfL Bochum", "HSV"});
        // EXPECT and not ASSERT, because a fatal assertion of GoogleTest returns from the function
        // it stands in, which is not possible in a constructor.
        EXPECT_TRUE(WriteLeagueFile("liga.dat", league.count, league.title, league.clubs));
        // This check has no results file to read, but it fills check.league from the league file.
        // book and save work on that table, so it has to run before them.
        EXPECT_TRUE(CheckResults("liga.dat", check));
        EXPECT_EQ(check.state, ResultsState::Missing);
        book(0, 1, 2, 1);
        book(2, 3, 0, 0);
        save();
    }
    // Enters a game in both places, as a record in the results and as figures in the table. The
    // two have to go in step, because SaveLeagueAndResults replays the records and refuses a table
    // they do not give.
    void book(int home, int away, int h, int a) {
        AddMatch(check.results, 1, 19940820, check.league.clubs[home].Name,
                 check.league.clubs[away].Name, h, a);
        EXPECT_TRUE(BookResult(check.league.clubs[home], check.league.clubs[away], h, a));
    }
    void save() {
        EXPECT_TRUE(SaveLeagueAndResults("liga.dat", check.results, check.league.count,
                                         check.league.title, check.league.clubs));
    }
};

} // namespace

// A results file that is not there, or a folder in its place, is no fault:
// the league has no results yet. One that is there but cannot be read is
// refused with the reading's own message, one above the size bound as a
// results file too large.
TEST(ResultsFile, CheckOfAResultsFileThatIsMissingOrCannotBeRead) {
    const auto bigFile = [] {
        std::ofstream big("liga.erg", std::ios::binary);
        big << Header;
        big.seekp(static_cast<std::streamoff>(MaxResultsFileBytes) + 10);
        big << '\n';
    };
    // The makers run after the league file is written and put something in the place of
    // "liga.erg". A link whose target is missing counts as no file. The oversized file has 8388608
    // + 11 = 8388619 bytes, the size its message states. The pipe has no writer, and an ordinary
    // opening for reading would wait for one without end, so the check has to turn it down without
    // waiting.
    const struct {
        const char* what;
        std::function<void()> make;
        const char* says; // nullptr: no fault, the league has no results yet
    } cases[] = {
        {"no results file", [] {}, nullptr},
        {"a folder in its place", [] { std::filesystem::create_directory("liga.erg"); }, nullptr},
        {"a link to nothing", [] { std::filesystem::create_symlink("fehlt.erg", "liga.erg"); },
         nullptr},
        {"too large", bigFile,
         "„liga.erg“ wird nicht gelesen: Sie ist 8388619 Bytes groß, eine Ergebnisdatei "
         "höchstens 8388608."},
        {"a pipe", [] { ASSERT_EQ(::mkfifo("liga.erg", 0644), 0); }, "„liga.erg“"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        const LeagueData league = leagueOf({"Bayern München", "VfL Bochum"});
        ASSERT_TRUE(WriteLeagueFile("liga.dat", league.count, league.title, league.clubs));
        c.make();
        ResultsCheck check;
        // A marker to show that a failed check leaves the caller's difference text alone, as
        // tested in the last line of the loop.
        check.difference = "vorher";
        const Status s = CheckResults("liga.dat", check);
        if (!c.says) {
            ASSERT_TRUE(s) << s.message;
            EXPECT_EQ(check.state, ResultsState::Missing);
            // Even without results the check hands back a table for both clubs of the league.
            EXPECT_EQ(check.replayed.count, 2);
            continue;
        }
        ASSERT_FALSE(s);
        EXPECT_TRUE(contains(s.message, c.says)) << s.message;
        EXPECT_EQ(check.difference, "vorher");
    }
}

TEST(ResultsFile, FirstSaveCreatesTheFileAndTheCheckAgrees) {
    SavedLeague s;
    EXPECT_TRUE(std::filesystem::exists("liga.erg"));
    ResultsCheck again;
    ASSERT_TRUE(CheckResults("liga.dat", again));
    EXPECT_EQ(again.state, ResultsState::Agrees);
    // The start and the two matches. The clubs had no figures when the league was new, so there
    // are no "Stand" records between them.
    EXPECT_EQ(again.results.records.size(), 3u);
    ASSERT_TRUE(again.results.save);
    // The mark in the results file ties it to the league file written in the same save: it holds
    // the checksum of that file's bytes as they are on disk.
    EXPECT_EQ(again.results.save->after, LeagueChecksum(readBytes("liga.dat")));
}

// Only the games won, drawn and lost changed by hand: the message names
// those, not points and goals that read the same on both sides.
TEST(ResultsFile, HandEditOfTheGameCountsIsNamed) {
    SavedLeague s;
    std::string league = readBytes("liga.dat");
    const std::string from = "\"1. FC K\xF6ln\",0,0,1,1,2,0,2";
    // Without this stop, a changed league format would pass npos to replace, which throws, and the
    // cause would be harder to see than a failed assertion.
    ASSERT_NE(league.find(from), std::string::npos);
    // One loss becomes one draw, with 1:2 goals and 0:2 points left alone. The figures no longer
    // fit together, which is what separates this case from the one that follows.
    league.replace(league.find(from), from.size(), "\"1. FC K\xF6ln\",0,1,0,1,2,0,2");
    writeBytes("liga.dat", league);
    ResultsCheck check;
    ASSERT_TRUE(CheckResults("liga.dat", check));
    EXPECT_EQ(check.state, ResultsState::HandEdit);
    EXPECT_EQ(check.difference,
              "„1. FC Köln“ hat in der Ligadatei 0 Siege, 1 Unentschieden und 0 Niederlagen, "
              "nach den Ergebnissen 0 Siege, 0 Unentschieden und 1 Niederlage.");
}

// Covers the way out of a hand edit: the check reports it without writing, and StartFromLeagueFile
// then takes the edited table as a new start. The records from before are kept, but they no longer
// count towards the table.
TEST(ResultsFile, HandEditedLeagueFileIsFoundAndCanBeTheNewStart) {
    SavedLeague s;
    // The user raises Köln's points in an editor.
    std::string league = readBytes("liga.dat");
    const std::string from = "\"1. FC K\xF6ln\",0,0,1,1,2,0,2";
    ASSERT_NE(league.find(from), std::string::npos);
    // A win with 2:0 goals is added: 1 won, 3:2 goals, 2:2 points. Points and goals differ from
    // the results this time, so the message names those and leaves out the count of games.
    league.replace(league.find(from), from.size(), "\"1. FC K\xF6ln\",1,0,1,3,2,2,2");
    writeBytes("liga.dat", league);
    ResultsCheck check;
    ASSERT_TRUE(CheckResults("liga.dat", check));
    EXPECT_EQ(check.state, ResultsState::HandEdit);
    EXPECT_EQ(check.difference, "„1. FC Köln“ hat in der Ligadatei 2:2 Punkte und 3:2 Tore, "
                                "nach den Ergebnissen 0:2 Punkte und 1:2 Tore.");
    // Nothing was written by the check.
    EXPECT_EQ(readBytes("liga.dat"), league);

    ASSERT_TRUE(StartFromLeagueFile("liga.dat", check));
    ResultsCheck after;
    ASSERT_TRUE(CheckResults("liga.dat", after));
    EXPECT_EQ(after.state, ResultsState::Agrees);
    // The results before the new start are still there, before it.
    ASSERT_EQ(after.results.records.size(), 3u + 1u + 4u);
    EXPECT_EQ(after.results.records[1].kind, RecordKind::Match);
    // The old records fill indices 0 to 2, so the new part starts at 3. It holds no match yet, and
    // the last matchday is therefore 0 although the old part has matches on matchday 1.
    EXPECT_EQ(CurrentPartStart(after.results), 3u);
    EXPECT_EQ(LastMatchday(after.results), 0);
}

TEST(ResultsFile, ResultsFileNamingAnUnknownClubIsAHandEdit) {
    SavedLeague s;
    std::string results = readBytes("liga.erg");
    results.replace(results.find("VfL Bochum"), 10, "VfL Bochum 1848");
    writeBytes("liga.erg", results);
    ResultsCheck check;
    // The check itself succeeds, since both files can be read. That the results do not fit the
    // league is reported by the state, with the replay's refusal as the difference.
    ASSERT_TRUE(CheckResults("liga.dat", check));
    EXPECT_EQ(check.state, ResultsState::HandEdit);
    EXPECT_EQ(check.difference, "Zeile 4: Der Verein „VfL Bochum 1848“ gehört nicht zur Liga.");
}

// The check books each record as it reads it; what it finds must be what
// reading the file and replaying it give: the same table, or the same
// refusal with the same line.
TEST(ResultsFile, CheckReplaysAsReadingAndReplayingDo) {
    // The beginning of a result the quick reader can take. Bodies that want the careful one have a
    // blank before or between the items instead.
    const std::string m = "\"Spiel\",1,\"20.08.1994\",";
    // The bodies put the unknown club or the failing counter at different depths, because the
    // refusal has to be the first in file order: after the line with Z, the later Y must not be
    // named. In the range case 32000 + 800 passes 32767. Unknown clubs before the last "Beginn" do
    // not matter, because that part is not replayed.
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"a part with nothing booked yet", "\"Beginn\",\"\"\r\n"},
        {"quick results", "\"Beginn\",\"\"\r\n" + m + "\"A\",\"B\",2,1\r\n" + m +
                              "\"C\",\"A\",0,0\r\n" + m + "\"B\",\"C\",0,3\r\n"},
        {"careful and quick results mixed",
         "\"Beginn\",\"\"\r\n \"Spiel\",1,\"\",\"A\",\"B\",2,1\r\n" + m +
             "\"C\",\"A\",10,10\r\n\"Spiel\", 2,\"1.9.1994\",\"B\",\"C\",0,3\r\n" + m +
             "\"A\",\"C\",1,0\n"},
        {"every kind of record",
         "\"Beginn\",\"\"\r\n\"Stand\",\"B\",1,2,3,4,5,6,7\r\n" + m +
             "\"A\",\"B\",2,1\r\n\"Berichtigung\",\"C\",0,0,0,0,0,0,0,1,1,1,9,9,3,3\r\n" + m +
             "\"C\",\"B\",1,1\r\n\"Abzug\",\"A\",2,1,\"Lizenz\"\r\n" + m + "\"A\",\"C\",0,1\r\n"},
        {"only the last part counts",
         "\"Beginn\",\"\"\r\n" + m + "\"A\",\"Z\",5,0\r\n\"Abzug\",\"Y\",2,1,\"x\"\r\n" + m +
             "\"A\",\"B\",5,0\r\n\"Beginn\",\"01.07.1995\"\r\n\"Stand\",\"C\",1,0,0,2,1,2,0\r\n" +
             m + "\"B\",\"A\",1,2\r\n"},
        {"an unknown away club in a quick line", "\"Beginn\",\"\"\r\n" + m + "\"A\",\"B\",2,1\r\n" +
                                                     m + "\"A\",\"Z\",1,0\r\n" + m +
                                                     "\"Y\",\"B\",1,0\r\n"},
        {"an unknown home club in a careful line",
         "\"Beginn\",\"\"\r\n" + m + "\"A\",\"B\",2,1\r\n \"Spiel\",1,\"\",\"Z\",\"B\",1,0\r\n"},
        {"an unknown club in a deduction, then a result",
         "\"Beginn\",\"\"\r\n\"Abzug\",\"Q\",2,1,\"Lizenz\"\r\n" + m + "\"A\",\"Z\",1,0\r\n"},
        {"an unknown club in a direct change",
         "\"Beginn\",\"\"\r\n\"Berichtigung\",\"Q\",0,0,0,0,0,0,0,1,0,0,1,0,2,0\r\n"},
        {"an unknown club in a start figure",
         "\"Beginn\",\"\"\r\n\"Stand\",\"Q\",1,0,0,1,0,2,0\r\n" + m + "\"A\",\"B\",1,0\r\n"},
        {"a counter past the range", "\"Beginn\",\"\"\r\n\"Stand\",\"B\",0,0,0,32000,0,0,0\r\n" +
                                         m + "\"B\",\"A\",800,0\r\n" + m + "\"C\",\"A\",1,0\r\n"},
        {"a counter below the range",
         "\"Beginn\",\"\"\r\n\"Berichtigung\",\"C\",0,0,0,0,0,0,0,0,0,0,0,0,-32768,0\r\n"
         "\"Abzug\",\"C\",1,0,\"x\"\r\n"},
    };
    // Every case also with names long enough for the quick reader to keep
    // them ("A" becomes "Sportverein A"), so that clubs it has met again are
    // booked as well.
    const auto lengthened = [](std::string text, bool longNames) {
        // Looks for a quotation mark, one capital letter and another quotation mark, and inserts
        // the prefix behind the first. Kinds of line, dates and reasons do not have that form and
        // stay as they are. The bounds test comes first, so a mark near the end of the text is not
        // read past.
        if (longNames)
            for (std::size_t at = 0; (at = text.find('"', at)) != std::string::npos; ++at)
                if (at + 2 < text.size() && text[at + 1] >= 'A' && text[at + 1] <= 'Z' &&
                    text[at + 2] == '"')
                    text.insert(at + 1, "Sportverein ");
        return text;
    };
    for (const auto& c : cases)
        for (bool longNames : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (longNames ? ", long names" : ""));
            TempWorkDir dir;
            // A club twice in the league: the first slot takes its results.
            std::vector<std::string> names = {"A", "B", "C", "A"};
            if (longNames)
                for (std::string& name : names)
                    name = "Sportverein " + name;
            LeagueData league = leagueOf(names);
            ASSERT_TRUE(WriteLeagueFile("liga.dat", league.count, league.title, league.clubs));
            writeBytes("liga.erg", Header + lengthened(c.body, longNames));

            ResultsFile read;
            ASSERT_TRUE(ReadResultsFile("liga.erg", read));
            LeagueData replayed;
            const Status replay = ReplayResults(read, league, replayed);

            ResultsCheck check;
            ASSERT_TRUE(CheckResults("liga.dat", check));
            // Also holds where the replay is refused: the check must hand back the complete list
            // of records, not just those up to the one it could not book.
            ASSERT_EQ(check.results.records.size(), read.records.size());
            EXPECT_EQ(check.results.names, read.names);
            // A refused replay is still a successful check. Its message, line number included,
            // appears unchanged as the difference.
            if (!replay) {
                EXPECT_EQ(check.state, ResultsState::HandEdit);
                EXPECT_EQ(check.difference, replay.message);
                continue;
            }
            ASSERT_EQ(check.replayed.count, replayed.count);
            for (int i = 0; i < replayed.count; ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(check.replayed.clubs[i], replayed.clubs[i]);
            }
            // The league file was written with no figures, so it can only agree when the results
            // give none either. Three slots are enough, since the fourth has the same name as the
            // first and never receives a result.
            const bool agrees = FiguresOf(replayed.clubs[0]) == Figures{} &&
                                FiguresOf(replayed.clubs[1]) == Figures{} &&
                                FiguresOf(replayed.clubs[2]) == Figures{};
            EXPECT_EQ(check.state, agrees ? ResultsState::Agrees : ResultsState::HandEdit);
        }
}

// The check reads into a buffer it keeps from one check to the next; what
// a larger file left in it must never be read as part of a smaller one, and
// a file above the kept size is read as well.
TEST(ResultsFile, EachCheckReadsItsFileAloneWhateverWasReadBefore) {
    TempWorkDir dir;
    std::vector<std::string> names;
    for (int i = 0; i < 18; ++i)
        names.push_back("Verein " + std::to_string(i));
    const LeagueData league = leagueOf(names);
    ASSERT_TRUE(WriteLeagueFile("liga.dat", league.count, league.title, league.clubs));
    const auto results = [&](int count) {
        std::string text = Header + "\"Beginn\",\"\"\r\n";
        for (int k = 0; k < count; ++k)
            text += "\"Spiel\"," + std::to_string(k / 9 + 1) + ",\"20.08.1994\",\"" +
                    names[k % 18] + "\",\"" + names[(k + 1 + k / 18) % 18] + "\"," +
                    std::to_string(k % 4) + "," + std::to_string(k % 3) + "\r\n";
        return text;
    };
    const std::string large = results(3080), huge = results(21000);
    // Stops the test if a shorter line format ever brought this file down to a mebibyte or less,
    // as the case of a file above that size would then be gone without notice.
    ASSERT_GT(huge.size(), 1024u * 1024u);
    // The order is part of the test, because the buffer carries over from one check to the next.
    // Sorting these by size would take away the cases where a short file follows a long one.
    const std::string cases[] = {
        large,
        results(20),
        // Cut in the middle of a line: the rest of the line is in the buffer
        // from the file before.
        large.substr(0, large.size() / 2 + 17),
        large.substr(0, large.size() / 2 - 5),
        large.substr(0, 3000),
        huge,
        results(306),
        large,
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        writeBytes("liga.erg", bytes);
        ResultsFile read;
        const Status alone = ReadResultsFile("liga.erg", read);
        ResultsCheck check;
        const Status checked = CheckResults("liga.dat", check);
        // The plain read serves as the reference for the check: whatever it says about a file, the
        // check has to say the same, a cut last line with its line number included.
        ASSERT_EQ(checked.message, alone.message);
        // A refused file leaves no records to compare; equal messages are all that can be asked of
        // it.
        if (!alone)
            continue;
        ASSERT_EQ(check.results.records.size(), read.records.size());
        EXPECT_EQ(check.results.names, read.names);
        // The last record is looked at most closely, since bytes left over behind the end of a
        // shorter file would show there, as a wrong figure or as a record too many.
        EXPECT_EQ(check.results.records.back().line, read.records.back().line);
        EXPECT_EQ(check.results.records.back().awayGoals, read.records.back().awayGoals);
        LeagueData replayed;
        ASSERT_TRUE(ReplayResults(read, league, replayed));
        for (int i = 0; i < league.count; ++i)
            EXPECT_EQ(check.replayed.clubs[i], replayed.clubs[i]) << i;
    }
}

// While the program waits, the kept read buffer holds no more than a usual
// season's file: a file of thousands of games read once does not stay
// resident, and the next check reads as well as before.
TEST(ResultsFile, AGivenBackReadBufferKeepsAUsualSeasonOnly) {
    TempWorkDir dir;
    std::vector<std::string> names;
    for (int i = 0; i < 18; ++i)
        names.push_back("Verein " + std::to_string(i));
    const LeagueData league = leagueOf(names);
    ASSERT_TRUE(WriteLeagueFile("liga.dat", league.count, league.title, league.clubs));
    // 306 games are a full season of 18 clubs, 34 matchdays with 9 games each. At some 50 bytes a
    // line that stays well below 32 KiB, while 3080 games go far beyond. The season comes twice in
    // a row and the large file again at the end, so each change of size is met.
    for (const int games : {3080, 306, 306, 3080}) {
        SCOPED_TRACE(games);
        std::string text = Header + "\"Beginn\",\"\"\r\n";
        // The opponent is 1 to 17 slots further on, because k / 18 % 17 stays below 17. No club
        // therefore meets itself, however many games are made, and the reader accepts the file.
        for (int k = 0; k < games; ++k)
            text += "\"Spiel\"," + std::to_string(k / 9 + 1) + ",\"20.08.1994\",\"" +
                    names[k % 18] + "\",\"" + names[(k + 1 + k / 18 % 17) % 18] + "\",1,0\r\n";
        writeBytes("liga.erg", text);
        ResultsCheck first, again;
        const Status checked = CheckResults("liga.dat", first);
        ASSERT_TRUE(checked) << checked.message;
        // Taken between the check and the giving back, as it is the room the check really needed.
        // It has to be larger than the file.
        const std::size_t used = file_io::keptReadBuffer().capacity();
        EXPECT_GT(used, text.size());
        file_io::giveBackKeptReadBuffer();
        const std::size_t waiting = file_io::keptReadBuffer().capacity();
        // The bound holds for what remains reserved and not only for what is in use, so a large
        // buffer has to be let go and not merely emptied.
        EXPECT_LE(waiting, 32u * 1024u);
        if (used <= 32u * 1024u) {
            EXPECT_EQ(waiting, used); // kept for the next opening
        }
        ASSERT_TRUE(CheckResults("liga.dat", again));
        ASSERT_EQ(again.results.records.size(), static_cast<std::size_t>(games) + 1); // + "Beginn"
        for (int i = 0; i < league.count; ++i)
            EXPECT_EQ(again.replayed.clubs[i], first.replayed.clubs[i]) << i;
    }
}

TEST(ResultsFile, SaveCutAfterTheResultsFileIsFoundAndCompleted) {
    SavedLeague s;
    const std::string oldLeague = readBytes("liga.dat");
    // Köln against HSV 0:3, booked and saved, gives a second pair of files. Putting the old league
    // file back beside the new results makes the state a save leaves when it stops after writing
    // the results file.
    s.book(1, 3, 0, 3);
    s.save();
    const std::string newLeague = readBytes("liga.dat");
    writeBytes("liga.dat", oldLeague); // as if the program died between the two files
    ResultsCheck check;
    ASSERT_TRUE(CheckResults("liga.dat", check));
    EXPECT_EQ(check.state, ResultsState::CutSave);
    ASSERT_TRUE(CompleteCutSave("liga.dat", check));
    // The league file is completed from the results alone, and it has to be the same to the byte
    // as the one the full save wrote.
    EXPECT_EQ(readBytes("liga.dat"), newLeague);
    ASSERT_TRUE(CheckResults("liga.dat", check));
    EXPECT_EQ(check.state, ResultsState::Agrees);
}

TEST(ResultsFile, SaveRefusesATableTheResultsDoNotGive) {
    SavedLeague s;
    const std::string league = readBytes("liga.dat"), results = readBytes("liga.erg");
    // Altered in the table only, so the records replay to one win fewer than the table shows.
    s.check.league.clubs[0].Won++;
    const Status st = SaveLeagueAndResults("liga.dat", s.check.results, s.check.league.count,
                                           s.check.league.title, s.check.league.clubs);
    EXPECT_TRUE(contains(st.message, "stimmt nicht mit den Ergebnissen überein")) << st.message;
    // The comparison has to come before any writing: neither file may change, or the two would no
    // longer belong together.
    EXPECT_EQ(readBytes("liga.dat"), league);
    EXPECT_EQ(readBytes("liga.erg"), results);
}

TEST(ResultsFile, DirectChangesAreKeptAsDifferences) {
    SavedLeague s;
    LeagueData was = s.check.league;
    ClubTable now = was.clubs;
    // HSV goes from 0 wins and 1 point to 7 wins and 15 points. The other clubs are equal in was
    // and now, so the one change appended is HSV's and stands last.
    now[3].Won = 7;
    now[3].PlusPoints = 15;
    AddChanges(s.check.results, was, was.count, now);
    ASSERT_EQ(s.check.results.records.back().kind, RecordKind::Change);
    // An earlier result corrected later still counts: the change is a difference.
    ResultsRecord& first = s.check.results.records[1];
    std::swap(first.homeGoals, first.awayGoals); // 2:1 becomes 1:2
    LeagueData out;
    ASSERT_TRUE(ReplayResults(s.check.results, was, out));
    EXPECT_EQ(out.clubs[3].Won, 7);
    EXPECT_EQ(out.clubs[0].Lost, 1);
    EXPECT_EQ(out.clubs[1].Won, 1);
}

// CorrectMatch takes the old result off the table and books the new one, and changes the record
// along with it. The test follows each counter separately, so that a mistake in one of the two
// steps is seen in the counter it concerns.
TEST(ResultsFile, CorrectingTwoOneIntoOneTwoMovesExactlyTwoWonLostAndThePoints) {
    LeagueData league = leagueOf({"Bayern München", "1. FC Köln", "VfL Bochum"});
    ResultsFile r;
    StartPart(r, league, 0);
    AddMatch(r, 1, 19940820, "Bayern München", "1. FC Köln", 2, 1);
    AddMatch(r, 1, 19940820, "VfL Bochum", "Bayern München", 0, 0);
    ClubTable table = league.clubs;
    // The table has to hold the same results as the records before a correction, since the old
    // result is subtracted from it.
    ASSERT_TRUE(BookResult(table[0], table[1], 2, 1));
    ASSERT_TRUE(BookResult(table[2], table[0], 0, 0));
    const ClubTable before = table;

    ASSERT_TRUE(CorrectMatch(r, 1, {1, 19940820, "Bayern München", "1. FC Köln", 1, 2}, table, 3));
    // Bayern: one win fewer, one loss more; Köln the other way round.
    EXPECT_EQ(table[0].Won, before[0].Won - 1);
    EXPECT_EQ(table[0].Lost, before[0].Lost + 1);
    EXPECT_EQ(table[1].Won, before[1].Won + 1);
    EXPECT_EQ(table[1].Lost, before[1].Lost - 1);
    EXPECT_EQ(table[0].PlusPoints, before[0].PlusPoints - 2);
    EXPECT_EQ(table[0].MinusPoints, before[0].MinusPoints + 2);
    EXPECT_EQ(table[1].PlusPoints, before[1].PlusPoints + 2);
    EXPECT_EQ(table[1].MinusPoints, before[1].MinusPoints - 2);
    // Goals and draws stay; Bochum is untouched.
    EXPECT_EQ(table[0].GoalsFor, before[0].GoalsFor - 1);
    EXPECT_EQ(table[0].GoalsAgainst, before[0].GoalsAgainst + 1);
    EXPECT_EQ(table[0].Drawn, before[0].Drawn);
    EXPECT_EQ(table[2], before[2]);
    EXPECT_EQ(r.records[1].homeGoals, 1);
    EXPECT_EQ(r.records[1].awayGoals, 2);
    // And the replay gives the corrected table.
    LeagueData out;
    ASSERT_TRUE(ReplayResults(r, league, out));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(out.clubs[i], table[i]) << i;

    // Clubs and matchday change too; deleting takes the result off.
    ASSERT_TRUE(CorrectMatch(r, 1, {5, 0, "VfL Bochum", "1. FC Köln", 3, 3}, table, 3));
    EXPECT_EQ(r.records[1].matchday, 5);
    // The match now belongs to Bochum and Köln, a 3:3 on matchday 5. Bayern is left with its 0:0
    // against Bochum, so neither a win nor a loss may remain.
    EXPECT_EQ(table[0].Won + table[0].Lost, 0);
    // Record 2 is that 0:0. Without it Bayern has no game left, and its row has to equal the one
    // it started with.
    ASSERT_TRUE(DeleteMatch(r, 2, table, 3));
    ASSERT_TRUE(ReplayResults(r, league, out));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(out.clubs[i], table[i]) << i;
    EXPECT_EQ(table[0], league.clubs[0]);
}

TEST(ResultsFile, CorrectionsThatBreakACounterAreRefusedAndChangeNothing) {
    LeagueData league = leagueOf({"A", "B"});
    league.clubs[1].GoalsFor = 32760;
    ResultsFile r;
    StartPart(r, league, 0);
    AddMatch(r, 1, 0, "A", "B", 1, 0);
    // B begins with 32760 goals and so gets a "Stand" record of its own between the start and the
    // match, which makes this index 2.
    const std::size_t match = r.records.size() - 1; // after the start and B's figures
    ClubTable table = league.clubs;
    ASSERT_TRUE(BookResult(table[0], table[1], 1, 0));
    // A hand-set figure below the result: taking it off would go negative.
    table[0].Won = 0;
    const ClubTable before = table;
    const ResultsFile kept = r;
    Status s = CorrectMatch(r, match, {1, 0, "A", "B", 0, 1}, table, 2);
    EXPECT_EQ(s.message, "Die Berichtigung wird nicht ausgeführt: Die Siege von „A“ (0) würden "
                         "negativ.");
    // Gives A its win back, so that the old result can be taken off and the next refusal comes
    // from the other limit: B's 32760 goals plus 8 would be 32768.
    table[0].Won = 1;
    s = CorrectMatch(r, match, {1, 0, "A", "B", 0, 8}, table, 2);
    EXPECT_TRUE(contains(s.message, "Die Berichtigung wird nicht ausgeführt: Die Tore von „B“ "
                                    "(32760) würden den größten speicherbaren Wert 32767"))
        << s.message;
    s = CorrectMatch(r, match, {1, 0, "A", "A", 0, 1}, table, 2);
    EXPECT_TRUE(contains(s.message, "nicht gegen sich selbst")) << s.message;
    s = CorrectMatch(r, match, {1, 0, "A", "C", 0, 1}, table, 2);
    EXPECT_TRUE(contains(s.message, "„C“ gehört nicht zur Liga")) << s.message;
    // Record 0 is the start and not a match. It is refused in the same words as a match that is
    // gone, so an index that has become stale cannot alter a record of another kind.
    s = CorrectMatch(r, 0, {1, 0, "A", "B", 0, 1}, table, 2);
    EXPECT_TRUE(contains(s.message, "nicht mehr vorhanden")) << s.message;
    // Puts the table back to what before holds. The deletion would again need a win that is not
    // there, and the comparison below then covers the whole table.
    table[0].Won = 0;
    s = DeleteMatch(r, match, table, 2);
    EXPECT_TRUE(contains(s.message, "Das Ergebnis wird nicht gelöscht: Die Siege")) << s.message;
    EXPECT_EQ(table, before);
    ASSERT_EQ(r.records.size(), kept.records.size());
    EXPECT_EQ(r.records[match].awayGoals, 0);
}

TEST(ResultsFile, DeductionsChangeExactlyThePointsAndReplay) {
    LeagueData league = leagueOf({"Dynamo Dresden", "VfB Stuttgart"});
    ResultsFile r;
    StartPart(r, league, 0);
    AddMatch(r, 1, 0, "Dynamo Dresden", "VfB Stuttgart", 2, 0);
    AddMatch(r, 2, 0, "VfB Stuttgart", "Dynamo Dresden", 1, 1);
    ClubTable table = league.clubs;
    ASSERT_TRUE(BookResult(table[0], table[1], 2, 0));
    ASSERT_TRUE(BookResult(table[1], table[0], 1, 1));
    const ClubTable before = table;
    // Replays the records into a fresh table and compares it with the one kept alongside. It
    // captures by reference, so each call sees the current r and table. A failed ASSERT in it
    // leaves only the lambda, not the test.
    const auto replaysToTable = [&] {
        LeagueData out;
        ASSERT_TRUE(ReplayResults(r, league, out));
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(out.clubs[i], table[i]) << i;
    };

    ASSERT_TRUE(BookDeduction(r, {"Dynamo Dresden", 2, 1, "Lizenzentzug"}, table, 2));
    ClubRecord expected = before[0];
    // Dresden has 3:1 points from a win and a draw, and 2 off with 1 added makes 1:2. The other
    // counters have to stay, which the comparison of whole rows covers.
    expected.PlusPoints -= 2;
    expected.MinusPoints += 1;
    EXPECT_EQ(table[0], expected);
    EXPECT_EQ(table[1], before[1]);
    ASSERT_EQ(r.records.back().kind, RecordKind::Deduction);
    EXPECT_EQ(r.reasons[static_cast<std::size_t>(r.records.back().reason)], "Lizenzentzug");
    replaysToTable();

    // Corrected onto the other club: Dresden gets its points back.
    const std::size_t at = r.records.size() - 1;
    // One step both gives Dresden its points back and charges Stuttgart. The record keeps its
    // place in the list, so the same index is used again below.
    ASSERT_TRUE(
        CorrectDeduction(r, at, {"VfB Stuttgart", 1, 0, "Zuschauerausschreitungen"}, table, 2));
    EXPECT_EQ(table[0], before[0]);
    EXPECT_EQ(table[1].PlusPoints, before[1].PlusPoints - 1);
    EXPECT_EQ(table[1].MinusPoints, before[1].MinusPoints);
    EXPECT_EQ(r.names[static_cast<std::size_t>(r.records[at].home)], "VfB Stuttgart");
    replaysToTable();

    // Written and read back, then deleted: the table is as before the deduction.
    std::string bytes;
    ASSERT_TRUE(FormatResultsFile("liga.erg", r, bytes));
    EXPECT_TRUE(contains(bytes, "\"Abzug\",\"VfB Stuttgart\",1,0,\"Zuschauerausschreitungen\"\r\n"))
        << bytes;
    ResultsFile back;
    ASSERT_TRUE(ParseResultsFile(bytes, "liga.erg", back));
    // The file keeps the order of the records, so the index taken before writing names the same
    // deduction after reading.
    ASSERT_TRUE(DeleteDeduction(back, at, table, 2));
    EXPECT_EQ(table, before);
    // replaysToTable looks at r, so the results that were read back have to be put there first.
    r = back;
    replaysToTable();
}

TEST(ResultsFile, DeductionsThatBreakACounterOrLackAReasonAreRefused) {
    LeagueData league = leagueOf({"A", "B"});
    league.clubs[0].PlusPoints = 3;
    league.clubs[1].MinusPoints = 32765;
    ResultsFile r;
    StartPart(r, league, 0);
    ClubTable table = league.clubs;
    // A goes from 3 to 2 plus points. This deduction is the one the loop tries to correct, so each
    // edit is tested both as a new entry and as a change.
    ASSERT_TRUE(BookDeduction(r, {"A", 1, 0, "Alt"}, table, 2));
    const std::size_t kept = r.records.size() - 1;
    const ClubTable before = table;
    const std::size_t records = r.records.size();
    struct Case {
        DeductionEdit edit;
        const char* says;
    };
    // Taking 4 from A fails either way: booking finds 2 points, while correcting first gives 1
    // back and finds 3. The expected text stops at the bracket so as not to depend on the figure
    // in it. For B 32765 + 3 would be 32768. In the reason with two special characters the euro
    // sign passes, and the invisible mark behind it is the one named.
    const Case cases[] = {
        {{"A", 4, 0, "Lizenz"}, "Die Pluspunkte von „A“ ("},
        {{"B", 0, 3, "Lizenz"}, "Die Minuspunkte von „B“ (32765) würden den größten"},
        {{"A", -1, 0, "Lizenz"}, "nicht zwischen 0 und 32767"},
        {{"A", 0, 40000, "Lizenz"}, "nicht zwischen 0 und 32767"},
        {{"A", 0, 0, "Lizenz"}, "mindestens einen Pluspunkt"},
        {{"A", 1, 0, "  "}, "Bitte den Grund"},
        {{"A", 1, 0, "Der \"Fall\""}, "kein Anführungszeichen"},
        {{"A", 1, 0, std::string(101, 'x')}, "länger als 100 Zeichen"},
        {{"A", 1, 0, "Strafe \xE2\x82\xAC\xE2\x80\x8F"}, "„\xE2\x80\x8F“ im Grund"},
        {{"C", 1, 0, "Lizenz"}, "„C“ gehört nicht zur Liga"},
    };
    for (const Case& c : cases) {
        Status s = BookDeduction(r, c.edit, table, 2);
        EXPECT_TRUE(contains(s.message, "Der Punktabzug wird nicht eingetragen: ")) << s.message;
        EXPECT_TRUE(contains(s.message, c.says)) << s.message;
        s = CorrectDeduction(r, kept, c.edit, table, 2);
        EXPECT_TRUE(contains(s.message, "Der Punktabzug wird nicht geändert: ")) << s.message;
        EXPECT_TRUE(contains(s.message, c.says)) << s.message;
        // Both attempts have to leave the table alone. This matters most for the correction, which
        // has to undo the old deduction before it can judge the new one.
        EXPECT_EQ(table, before);
        EXPECT_EQ(r.records.size(), records);
    }
    // Giving points back must not pass the range either, nor touch a result.
    table[0].PlusPoints = 32767;
    const ClubTable full = table;
    Status s = DeleteDeduction(r, kept, table, 2);
    EXPECT_TRUE(contains(s.message, "Der Punktabzug wird nicht gelöscht: Die Pluspunkte von „A“"))
        << s.message;
    EXPECT_EQ(table, full);
    s = DeleteDeduction(r, 0, table, 2);
    EXPECT_TRUE(contains(s.message, "nicht mehr vorhanden")) << s.message;
    EXPECT_EQ(r.records.size(), records);
}

TEST(ResultsFile, NamesOfEveryLengthAreToldApartExactly) {
    // Names of 1 to 100 characters, and beside each one that differs from it
    // in a single byte (in the middle, or the last), read the quick way and,
    // every third line, the careful way (a blank after a comma): every name
    // once, every result with its own clubs.
    std::vector<std::string> names;
    // Three names for each length n: only a, one with b at n / 2, and one ending in ü. They differ
    // from each other in a single byte, so a comparison that stops early or looks at the length
    // alone would merge two clubs.
    for (std::size_t n = 1; n <= MaxResultsName; ++n) {
        const std::string a(n, 'a');
        names.push_back(a);
        std::string b = a;
        b[n / 2] = 'b';
        names.push_back(b);
        b = a;
        // One byte in the file but two in UTF-8. The longest of these names therefore has 100
        // characters and 101 bytes once read, and it has to be accepted: the limit counts
        // characters.
        b[n - 1] = '\xFC'; // ü
        names.push_back(b);
    }
    std::string bytes = Header + "\"Beginn\",\"\"\r\n";
    const std::size_t count = names.size();
    for (std::size_t i = 0; i < count; ++i)
        bytes += std::string("\"Spiel\",") + (i % 3 == 2 ? " " : "") + "1,\"\",\"" + names[i] +
                 "\",\"" + names[(i + 7) % count] + "\",1,0" + (i + 1 < count ? "\r\n" : "");
    ResultsFile r;
    ASSERT_TRUE(ParseResultsFile(bytes, "liga.erg", r));
    // Each name is used once as home club and once as away club, seven lines apart, yet may be
    // entered only once.
    ASSERT_EQ(r.names.size(), count);
    std::size_t match = 0;
    for (const ResultsRecord& rec : r.records) {
        if (rec.kind != RecordKind::Match)
            continue;
        std::string home = names[match], away = names[(match + 7) % count];
        // The expected names are still in the file's bytes, so the single ü byte is replaced by
        // its UTF-8 form before comparing.
        for (std::string* s : {&home, &away})
            for (std::size_t k = 0; k < s->size(); ++k)
                if ((*s)[k] == '\xFC')
                    s->replace(k, 1, "ü");
        EXPECT_EQ(r.names[static_cast<std::size_t>(rec.home)], home) << match;
        EXPECT_EQ(r.names[static_cast<std::size_t>(rec.away)], away) << match;
        ++match;
    }
    // Makes sure the loop has seen as many matches as were written, since the comparisons inside
    // it would also pass if some were missing.
    EXPECT_EQ(match, count);
}

namespace {

// What a read gives, as text: the message, or every record with its line and
// its clubs by name, so that two reads compare in one assertion.
std::string readOutcome(const std::string& bytes) {
    ResultsFile r;
    const Status s = ParseResultsFile(bytes, "liga.erg", r);
    if (!s)
        return "refused: " + s.message;
    std::ostringstream out;
    // A negative index is written as a dash, so that records without one or both clubs can be
    // printed like the others.
    const auto name = [&](std::int16_t id) {
        return id < 0 ? std::string("-") : "\"" + r.names[static_cast<std::size_t>(id)] + "\"";
    };
    // The name table comes first and in its own order, so two reads that give the same matches but
    // collect the names differently do not compare equal.
    for (const std::string& n : r.names)
        out << "name \"" << n << "\"\n";
    for (const ResultsRecord& rec : r.records)
        out << static_cast<int>(rec.kind) << " line " << rec.line << " day " << rec.matchday
            << " date " << rec.date << " " << name(rec.home) << " " << name(rec.away) << " "
            << rec.homeGoals << ":" << rec.awayGoals << "\n";
    return out.str();
}

} // namespace

// A result line reads the same whether the quick reader takes it or the
// careful one (a blank before the first item leaves the quick reader out):
// the same values, the same names in the same order, or the same message
// with the same line. Each line in the middle of a file and as its last line,
// with and without a line end; then with every length of what follows it, so
// that the reader's switch to its copy of the last bytes falls everywhere.
TEST(ResultsFile, QuickAndCarefulReadingAgreeOnEveryResultLine) {
    const std::string hundred(MaxResultsName, 'n');
    // Exactly 32 bytes long. The lines below also use it with one byte more and one byte less,
    // next to the form the quick reader has already met in the filler lines.
    const std::string long32 = "Verein mit zweiunddreissig Bytes";
    // Grouped around the places where a shortcut could part from the full rules: values at and
    // just past 32767, leading zeros, empty or surplus items, blanks, stray line ends, dates,
    // names at the 100 character limit, and names that share their beginning with one seen before.
    // Some are valid and some are not; only agreement is asked for.
    const std::string lines[] = {
        "\"Spiel\",1,\"20.08.1994\",\"Bayern München\",\"VfL Bochum\",3,1",
        "\"Spiel\",32767,\"1.8.1994\",\"A\",\"B\",32767,0",
        "\"Spiel\",32768,\"\",\"A\",\"B\",1,0",
        "\"Spiel\",0,\"\",\"A\",\"B\",1,0",
        "\"Spiel\",00012,\"\",\"A\",\"B\",00000,00001",
        "\"Spiel\",123456,\"\",\"A\",\"B\",1,0",
        "\"Spiel\",1,\"\",\"A\",\"B\",32768,0",
        "\"Spiel\",1,\"\",\"A\",\"B\",0,100000",
        "\"Spiel\",1,\"\",\"A\",\"B\",,0",
        "\"Spiel\",1,\"\",\"A\",\"B\",1,",
        "\"Spiel\",1,\"\",\"A\",\"B\",1,0,",
        "\"Spiel\",1,\"\",\"A\",\"B\",1,0 ",
        "\"Spiel\",1,\"\",\"A\",\"B\",1,0\r",
        "\"Spiel\",1,\"\",\"A\",\"B\",1 ,0",
        "\"Spiel\",1,\"\",\"A\",\"B\",-1,0",
        "\"Spiel\",1,\"29.02.1996\",\"A\",\"B\",1,0",
        "\"Spiel\",1,\"29.02.1995\",\"A\",\"B\",1,0",
        "\"Spiel\",1,\"31.04.1994\",\"A\",\"B\",1,0",
        "\"Spiel\",1,\"20.08.94\",\"A\",\"B\",1,0",
        "\"Spiel\",1,\"20.08.19944\",\"A\",\"B\",1,0",
        "\"Spiel\",1,\"2008.1994\",\"A\",\"B\",1,0",
        "\"Spiel\",1,\"20.08.1994,\"A\",\"B\",1,0",
        "\"Spiel\",1,\"\",\"\",\"B\",1,0",
        "\"Spiel\",1,\"\",\"A\",\"A\",1,0",
        "\"Spiel\",1,\"\",\"A,B\",\"B\",1,0",
        "\"Spiel\",1,\"\",\"A\rB\",\"B\",1,0",
        "\"Spiel\",1,\"\",\"A\",\"B,1,0",
        "\"Spiel\",1,\"\",\"A\"B\",\"B\",1,0",
        "\"Spiel\",1,\"\",\"" + hundred + "\",\"" + hundred + "\",1,0",
        "\"Spiel\",1,\"\",\"" + hundred + "x\",\"B\",1,0",
        "\"Spiel\",1,\"\",\"A\",\"" + hundred + "x\",1,0",
        "\"Spiel\",1,\"\",\"M\xF6nchengladbach\",\"\x80\x81\x9F\",1,0",
        "\"Spiel\" ,1,\"\",\"A\",\"B\",1,0",
        "\"Spiel\",1,\"\",\"A\",\"B\",1,0,\"\"",
        // The fillers' guests, which the quick reader has met before: as
        // they are, longer, shorter, and with something else behind them.
        "\"Spiel\",1,\"\",\"Gastverein Nord\",\"" + long32 + "\",1,0",
        "\"Spiel\",1,\"\",\"Gastverein Nordost\",\"Gastverein Nor\",1,0",
        "\"Spiel\",1,\"\",\"" + long32 + "x\",\"" + long32.substr(0, 31) + "\",1,0",
        "\"Spiel\",1,\"\",\"Gastverein Nord\"x,\"B\",1,0",
        "\"Spiel\",1,\"\",\"Gastverein Nord\",\"" + long32 + "\"\",1,0",
        "\"Spiel\",1,\"\",\"A\",\"Gastverein Nord\",1",
        "\"Spiel\",1,\"\",\"A\",\"Gastverein Nord",
        "\"Spiel\",1,\"\",\"Gastverein Nord\",\"Gastverein Nord\",1,0",
        "\"Spiel\",1,\"\",\"Gastverein\nNord\",\"B\",1,0",
    };
    const std::string start = Header + "\"Beginn\",\"\"\r\n";
    // Lines the quick reader takes, before and after the one looked at.
    const auto filler = [&](int count) {
        std::string text;
        // The guests take turns between a short name, a middle one and the one of 32 bytes. Three
        // lines are enough to bring up each of them, which is the number placed before the line
        // under test.
        for (int i = 0; i < count; ++i)
            text += "\"Spiel\"," + std::to_string(i + 1) + ",\"1.8.1994\",\"Club " +
                    std::to_string(i % 7) + "\",\"" +
                    (i % 3 == 0   ? "Gast"
                     : i % 3 == 1 ? "Gastverein Nord"
                                  : long32) +
                    "\"," + std::to_string(i % 3) + ",1\r\n";
        return text;
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        for (const char* ending : {"\r\n", "\n", ""}) {
            for (int after : {12, 0}) {
                if (after > 0 && *ending == '\0')
                    continue; // a line without its end is the last one
                const std::string before = start + filler(3);
                // The two texts differ in one blank before the line, which sends it to the careful
                // reader. The filler lines around it are the same, so a difference in the outcome
                // comes from the line itself or from what it left behind for those after it.
                EXPECT_EQ(readOutcome(before + line + ending + filler(after)),
                          readOutcome(before + " " + line + ending + filler(after)))
                    << "ending " << std::string_view(ending).size() << ", lines after " << after;
            }
        }
    }
    for (int after = 0; after <= 10; ++after) {
        // The last line has 50 bytes, so between 50 and 11 of them remain. The cut runs back
        // through the line end, the goals and both names into the date; each remainder is either a
        // valid result or has to be refused in the same words by both readers.
        for (int tailBytes = 0; tailBytes < 40; ++tailBytes) {
            // The file's last line shortened a byte at a time.
            const std::string last = "\"Spiel\",9,\"9.9.1999\",\"Letzter Verein\",\"Gast\",2,2\r\n";
            const std::string part =
                last.substr(0, last.size() - static_cast<std::size_t>(tailBytes));
            EXPECT_EQ(readOutcome(start + filler(after) + part),
                      readOutcome(start + filler(after) + " " + part))
                << after << " lines, last shortened by " << tailBytes;
        }
    }
}

// The quick reader takes the values of a line that starts as the line before
// it did from that line. A line after another whose start is the same, or
// differs in any one byte, reads as it reads after a line the careful way
// took; so does one whose start is longer or shorter.
TEST(ResultsFile, ALineStartingAsTheOneBeforeReadsItsOwnValues) {
    const std::string heads[] = {
        "\"Spiel\",12,\"20.08.1994\",\"",
        "\"Spiel\",1,\"1.8.1994\",\"",
        "\"Spiel\",7,\"\",\"",
        "\"Spiel\",32767,\"31.12.1999\",\"",
        "\"Spiel\",123,\"01.1.2000\",\"",
    };
    // The line after "Beginn" is read the careful way; the one after it
    // the quick way.
    const std::string start = Header + "\"Beginn\",\"\"\r\n\"Spiel\",99,\"\",\"X\",\"Y\",0,0\r\n";
    // The two endings have different clubs and goals, so a value carried over beyond the shared
    // start of the line would show in the outcome.
    const std::string first = "Bayern M\xFCnchen\",\"VfL Bochum\",3,1\r\n";
    const std::string second = "Borussia Dortmund\",\"Gastverein Nord\",0,2\r\n";
    const char replacements[] = {'0', '1', '9', '.', ',', '"', ' ', 'x', '\n'};
    for (const std::string& head : heads) {
        // The start itself, one with a further quotation mark, and one without its last. After
        // these come the other heads and then each head with a single byte replaced, where a
        // replacement equal to the byte already there is left out.
        std::vector<std::string> others = {head, head + "\"", head.substr(0, head.size() - 1)};
        for (const std::string& h : heads)
            others.push_back(h);
        for (std::size_t k = 0; k < head.size(); ++k)
            for (char c : replacements) {
                if (head[k] == c)
                    continue;
                std::string other = head;
                other[k] = c;
                others.push_back(other);
            }
        for (const std::string& other : others) {
            SCOPED_TRACE(head + " then " + other);
            // Each start twice in a row, and the first again after the second.
            const std::string lines[] = {head + first, other + second, other + first,
                                         head + second};
            // The second, third and fourth line take turns being read the careful way, which
            // cannot use the line before. The text without the blank has to give the same outcome,
            // so whatever the quick reader takes over from the previous line must be right for
            // this one.
            for (int careful = 1; careful < 4; ++careful) {
                std::string quick = start, slow = start;
                for (int i = 0; i < 4; ++i) {
                    quick += lines[i];
                    slow += (i == careful ? " " : "") + lines[i];
                }
                EXPECT_EQ(readOutcome(quick), readOutcome(slow)) << "careful line " << careful;
            }
        }
    }
}
