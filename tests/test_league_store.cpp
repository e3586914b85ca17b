// League file format: round trips, files from elsewhere, refusals that leave
// everything as it was, and saves that fail without touching the old file.
#include "core/file_io.h"
#include "core/league_store.h"
#include "core/text1252.h"
#include "league_builder.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Slot i depends on i alone, not on count: slot 4 is "Verein 5" with 4 won, 1 drawn, 29 lost and
// 1004:8 goals. So fillTable(24) repeats the first 18 rows of fillTable(18), and a test that needs
// different contents has to vary the count or the heading. Slots from count on, the heading and
// LeagueFile stay as they were.
void fillTable(int count) {
    ClubCount = static_cast<std::int16_t>(count);
    for (int i = 0; i < count; ++i)
        Clubs[i] = clubWith("Verein " + std::to_string(i + 1), i, i % 3, 33 - i, 1000 + i, 2 * i);
}

// The league store is a set of globals, so SetUp resets it before each test; otherwise one test's
// table would leak into the next. The TempWorkDir member exists before SetUp runs, and the tests
// then use bare file names in it.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { ResetStore(); }
    TempWorkDir dir;
};

} // namespace

TEST_F(StoreTest, WritesTheExactFormat) {
    LeagueTitle = "1. Bundesliga";
    ClubCount = 2;
    Clubs[0] = clubWith("Verein A", 12, 5, 3, 40, 18);
    Clubs[1] = clubWith("Fortuna Düsseldorf", 0, 0, 0, 0, 0);
    ASSERT_TRUE(SaveLeague("ligaeins.dat"));
    // The last two numbers of a line are the points: 12 won and 5 drawn give 2*12+5 = 29, 3 lost
    // give 2*3+5 = 11. The ü must come out as the single byte FC, although the name is UTF-8 in
    // memory.
    EXPECT_EQ(readBytes("ligaeins.dat"),
              "2\r\n\"1. Bundesliga\"\r\n\"Verein A\",12,5,3,40,18,29,11\r\n"
              "\"Fortuna D\xFCsseldorf\",0,0,0,0,0,0,0\r\n");
}

TEST_F(StoreTest, RoundTripKeepsNamesAndCounters) {
    const std::vector<std::string> names = {"Eintracht Frankfurt, e.V.",
                                            "  Blanks vorn und hinten  ",
                                            "",
                                            "Mönchengladbach Fußball",
                                            "€uro & Co ´¯",
                                            "1860"};
    // 0 is the empty league, 6 uses each name once in its bare form, and 56 is the largest count
    // the reader takes.
    for (int count : {0, 6, 24, 56}) {
        SCOPED_TRACE(count);
        ResetStore();
        LeagueTitle = "1995";
        ClubCount = static_cast<std::int16_t>(count);
        for (int i = 0; i < count; ++i) {
            // From slot 6 on the names repeat with the slot number appended, so slot 6 is
            // "Eintracht Frankfurt, e.V.6". Slots 0 to 5 keep the hard cases unchanged: a comma,
            // outer blanks, the empty name, digits only.
            Clubs[i] = clubWith(names[i % names.size()] + (i >= 6 ? std::to_string(i) : ""), i, 2,
                                3, -i, 9999);
            // These points break the two-point rule on purpose and sit at the 16-bit limits. They
            // survive only if the file's points are taken as written and not worked out again from
            // the results.
            Clubs[i].MinusPoints = static_cast<std::int16_t>(-32768 + i);
            Clubs[i].PlusPoints = 32767;
        }
        const ClubTable saved = Clubs;
        ASSERT_TRUE(SaveLeague("liga.dat"));
        const std::string head =
            std::to_string(count) + "\r\n\"1995\"\r\n"; // a numeric heading is quoted too
        EXPECT_EQ(readBytes("liga.dat").substr(0, head.size()), head);
        // Wipe the store and set a count no file could have, so that the values compared below can
        // only have come from the file.
        Clubs = ClubTable{};
        ClubCount = 99;
        LeagueTitle.clear();
        const Status s = LoadLeague("liga.dat");
        ASSERT_TRUE(s) << s.message;
        EXPECT_EQ(ClubCount, count);
        EXPECT_EQ(LeagueTitle, "1995");
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(Clubs[i], saved[i]) << "slot " << i;
        // Lines: count, heading and one per club.
        const std::string bytes = readBytes("liga.dat");
        // No name or heading here contains a line break, so each LF ends a line: 56 clubs give 58.
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), count + 2);
    }
}

TEST_F(StoreTest, ReadsFilesWrittenElsewhere) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // All five texts describe the same two clubs, so one set of expectations serves them all. They
    // show that line ends and commas both separate items, that a comma followed by a line break is
    // one separator and not an empty number, and that blanks around an unquoted name are dropped.
    const Case cases[] = {
        {"LF only", "2\n\"Liga\"\n\"A\",1,0,0,2,1,2,0\n\"B\",0,0,1,1,2,0,2\n"},
        {"blanks around items",
         "  2 \r\n  \"Liga\" \r\n \"A\" , 1 ,0, 0,2 ,1,2,0\r\n\"B\",0,0,1,1,2,0,2"},
        {"unquoted names", "2\r\nLiga\r\nA  ,1,0,0,2,1,2,0\r\n B,0,0,1,1,2,0,2\r\n"},
        {"other line breaks", "2,\"Liga\",\"A\",1,0,0,\r\n2,1,2,0,\"B\",0,0,1,1,2,0,2\r\n"},
        {"plus signs", "+2\r\n\"Liga\"\r\n\"A\",+1,0,0,2,1,2,0\r\n\"B\",0,0,1,1,2,0,+2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStore();
        writeBytes("x.dat", c.bytes);
        const Status s = LoadLeague("x.dat");
        ASSERT_TRUE(s) << s.message;
        EXPECT_EQ(ClubCount, 2);
        EXPECT_EQ(LeagueTitle, "Liga");
        EXPECT_EQ(Clubs[0], clubWith("A", 1, 0, 0, 2, 1));
        EXPECT_EQ(Clubs[1], clubWith("B", 0, 0, 1, 1, 2));
    }
}

// The reader takes plain numbers on a fast path, eight bytes at a time where
// eight are left; the limits of the 16-bit range, leading zeros and the last
// bytes of a file must read the same on either path.
TEST_F(StoreTest, NumbersAtTheLimitsAndAtTheEndOfTheFile) {
    struct Case {
        const char* what;
        std::string line; // the club line after the name
        std::array<int, 7> numbers;
    };
    // The limit is on the value, not on the number of digits: "0032767" has seven digits and is
    // accepted. The last two cases end right after a digit, where no separator tells the reader
    // that the number is over.
    const Case cases[] = {
        {"16-bit limits", ",32767,-32768,+32767,-0,0,1,2\r\n", {32767, -32768, 32767, 0, 0, 1, 2}},
        {"leading zeros",
         ",000012,00000,0032767,7,-0001,12345,1\r\n",
         {12, 0, 32767, 7, -1, 12345, 1}},
        {"no line end at the end", ",1,2,3,4,5,6,32767", {1, 2, 3, 4, 5, 6, 32767}},
        {"short last numbers", ",10,9,8,-7,6,5,4", {10, 9, 8, -7, 6, 5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStore();
        writeBytes("x.dat", "1\r\n\"L\"\r\n\"A\"" + c.line);
        const Status s = LoadLeague("x.dat");
        ASSERT_TRUE(s) << s.message;
        const ClubRecord& a = Clubs[0];
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments. Comparing one array also prints all seven numbers when one differs.
        EXPECT_EQ((std::array<int, 7>{a.Won, a.Drawn, a.Lost, a.GoalsFor, a.GoalsAgainst,
                                      a.PlusPoints, a.MinusPoints}),
                  c.numbers);
    }
}

// A refused number further down names its own line, also when the lines
// before it were read on the fast path.
TEST_F(StoreTest, RefusedNumberNamesItsLine) {
    std::string bytes = "4\r\n\"L\"\r\n";
    for (int i = 0; i < 3; ++i)
        bytes += "\"Verein\",12,5,3,40,18,29,11\r\n";
    bytes += "\"D\",12,5,3,40,18,29,32768\r\n";
    writeBytes("x.dat", bytes);
    const Status s = LoadLeague("x.dat");
    ASSERT_FALSE(s);
    EXPECT_NE(s.message.find("Zeile 6"), std::string::npos) << s.message;
    EXPECT_NE(s.message.find("32768"), std::string::npos) << s.message;
}

TEST_F(StoreTest, RefusedFilesChangeNothing) {
    struct Case {
        const char* what;
        std::string bytes; // empty: no file at all
        const char* line;  // where the message must point
        const char* says;
    };
    const Case cases[] = {
        {"missing file", "", nullptr, "nicht vorhanden"},
        {"negative count", "-1\r\n\"L\"\r\n", "Zeile 1", "-1"},
        {"count above 56", "57\r\n\"L\"\r\n", "Zeile 1", "57"},
        {"fewer club lines than the count",
         "3\r\n\"L\"\r\n\"A\",0,0,0,0,0,0,0\r\n\"B\",0,0,0,0,0,0,0\r\n", "Zeile 5",
         "endet vorzeitig"},
        {"line cut short", "1\r\n\"L\"\r\n\"A\",0,0,0,0\r\n", "Zeile 4", "endet vorzeitig"},
        {"not a number", "1\r\n\"L\"\r\n\"A\",0,x1,0,0,0,0,0\r\n", "Zeile 3", "x1"},
        {"fraction", "1\r\n\"L\"\r\n\"A\",0,5.0,0,0,0,0,0\r\n", "Zeile 3", "5.0"},
        {"above 16 bits", "1\r\n\"L\"\r\n\"A\",0,0,0,40000,0,0,0\r\n", "Zeile 3", "40000"},
        {"below 16 bits", "1\r\n\"L\"\r\n\"A\",0,0,0,0,-32769,0,0\r\n", "Zeile 3", "-32769"},
        {"open quote", "1\r\n\"L\r\n", "Zeile 2", "Anführungszeichen"},
        {"text after quote", "1\r\n\"L\"x\r\n\"A\",0,0,0,0,0,0,0\r\n", "Zeile 2", "weiterer Text"},
        {"empty number", "1\r\n\"L\"\r\n\"A\",0,,0,0,0,0,0\r\n", "Zeile 3", "fehlt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStore();
        // Fill the store with recognisable values first. Several of the files fail only after a
        // valid count, heading or club has been read, so a loader that stored items as it went
        // would show up in the comparisons below.
        fillTable(18);
        LeagueTitle = "Vorher";
        LeagueFile = "vorher.dat";
        const ClubTable before = Clubs;
        // Removing a file that is not there is no error, so this also works for the first case.
        std::filesystem::remove("bad.dat");
        if (!c.bytes.empty())
            writeBytes("bad.dat", c.bytes);
        const Status s = LoadLeague("bad.dat");
        ASSERT_FALSE(s);
        EXPECT_NE(s.message.find("„bad.dat“"), std::string::npos) << s.message;
        // A missing file has no line to point to, and searching for a null pointer would be
        // undefined.
        if (c.line) {
            EXPECT_NE(s.message.find(c.line), std::string::npos) << s.message;
        }
        EXPECT_NE(s.message.find(c.says), std::string::npos) << s.message;
        EXPECT_EQ(ClubCount, 18);
        EXPECT_EQ(LeagueTitle, "Vorher");
        EXPECT_EQ(LeagueFile, "vorher.dat");
        EXPECT_EQ(Clubs, before);
    }
}

TEST_F(StoreTest, LoadKeepsSlotsBehindTheCountAndClearEmptiesThem) {
    fillTable(18);
    // Slot 55 is the last of the table and lies far behind both counts used here; it marks how far
    // ClearTable reaches.
    Clubs[55] = clubWith("Slot 55", 1, 1, 1, 1, 1);
    const ClubTable eighteen = Clubs;
    writeBytes(
        "zwoelf.dat", "12\r\n\"Zw\xF6lf\"\r\n" + [] {
            std::string s;
            for (int i = 0; i < 12; ++i)
                s += "\"Neu\",1,1,1,1,1,3,3\r\n";
            return s;
        }());
    ASSERT_TRUE(LoadLeague("zwoelf.dat"));
    EXPECT_EQ(ClubCount, 12);
    EXPECT_EQ(LeagueTitle, "Zwölf");
    EXPECT_EQ(Clubs[11].Name, "Neu");
    // Loading 12 clubs over 18 overwrites slots 0 to 11 only; the old clubs 13 to 18 remain in the
    // table, so code that reads it must stop at ClubCount.
    for (int i = 12; i < 18; ++i)
        EXPECT_EQ(Clubs[i], eighteen[i]);

    LeagueFile = "zwoelf.dat";
    // ClearTable empties slots 0 to 54 and the file name, but leaves the count, the heading and
    // slot 55 alone. After it ClubCount still says 12, although those slots are blank.
    ClearTable();
    EXPECT_EQ(ClubCount, 12);
    EXPECT_EQ(LeagueTitle, "Zwölf");
    EXPECT_EQ(LeagueFile, "");
    for (int i = 0; i < 55; ++i)
        EXPECT_EQ(Clubs[i], ClubRecord{});
    EXPECT_EQ(Clubs[55].Name, "Slot 55");
}

TEST_F(StoreTest, EmptyLeagueIsTwoLinesAndChangesNoSlot) {
    LeagueTitle = "Leer";
    ClubCount = 0;
    ASSERT_TRUE(SaveLeague("leer.dat"));
    EXPECT_EQ(readBytes("leer.dat"), "0\r\n\"Leer\"\r\n");
    fillTable(5);
    const ClubTable before = Clubs;
    ASSERT_TRUE(LoadLeague("leer.dat"));
    EXPECT_EQ(ClubCount, 0);
    EXPECT_EQ(Clubs, before);
}

TEST_F(StoreTest, WriterRefusesWhatTheReaderCouldNotReadBack) {
    writeBytes("liga.dat", "0\r\n\"Alt\"\r\n");
    const std::string old = readBytes("liga.dat");
    struct Case {
        const char* what;
        std::string title;
        std::string name;
        const char* says;
    };
    // The quote is the delimiter, and the reader refuses text after a closing one, so a name
    // containing it could not be read back. In "Łódź" the message has to name the character that
    // does not fit.
    const Case cases[] = {
        {"quote in a name", "Liga", "Der \"Club\"", "Anführungszeichen"},
        {"quote in the heading", "Die \"Liga\"", "Club", "Anführungszeichen"},
        {"character outside Windows-1252", "Liga", "Łódź", "Ł"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LeagueTitle = c.title;
        ClubCount = 1;
        Clubs[0] = clubWith(c.name, 0, 0, 0, 0, 0);
        const Status s = SaveLeague("liga.dat");
        ASSERT_FALSE(s);
        EXPECT_NE(s.message.find(c.says), std::string::npos) << s.message;
        EXPECT_NE(s.message.find("„liga.dat“"), std::string::npos) << s.message;
        // The file is compared after each case, so a refusal must come before the old contents are
        // touched.
        EXPECT_EQ(readBytes("liga.dat"), old);
    }
}

namespace {

// Saves into `dir` with writing forbidden there; root ignores file modes, so
// the save then runs in a child process without root's rights.
bool saveFailsInReadOnlyDirectory(const std::filesystem::path& dir) {
    ::chmod(dir.c_str(), 0555);
    const std::string file = (dir / "liga.dat").string();
    if (::geteuid() != 0) {
        const bool failed = !SaveLeague(file);
        ::chmod(dir.c_str(), 0755);
        return failed;
    }
    // The child gets a copy of the store, so it tries to save the same table the test has filled
    // in.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group has to go first: once the user id is given up, the process may no longer
        // change its group. Exit code 2 means the rights could not be dropped, and the caller
        // counts that as a failure of the check.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        // The child leaves through _exit, which runs no destructors or exit handlers; the test
        // framework and the temporary directory belong to the parent.
        const Status s = SaveLeague(file);
        ::_exit(!s && s.message.find("liga.dat") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(dir.c_str(), 0755);
    // Only a normal exit with code 0 counts; a child ended by a signal does not pass for a refused
    // save.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST_F(StoreTest, FailedSaveLeavesTheOldFileByteForByte) {
    const std::filesystem::path sub = dir.path() / "nurlesen";
    std::filesystem::create_directory(sub);
    fillTable(18);
    LeagueTitle = "Alt";
    ASSERT_TRUE(SaveLeague((sub / "liga.dat").string()));
    const std::string old = readBytes(sub / "liga.dat");
    // The store now differs from the file in count and heading, so a save that got through would
    // change the bytes.
    fillTable(24);
    LeagueTitle = "Neu";

    EXPECT_TRUE(saveFailsInReadOnlyDirectory(sub));
    EXPECT_EQ(readBytes(sub / "liga.dat"), old);

    // A write error in the middle of the file (the file size limit stands in
    // for a full disk): the old file must survive and no temporary file stays.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that
    // SaveLeague can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // 24 club lines of about 30 bytes each exceed 100 bytes by far. Only the soft limit is
    // lowered, so the process may raise it again afterwards.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Keep the result and restore limit and handler before checking it: a failing ASSERT leaves
    // the test at once, and the limit would then hit every later write in this process.
    const Status s = SaveLeague((sub / "liga.dat").string());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_FALSE(s);
    EXPECT_NE(s.message.find("liga.dat"), std::string::npos) << s.message;
    EXPECT_EQ(readBytes(sub / "liga.dat"), old);
    EXPECT_FALSE(std::filesystem::exists(sub / "liga.dat.neu"));

    // A directory where the file should be.
    std::filesystem::create_directory("ordner.dat");
    const Status d = SaveLeague("ordner.dat");
    ASSERT_FALSE(d);
    EXPECT_NE(d.message.find("Verzeichnis"), std::string::npos) << d.message;
    EXPECT_TRUE(std::filesystem::is_directory("ordner.dat"));
}

TEST_F(StoreTest, ExistenceCheck) {
    EXPECT_FALSE(LeagueFileExists("ligazwei.dat"));
    writeBytes("ligazwei.dat", "0\r\n\"\"\r\n");
    EXPECT_TRUE(LeagueFileExists("ligazwei.dat"));
    // The path that workingPath returns must be found just like the bare name.
    EXPECT_TRUE(LeagueFileExists(file_io::workingPath("ligazwei.dat")));
    std::filesystem::create_directory("ligaregi.dat");
    // A directory of that name does not count as a league file.
    EXPECT_FALSE(LeagueFileExists("ligaregi.dat"));
}

TEST(DataDirectory, UsableReadOnlyAndUnreadable) {
    TempWorkDir dir;
    EXPECT_EQ(file_io::checkDirectory("."), file_io::DirectoryState::Usable);
    // The check must not leave its probe file behind in the user's directory.
    EXPECT_FALSE(std::filesystem::exists(".tabuliga-probe"));
    // A read-only file system refuses even root.
    std::string reason;
    EXPECT_EQ(file_io::checkDirectory("/proc", &reason), file_io::DirectoryState::NotWritable);
    EXPECT_FALSE(reason.empty());
    // A directory that does not exist is reported as NotReadable too; there is no separate answer
    // for it here.
    EXPECT_EQ(file_io::checkDirectory("fehlt"), file_io::DirectoryState::NotReadable);
    // Modes: checked without root's rights in a child process.
    std::filesystem::create_directory("zu");
    ::chmod("zu", 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // Rights are dropped only when running as root; any other user is already bound by mode 0.
        // As the working directory is shared with the parent, only the exit code carries the
        // answer back.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        ::_exit(file_io::checkDirectory((dir.path() / "zu").string()) ==
                        file_io::DirectoryState::NotReadable
                    ? 0
                    : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod("zu", 0755);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A control character in a name is refused wherever in the name it stands,
// and every other character is read, whether it falls at the start, inside
// or at the end of the words the reader looks at eight bytes at a time.
TEST(LeagueFileNames, AControlCharacterIsFoundWhereverItStands) {
    // 81 and 9D are unassigned in Windows-1252 and are refused as U+0081 and U+009D, while their
    // neighbour 80 is the euro sign and is accepted. Tab and carriage return are the two whose
    // German name is added to the code.
    const struct {
        char byte;
        const char* code; // nullptr: no control character
    } cases[] = {
        {'\x01', "U+0001"},
        {'\t', "U+0009 (Tabulator)"},
        {'\r', "U+000D (Wagenrücklauf)"},
        {'\x1F', "U+001F"},
        {'\x7F', "U+007F"},
        {'\x81', "U+0081"},
        {'\x9D', "U+009D"},
        {'\x80', nullptr},
        {'\xA0', nullptr},
        {'\xC2', nullptr},
        {'\xBF', nullptr},
        {' ', nullptr},
    };
    for (const auto& c : cases)
        for (std::size_t at = 0; at < 25; ++at) {
            SCOPED_TRACE(std::to_string(static_cast<unsigned char>(c.byte)) + " at " +
                         std::to_string(at));
            std::string name(25, 'a');
            name[at] = c.byte;
            const std::string bytes = "1\r\n\"Liga\"\r\n\"" + name + "\",1,0,0,2,1,2,0\r\n";
            LeagueData league;
            const Status s = ParseLeagueFile(bytes, "liga.dat", league);
            if (!c.code) {
                ASSERT_TRUE(s) << s.message;
                // The file holds one byte per character, the store UTF-8, so the expected name has
                // to be decoded first.
                EXPECT_EQ(league.clubs[0].Name, text1252::decode(name));
                continue;
            }
            ASSERT_FALSE(s);
            EXPECT_EQ(s.message, "Die Datei „liga.dat“ ist fehlerhaft (Zeile 3): Ein Name oder "
                                 "eine Überschrift enthält das Steuerzeichen " +
                                     std::string(c.code) +
                                     "; Steuerzeichen sind darin nicht erlaubt.");
        }
}
