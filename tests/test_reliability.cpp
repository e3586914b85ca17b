// Bad files through the core readers, things that are not files where a file
// should be, and every core writer under a read-only directory, a write error
// half-way and a full disk: refused with a German message naming the file,
// and nothing in memory or on the disk changed.
#include "core/data_file.h"
#include "core/file_io.h"
#include "core/league_names.h"
#include "core/league_store.h"
#include "core/name_list.h"
#include "core/result_entry.h"
#include "core/season_merge.h"
#include "core/table_output.h"
#include "core/text_lines.h"
#include "fault_injection.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::string fixture(const std::string& name) {
    return readBytes(fs::path(TABULIGA_FIXTURES) / "bad" / name);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

void fillTable(int count) {
    ClubCount = static_cast<std::int16_t>(count);
    LeagueTitle = "Vorher";
    for (int i = 0; i < count; ++i) {
        Clubs[i] = ClubRecord{};
        Clubs[i].Name = "Verein " + std::to_string(i + 1);
        Clubs[i].Won = static_cast<std::int16_t>(i);
        Clubs[i].PlusPoints = static_cast<std::int16_t>(2 * i);
    }
}

struct LeagueCase {
    const char* fixture;
    // Refused: the line the message names (or TooLarge) and a phrase of it. Read: null.
    const char* line;
    const char* says;
    // Read: checks on what was read.
    std::function<void(const LeagueData&)> check = {};
};

// Refused for its size, before it is read.
const char* const TooLarge = "";
// Refused as a whole: saved as UTF-8.
const char* const Utf8File = "UTF-8";

const std::vector<LeagueCase>& leagueCases() {
    static const std::vector<LeagueCase> cases = {
        {"league-empty.dat", "Zeile 1", "endet vorzeitig"},
        {"league-truncated.dat", "Zeile 5", "Anführungszeichen wird nicht geschlossen"},
        {"league-truncated-line.dat", "Zeile 5", "endet vorzeitig"},
        {"league-count-short.dat", "Zeile 6", "endet vorzeitig"},
        {"league-count-long.dat", "Zeile 5", "nennt 2 Vereine, enthält aber weitere Zeilen"},
        {"league-count-57.dat", "Zeile 1", "57 liegt nicht zwischen 0 und 56"},
        {"league-number-40000.dat", "Zeile 4", "„40000“ liegt außerhalb des Bereichs"},
        {"league-number-below.dat", "Zeile 5", "„-32769“ liegt außerhalb des Bereichs"},
        {"league-number-huge.dat", "Zeile 5", "„99999999999999999999“ liegt außerhalb"},
        {"league-long-number.dat", "Zeile 4",
         "„7777777777777777777777777777777777777777…“ liegt außerhalb"},
        {"league-long-name.dat", TooLarge,
         "Sie ist 1.048.674 Bytes groß, eine solche Datei hat höchstens 65.536 Bytes."},
        {"league-name-101.dat", "Zeile 4",
         "Der Vereinsname ist 101 Zeichen lang, erlaubt sind höchstens 100."},
        {"league-title-101.dat", "Zeile 2",
         "Die Überschrift ist 101 Zeichen lang, erlaubt sind höchstens 100."},
        {"league-nul-number.dat", "Zeile 4", "ist keine ganze Zahl"},
        {"league-open-quote.dat", "Zeile 4",
         "Anführungszeichen wird in dieser Zeile nicht geschlossen"},
        // Control characters in a name or heading, at the line of the character.
        {"league-nul-name.dat", "Zeile 4", "Steuerzeichen U+0000 (Nullzeichen)"},
        {"league-undefined-bytes.dat", "Zeile 2", "Steuerzeichen U+0081"},
        {"league-cr-in-name.dat", "Zeile 4", "Steuerzeichen U+000D (Wagenrücklauf)"},
        {"league-line-end-in-name.dat", "Zeile 4", "Steuerzeichen U+000D (Wagenrücklauf)"},
        {"league-tab-in-heading.dat", "Zeile 2", "Steuerzeichen U+0009 (Tabulator)"},
        // Saved as UTF-8 by another editor: not read as Windows-1252.
        {"league-utf8.dat", Utf8File, "ist in UTF-8 gespeichert"},
        {"league-utf8-bom.dat", Utf8File, "ist in UTF-8 gespeichert"},
        {"league-utf8-beyond-1252.dat", Utf8File, "ist in UTF-8 gespeichert"},
        {"league-name-100.dat", nullptr, nullptr,
         [](const LeagueData& d) {
             // Characters count, not bytes: each "Ü" is two bytes in memory.
             std::string name = "Schalke ";
             for (int i = 0; i < 92; ++i)
                 name += "Ü";
             EXPECT_EQ(d.clubs[1].Name, name);
             EXPECT_EQ(d.clubs[2].MinusPoints, 8);
         }},
        {"league-end-mark.dat", nullptr, nullptr,
         [](const LeagueData& d) { EXPECT_EQ(d.count, 3); }},
    };
    return cases;
}

class Reliability : public ::testing::Test {
protected:
    void SetUp() override { ResetStore(); }
    TempWorkDir dir;
};

} // namespace

TEST_F(Reliability, BadLeagueFilesAreRefusedOrReadByTheItemRules) {
    for (const LeagueCase& c : leagueCases()) {
        SCOPED_TRACE(c.fixture);
        const std::string bytes = fixture(c.fixture);
        writeBytes("liga.dat", bytes);
        ResetStore();
        fillTable(18);
        const ClubTable before = Clubs;
        const Status s = LoadLeague("liga.dat");
        if (c.line) {
            ASSERT_FALSE(s);
            const std::string where = c.line == TooLarge ? std::string(" wird nicht gelesen: ")
                                      : c.line == Utf8File
                                          ? std::string(" ist in UTF-8 gespeichert")
                                          : " ist fehlerhaft (" + std::string(c.line) + ")";
            EXPECT_TRUE(contains(s.message, "Die Datei „liga.dat“" + where)) << s.message;
            EXPECT_TRUE(contains(s.message, c.says)) << s.message;
            // A message box stays readable, whatever the file holds.
            EXPECT_LT(s.message.size(), c.line == Utf8File ? 400u : 300u)
                << s.message.substr(0, 300);
            EXPECT_EQ(ClubCount, 18);
            EXPECT_EQ(LeagueTitle, "Vorher");
            EXPECT_EQ(Clubs, before);
        } else {
            ASSERT_TRUE(s) << s.message;
            LeagueData read;
            ASSERT_TRUE(ReadLeagueFile("liga.dat", read));
            c.check(read);
            // What was read is written back byte for byte (the end mark aside).
            ASSERT_TRUE(SaveLeague("neu.dat"));
            std::string expected = bytes;
            if (!expected.empty() && expected.back() == '\x1A')
                expected.pop_back();
            EXPECT_TRUE(readBytes("neu.dat") == expected);
        }
        EXPECT_EQ(readBytes("liga.dat"), bytes);
    }
}

TEST_F(Reliability, SeasonMergeRefusesABadSeasonOrEternalFileAndChangesNothing) {
    const std::string good = fixture("league-end-mark.dat");
    for (const LeagueCase& c : leagueCases()) {
        if (!c.line)
            continue;
        SCOPED_TRACE(c.fixture);
        for (const bool badEternal : {false, true}) {
            writeBytes("ligaeins.dat", badEternal ? good : fixture(c.fixture));
            writeBytes("ligaewig.dat", badEternal ? fixture(c.fixture) : good);
            fillTable(18);
            const ClubTable before = Clubs;
            const Status s = MergeSeason("ligaeins.dat", "ligaewig.dat");
            ASSERT_FALSE(s);
            EXPECT_TRUE(contains(s.message, badEternal ? "„ligaewig.dat“" : "„ligaeins.dat“"))
                << s.message;
            EXPECT_TRUE(contains(s.message, c.says)) << s.message;
            EXPECT_EQ(Clubs, before);
            EXPECT_EQ(ClubCount, 18);
            EXPECT_EQ(EternalCount, 0);
        }
    }
}

TEST_F(Reliability, BadNameListsAreRefusedOrReadByTheItemRules) {
    struct Case {
        const char* fixture;
        const char* line; // null: read
        const char* says;
        int count;        // the count read
        std::size_t read; // names read (on a refusal: before the fault)
    };
    const Case cases[] = {
        {"referenz-truncated.dat", "Zeile 8", "Anführungszeichen wird nicht geschlossen", 10, 6},
        {"referenz-open-quote.dat", "Zeile 6",
         "Anführungszeichen wird in dieser Zeile nicht geschlossen", 10, 4},
        {"referenz-count-huge.dat", "Zeile 1", "„70000“ liegt außerhalb", 0, 0},
        {"lignamen-count-huge.dat", "Zeile 1", "„40000“ liegt außerhalb", 0, 0},
        {"lignamen-truncated.dat", "Zeile 13", "Anführungszeichen wird nicht geschlossen", 30, 11},
        {"lignamen-open-quote.dat", "Zeile 8",
         "Anführungszeichen wird in dieser Zeile nicht geschlossen", 30, 6},
        {"referenz-count-57.dat", nullptr, nullptr, 57, 57},
        {"lignamen-count-31.dat", nullptr, nullptr, 31, 31},
        {"referenz-nul.dat", "Zeile 4", "Steuerzeichen U+0000", 10, 2},
        {"referenz-undefined-bytes.dat", "Zeile 4", "Steuerzeichen U+0081", 10, 2},
        {"referenz-utf8.dat", Utf8File, "ist in UTF-8 gespeichert", 0, 0},
        {"referenz-long-line.dat", "Zeile 4",
         "Der Name ist 1048589 Zeichen lang, erlaubt sind höchstens 100.", 10, 2},
        {"referenz-name-100.dat", nullptr, nullptr, 10, 10},
        {"lignamen-nul.dat", "Zeile 4", "Steuerzeichen U+0000", 30, 2},
        {"lignamen-undefined-bytes.dat", "Zeile 4", "Steuerzeichen U+0081", 30, 2},
        {"lignamen-long-line.dat", "Zeile 4", "Zeichen lang, erlaubt sind höchstens 100.", 30, 2},
        {"lignamen-name-100.dat", nullptr, nullptr, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        std::int16_t count = 0;
        std::vector<std::string> names;
        const Status s = ParseNameList(fixture(c.fixture), "namen.dat", count, names);
        if (c.line) {
            ASSERT_FALSE(s);
            const std::string where = c.line == Utf8File
                                          ? std::string(" ist in UTF-8 gespeichert")
                                          : " ist fehlerhaft (" + std::string(c.line) + ")";
            EXPECT_TRUE(contains(s.message, "„namen.dat“" + where)) << s.message;
            EXPECT_TRUE(contains(s.message, c.says)) << s.message;
        } else {
            ASSERT_TRUE(s) << s.message;
        }
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(names.size(), c.read);
    }
    std::int16_t count = 0;
    std::vector<std::string> names;
    ASSERT_TRUE(ParseNameList(fixture("lignamen-name-100.dat"), "n", count, names));
    EXPECT_EQ(names[2], "Liga " + std::string(95, 'L'));
}

TEST_F(Reliability, BadTextFilesAreReadLineByLine) {
    struct Case {
        const char* fixture;
        std::size_t lines;
        std::string second;
    };
    const Case cases[] = {
        {"text-nul.txt", 3, std::string("mit\0NUL", 7)},
        {"text-undefined-bytes.txt", 3, "Bytes \u0081\u008D\u008F\u0090\u009D ohne Zeichen"},
        {"text-truncated.txt", 3, "zweite Zeile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        writeBytes("bedien.txt", fixture(c.fixture));
        std::vector<std::string> lines;
        ASSERT_TRUE(ReadTextFileLines("bedien.txt", lines));
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_TRUE(lines[1] == c.second);
    }
    // A text of a megabyte is no delivered text: refused before it is read.
    writeBytes("bedien.txt", fixture("text-long-line.txt"));
    std::vector<std::string> lines{"alt"};
    const Status s = ReadTextFileLines("bedien.txt", lines);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message, "Die Datei „bedien.txt“ wird nicht gelesen: Sie ist 1.048.609 Bytes "
                         "groß, eine solche Datei hat höchstens 262.144 Bytes.");
    EXPECT_EQ(lines, std::vector<std::string>{"alt"});
}

TEST_F(Reliability, EveryReaderRefusesAFileAboveItsBoundBeforeReadingIt) {
    // 50 MB that take no room on the disk: a reader that read them would
    // still have to go through every byte.
    const auto junk = [](const char* file, std::uintmax_t size) {
        writeBytes(file, "18\r\n\"Junk\"\r\n");
        fs::resize_file(file, size);
    };
    const std::uintmax_t big = 50u * 1024 * 1024;
    junk("ligaeins.dat", big);
    junk("ligaewig.dat", big);
    junk("lignamen.dat", big);
    junk("bedien.txt", big);
    junk("ligaeins.par", big);
    fillTable(18);
    const ClubTable before = Clubs;
    const auto said = [](const char* file, const char* bound) {
        return "Die Datei „" + std::string(file) +
               "“ wird nicht gelesen: Sie ist 52.428.800 Bytes groß, eine solche Datei hat "
               "höchstens " +
               bound + " Bytes.";
    };
    EXPECT_EQ(LoadLeague("ligaeins.dat").message, said("ligaeins.dat", "65.536"));
    EXPECT_EQ(MergeSeason("ligaeins.dat", "ligaewig.dat").message, said("ligaeins.dat", "65.536"));
    std::vector<std::string> names{"alt"};
    EXPECT_EQ(ReadLeagueNames(names).message, said("lignamen.dat", "32.768"));
    EXPECT_TRUE(names.empty());
    std::vector<std::string> lines{"alt"};
    EXPECT_EQ(ReadTextFileLines("bedien.txt", lines).message, said("bedien.txt", "262.144"));
    EXPECT_EQ(lines, std::vector<std::string>{"alt"});
    EXPECT_EQ(AppendPairingLine("ligaeins.par", "A\r\n").message,
              said("ligaeins.par", "1.048.576"));
    EXPECT_EQ(Clubs, before);
    EXPECT_EQ(ClubCount, 18);
    EXPECT_EQ(LeagueTitle, "Vorher");
    EXPECT_EQ(fs::file_size("ligaeins.dat"), big);
    EXPECT_EQ(fs::file_size("ligaeins.par"), big);

    // The bound itself is allowed: a file of exactly 64 KB is read (and
    // refused for what it holds, not for its size).
    junk("ligaeins.dat", 64 * 1024);
    EXPECT_TRUE(contains(LoadLeague("ligaeins.dat").message, "ist fehlerhaft")) << "64 KB";
    junk("ligaeins.dat", 64 * 1024 + 1);
    EXPECT_TRUE(contains(LoadLeague("ligaeins.dat").message, "65.537 Bytes groß"));
}

TEST_F(Reliability, TheLoadReaderKeepsOnlyShortNamesBetweenLoads) {
    // Long names in the table and in the file: after the load the reader
    // holds the table's old names, and gives their memory back.
    ClubCount = TableSlots;
    LeagueTitle = std::string(100, 'T');
    for (int i = 0; i < TableSlots; ++i)
        Clubs[i].Name = std::string(100, 'A');
    ASSERT_TRUE(SaveLeague("lang.dat"));
    for (int i = 0; i < TableSlots; ++i)
        Clubs[i].Name = std::string(99, 'B');
    ASSERT_TRUE(LoadLeague("lang.dat"));
    EXPECT_EQ(Clubs[55].Name, std::string(100, 'A'));
    EXPECT_LE(LoadReader.keptBytes(), 4096u);
    // A refused file leaves nothing behind either.
    writeBytes("kaputt.dat", "2\r\n\"" + std::string(100, 'T') + "\"\r\n\"" +
                                 std::string(100, 'N') + "\",1,2\r\n");
    EXPECT_FALSE(LoadLeague("kaputt.dat"));
    EXPECT_LE(LoadReader.keptBytes(), 4096u);
    EXPECT_EQ(Clubs[0].Name, std::string(100, 'A'));
}

TEST_F(Reliability, WhatIsNoFileWhereAFileShouldBeIsRefusedAtOnce) {
    fs::create_directory("ordner.dat");
    fs::create_symlink("fehlt.dat", "verwaist.dat");
    ASSERT_EQ(::mkfifo("rohr.dat", 0644), 0);
    fs::create_symlink("/dev/zero", "null.dat");
    struct Case {
        const char* file;
        bool exists; // what the existence check says
        const char* says;
    };
    const Case cases[] = {
        {"ordner.dat", false, "An dieser Stelle steht ein Verzeichnis."},
        {"verwaist.dat", false, "Die Datei oder das Verzeichnis ist nicht vorhanden."},
        // Neither may block or read for ever.
        {"rohr.dat", true, "An dieser Stelle steht keine gewöhnliche Datei."},
        {"null.dat", true, "An dieser Stelle steht keine gewöhnliche Datei."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(LeagueFileExists(c.file), c.exists);
        fillTable(5);
        const ClubTable before = Clubs;
        const Status league = LoadLeague(c.file);
        ASSERT_FALSE(league);
        EXPECT_EQ(league.message,
                  "Die Datei „" + std::string(c.file) + "“ kann nicht gelesen werden: " + c.says);
        EXPECT_EQ(Clubs, before);
        std::vector<std::string> lines{"alt"};
        const Status text = ReadTextFileLines(c.file, lines);
        ASSERT_FALSE(text);
        EXPECT_EQ(text.message, league.message);
        EXPECT_EQ(lines, std::vector<std::string>{"alt"});
    }
    // The pairing list is appended to: a pipe or a directory there is refused too.
    EXPECT_TRUE(contains(AppendPairingLine("rohr.dat", "A\r\n").message, "„rohr.dat“"));
    EXPECT_TRUE(contains(AppendPairingLine("ordner.dat", "A\r\n").message, "„ordner.dat“"));
    // Saving over a dangling link puts a file in its place.
    ClubCount = 1;
    ASSERT_TRUE(SaveLeague("verwaist.dat"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("verwaist.dat")));
    EXPECT_TRUE(LoadLeague("verwaist.dat"));
}

TEST_F(Reliability, FileRemovedBetweenTheExistenceCheckAndTheLoad) {
    writeBytes("ligazwei.dat", fixture("league-end-mark.dat"));
    fillTable(18);
    const ClubTable before = Clubs;
    ASSERT_TRUE(LeagueFileExists("ligazwei.dat"));
    fs::remove("ligazwei.dat");
    const Status s = LoadLeague("ligazwei.dat");
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message,
              "Die Datei „ligazwei.dat“ kann nicht gelesen werden: Die Datei oder das Verzeichnis "
              "ist nicht vorhanden.");
    EXPECT_EQ(Clubs, before);
    EXPECT_EQ(ClubCount, 18);
}

namespace {

// Every core writer, each writing one file of the working directory.
struct Writer {
    const char* name;
    const char* file;
    std::function<Status()> write;
    bool appends = false;
};

std::vector<Writer> writers() {
    return {
        {"SaveLeague", "ligaeins.dat", [] { return SaveLeague("ligaeins.dat"); }},
        {"WriteLeagueNames", "lignamen.dat",
         [] { return WriteLeagueNames(std::vector<std::string>(30, "Kreisliga Süd")); }},
        {"writeTableTextFile", "ligaeins.txt",
         [] {
             return writeTableTextFile("ligaeins.dat", LayoutId::LeagueText, Clubs, ClubCount,
                                       TableText{"1. Bundesliga", "12.5.1996"});
         }},
        {"AppendPairingLine", "ligaeins.par",
         [] {
             return AppendPairingLine("ligaeins.par", PairingLine("Verein 1", "Verein 2", 3, 1));
         },
         true},
        {"file_io::append", "ligaeins.par",
         [] { return file_io::append("ligaeins.par", PairingLine("Verein 3", "Verein 4", 0, 0)); },
         true},
        {"replaceAtomically (PDF)", "ligaeins.pdf",
         [] { return file_io::replaceAtomically("ligaeins.pdf", std::string(4096, '%')); }},
    };
}

// Old versions of every file the writers write, larger than the write limit.
void writeOldFiles() {
    fillTable(24);
    ASSERT_TRUE(SaveLeague("ligaeins.dat"));
    ASSERT_TRUE(WriteLeagueNames(std::vector<std::string>(30, "Kreisliga Nord")));
    ASSERT_TRUE(writeTableTextFile("ligaeins.dat", LayoutId::LeagueText, Clubs, ClubCount,
                                   TableText{"1. Bundesliga", "1.5.1996"}));
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(AppendPairingLine("ligaeins.par", PairingLine("Alt", "Älter", i, 0)));
    // Up to a whole block, so that the next line needs a new one on a full disk.
    const std::size_t size = readBytes("ligaeins.par").size();
    ASSERT_TRUE(file_io::append("ligaeins.par", std::string(4096 - size - 2, '-') + "\r\n"));
    ASSERT_TRUE(file_io::replaceAtomically("ligaeins.pdf", std::string(3000, '#')));
    fillTable(18); // what the writers write: other than the old files
}

} // namespace

TEST_F(Reliability, EveryWriterUnderAReadOnlyDirectoryLeavesEveryFile) {
    writeOldFiles();
    const auto before = fault::snapshot(dir.path());
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        Status s;
        std::string how;
        {
            fault::ReadOnlyDirectory readOnly(dir.path());
            ASSERT_TRUE(readOnly.active());
            how = readOnly.how();
            s = w.write();
        }
        ASSERT_FALSE(s) << how;
        EXPECT_TRUE(contains(s.message, "Die Datei „" + std::string(w.file) +
                                            "“ kann nicht geschrieben werden: "))
            << s.message;
        if (how == "read-only bind mount") {
            EXPECT_TRUE(contains(s.message, "Der Datenträger ist schreibgeschützt.")) << s.message;
        }
        EXPECT_EQ(fault::differences(before, fault::snapshot(dir.path())), "");
    }
}

TEST_F(Reliability, EveryWriterWithAWriteErrorHalfWayLeavesEveryFile) {
    writeOldFiles();
    const auto before = fault::snapshot(dir.path());
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        Status s;
        {
            // Every write fails part of the way: 20 bytes of the new line, or
            // 64 bytes of the new file beside the old one get out.
            fault::WriteLimit limit(w.appends ? before.at(w.file).size() + 20 : 64);
            ASSERT_TRUE(limit.active());
            s = w.write();
        }
        ASSERT_FALSE(s);
        EXPECT_EQ(s.message, "Die Datei „" + std::string(w.file) +
                                 "“ kann nicht geschrieben werden: Die Datei wird zu groß.");
        EXPECT_EQ(fault::differences(before, fault::snapshot(dir.path())), "");
    }
}

TEST_F(Reliability, EveryWriterOnAFullDiskLeavesEveryFile) {
    writeOldFiles();
    const auto before = fault::snapshot(dir.path());
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        fault::FullDisk full(dir.path());
        if (!full.active())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        const Status s = w.write();
        ASSERT_FALSE(s);
        EXPECT_EQ(s.message, "Die Datei „" + std::string(w.file) +
                                 "“ kann nicht geschrieben werden: Der Datenträger ist voll.");
        EXPECT_EQ(fault::differences(before, full.files()), "");
    }
    // And once there is room again, every writer succeeds.
    for (const Writer& w : writers())
        EXPECT_TRUE(w.write()) << w.name;
}

TEST_F(Reliability, RemovingUnderAReadOnlyDirectory) {
    // The matchday deletes the pairing list of its last use when it opens.
    writeBytes("ligaeins.par", "Alt\r\n");
    Status missing, there;
    {
        fault::ReadOnlyDirectory readOnly(dir.path());
        ASSERT_TRUE(readOnly.active());
        missing = file_io::remove("ligazwei.par");
        there = file_io::remove("ligaeins.par");
    }
    EXPECT_TRUE(missing) << missing.message;
    ASSERT_FALSE(there);
    EXPECT_TRUE(contains(there.message, "Die Datei „ligaeins.par“ kann nicht gelöscht werden: "))
        << there.message;
    EXPECT_EQ(readBytes("ligaeins.par"), "Alt\r\n");
}

TEST_F(Reliability, EveryWriterOnAReadOnlyFileInAWritableDirectoryLeavesIt) {
    // The directory would let any file be replaced; a file made read-only
    // is refused all the same. Root may write anything, so the writers run
    // as "nobody", in a directory open to all.
    writeOldFiles();
    fs::permissions(dir.path(), fs::perms::all);
    for (const auto& [name, bytes] : fault::snapshot(dir.path()))
        fs::permissions(dir.path() / name,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto before = fault::snapshot(dir.path());
    const bool root = ::geteuid() == 0;
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        ASSERT_TRUE(!root || ::seteuid(65534) == 0);
        const Status s = w.write();
        ASSERT_TRUE(!root || ::seteuid(0) == 0);
        ASSERT_FALSE(s);
        EXPECT_EQ(s.message, "Die Datei „" + std::string(w.file) +
                                 "“ kann nicht geschrieben werden: Der Zugriff ist nicht erlaubt.");
        EXPECT_EQ(fault::differences(before, fault::snapshot(dir.path())), "");
    }
    fs::permissions(dir.path(), fs::perms::owner_all);
    for (const auto& [name, bytes] : before)
        fs::permissions(dir.path() / name, fs::perms::owner_read | fs::perms::owner_write);
}

namespace {

// The answers a test gives to the conversion question, and the questions asked.
std::vector<bool> conversionAnswers;
std::vector<std::string> conversionQuestions;
bool answerConversion(const std::string& question) {
    conversionQuestions.push_back(question);
    if (conversionAnswers.empty())
        return false;
    const bool yes = conversionAnswers.front();
    conversionAnswers.erase(conversionAnswers.begin());
    return yes;
}

struct ConversionQuestion {
    explicit ConversionQuestion(std::vector<bool> answers) {
        conversionAnswers = std::move(answers);
        conversionQuestions.clear();
        AskToConvertUtf8 = answerConversion;
    }
    ~ConversionQuestion() { AskToConvertUtf8 = nullptr; }
};

} // namespace

TEST_F(Reliability, Utf8LeagueFileIsOfferedForConversion) {
    const std::string utf8 = fixture("league-utf8.dat");
    fillTable(18);
    const ClubTable before = Clubs;
    writeBytes("ligaeins.dat", utf8);
    {
        // Left as it is: not loaded, nothing changed, nothing more to say.
        ConversionQuestion ask({false});
        const Status s = LoadLeague("ligaeins.dat");
        ASSERT_FALSE(s);
        EXPECT_TRUE(s.answered);
        ASSERT_EQ(conversionQuestions.size(), 1u);
        EXPECT_TRUE(contains(conversionQuestions[0], "„ligaeins.dat“ ist in UTF-8 gespeichert"));
        EXPECT_TRUE(contains(conversionQuestions[0], "nach Windows-1252 umgewandelt"));
        EXPECT_EQ(Clubs, before);
        EXPECT_EQ(readBytes("ligaeins.dat"), utf8);
    }
    {
        // Converted: the file is Windows-1252 from now on, and loads as meant.
        ConversionQuestion ask({true});
        ASSERT_TRUE(LoadLeague("ligaeins.dat"));
        EXPECT_EQ(Clubs[0].Name, "Borussia Mönchengladbach");
        EXPECT_EQ(Clubs[1].Name, "Bayern München");
        EXPECT_EQ(readBytes("ligaeins.dat"), "3\r\n\"1. Bundesliga\"\r\n"
                                             "\"Borussia M\xF6nchengladbach\",3,2,1,9,5,8,4\r\n"
                                             "\"Bayern M\xFCnchen\",2,2,2,7,7,6,6\r\n"
                                             "\"1. FC K\xF6ln\",1,2,3,4,8,4,8\r\n");
        // The next load asks nothing.
        ASSERT_TRUE(LoadLeague("ligaeins.dat"));
        EXPECT_EQ(conversionQuestions.size(), 1u);
    }
    {
        // A byte order mark alone is enough, and goes with the conversion.
        writeBytes("ligazwei.dat", fixture("league-utf8-bom.dat"));
        ConversionQuestion ask({true});
        ASSERT_TRUE(LoadLeague("ligazwei.dat"));
        EXPECT_EQ(ClubCount, 3);
        EXPECT_EQ(readBytes("ligazwei.dat").substr(0, 3), "3\r\n");
    }
    {
        // A character Windows-1252 cannot hold: no question, named by its code.
        writeBytes("ligaregi.dat", fixture("league-utf8-beyond-1252.dat"));
        ConversionQuestion ask({true});
        const Status s = LoadLeague("ligaregi.dat");
        ASSERT_FALSE(s);
        EXPECT_FALSE(s.answered);
        EXPECT_TRUE(conversionQuestions.empty());
        EXPECT_TRUE(contains(s.message, "„Ł“ (U+0141)")) << s.message;
        EXPECT_EQ(readBytes("ligaregi.dat"), fixture("league-utf8-beyond-1252.dat"));
    }
}

TEST_F(Reliability, NothingIsMergedFromAUtf8File) {
    // The season end would otherwise add "Bayern MÃ¼nchen" as a new club.
    writeBytes("ligaeins.dat", fixture("league-utf8.dat"));
    writeBytes("ligaewig.dat", readBytes(fs::path(TABULIGA_DATA) / "ligaewig.dat"));
    const std::string eternal = readBytes("ligaewig.dat");
    ConversionQuestion ask({false});
    const Status s = MergeSeason("ligaeins.dat", "ligaewig.dat");
    ASSERT_FALSE(s);
    EXPECT_TRUE(s.answered);
    EXPECT_EQ(readBytes("ligaewig.dat"), eternal);
    EXPECT_EQ(readBytes("ligaeins.dat"), fixture("league-utf8.dat"));
}
