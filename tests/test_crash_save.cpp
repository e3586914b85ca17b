// A writer killed at any moment of a save leaves either the complete old or
// the complete new file, never a mixture or a stump.
#include "core/file_io.h"
#include "core/league_names.h"
#include "core/league_store.h"
#include "core/result_entry.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

ClubTable fullTable(char tag) {
    ClubTable t{};
    for (int i = 0; i < TableSlots; ++i) {
        t[i].Name = std::string("Verein ") + tag + std::to_string(i) + " Mönchengladbach";
        t[i].Won = static_cast<std::int16_t>(i * 7 + (tag == 'A' ? 1 : 2));
        t[i].GoalsFor = static_cast<std::int16_t>(1000 + i);
    }
    return t;
}

// The kills fall at random into a window of a few saves' time. A flush to
// the disk can take much longer on a busy machine than on a quiet one, so the
// window is measured: with a fixed one every kill could land in the first
// save. `save` must leave the file as it was; a refused save fails the test.
int killWindow(const std::function<Status()>& save) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    constexpr int Saves = 5;
    for (int i = 0; i < Saves; ++i)
        if (const Status s = save(); !s)
            ADD_FAILURE() << s.message;
    const auto each =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count() / Saves;
    return static_cast<int>(std::clamp<long long>(4 * each, 3000, 40000));
}

// What the file was after each kill.
struct Outcomes {
    int oldContent = 0; // the first version
    int newContent = 0; // the second
    int bad = 0;        // anything else
    int refused = 0;    // a save was refused (the child ends itself then)
};

// Kills a process that saves `first` and `second` by turns, at a random
// moment, `trials` times. A kill that lands before any save has ended, or
// only ever between saves, would make the test prove nothing: the caller
// checks that both versions were seen.
Outcomes killedSaves(const std::string& file, const std::string& first, const std::string& second,
                     const std::function<Status(bool)>& save, int trials) {
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> delay(0, killWindow([&] { return save(false); }));
    Outcomes seen;
    for (int trial = 0; trial < trials; ++trial) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (bool flip = trial % 2 == 0;; flip = !flip)
                if (!save(flip))
                    ::_exit(3);
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = readBytes(file);
        if (WIFEXITED(status))
            ++seen.refused;
        if (now == first)
            ++seen.oldContent;
        else if (now == second)
            ++seen.newContent;
        else
            ++seen.bad;
    }
    return seen;
}

void expectOnlyWholeVersions(const Outcomes& seen) {
    EXPECT_EQ(seen.bad, 0);
    EXPECT_EQ(seen.refused, 0) << "a save was refused";
    EXPECT_GT(seen.oldContent, 0) << "no kill left the first version";
    EXPECT_GT(seen.newContent, 0) << "no kill left the second version";
}

// Temporary files the killed saves left behind.
int tempFilesLeft() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().find(".neu") != std::string::npos)
            ++n;
    return n;
}

} // namespace

TEST(CrashDuringSave, LeagueFileIsAlwaysWholeOldOrWholeNew) {
    TempWorkDir dir;
    const ClubTable a = fullTable('A');
    const ClubTable b = fullTable('B');
    std::string bytesA, bytesB;
    ASSERT_TRUE(FormatLeagueFile("liga.dat", 56, "Alt", a, bytesA));
    ASSERT_TRUE(FormatLeagueFile("liga.dat", 56, "Neu", b, bytesB));
    ASSERT_TRUE(WriteLeagueFile("liga.dat", 56, "Alt", a));
    const Outcomes seen = killedSaves(
        "liga.dat", bytesA, bytesB,
        [&](bool flip) {
            return flip ? WriteLeagueFile("liga.dat", 56, "Neu", b)
                        : WriteLeagueFile("liga.dat", 56, "Alt", a);
        },
        400);
    expectOnlyWholeVersions(seen);
    // And the league still loads, and the next save clears away what the
    // killed ones left.
    EXPECT_TRUE(LoadLeague("liga.dat"));
    ASSERT_TRUE(WriteLeagueFile("liga.dat", 56, "Neu", b));
    EXPECT_EQ(tempFilesLeft(), 0);
}

TEST(CrashDuringSave, AnyReplacedFileIsAlwaysWholeOldOrWholeNew) {
    // The same for every other file that is replaced (names file, eternal table, text files).
    TempWorkDir dir;
    std::string oldNames = "30\r\n", newNames = "30\r\n";
    for (int i = 1; i <= 30; ++i) {
        oldNames += "\"Kreisliga " + std::to_string(i) + "\"\r\n";
        newNames += "\"Bezirksliga S\xFC"
                    "d " +
                    std::to_string(i) + "\"\r\n";
    }
    ASSERT_TRUE(file_io::replaceAtomically("lignamen.dat", oldNames));
    const Outcomes seen = killedSaves(
        "lignamen.dat", oldNames, newNames,
        [&](bool flip) {
            return file_io::replaceAtomically("lignamen.dat", flip ? newNames : oldNames);
        },
        300);
    expectOnlyWholeVersions(seen);
    ASSERT_TRUE(file_io::replaceAtomically("lignamen.dat", oldNames));
    EXPECT_EQ(tempFilesLeft(), 0);
}

TEST(CrashDuringSave, NamesFileOfTheUserLeaguesIsAlwaysWholeOldOrWholeNew) {
    // The real writer of lignamen.dat, as the renaming in ANLIGEN calls it.
    TempWorkDir dir;
    std::vector<std::string> oldNames, newNames;
    for (int i = 1; i <= 30; ++i) {
        oldNames.push_back("Kreisliga " + std::to_string(i));
        newNames.push_back("Bezirksliga Süd " + std::to_string(i));
    }
    ASSERT_TRUE(WriteLeagueNames(newNames));
    const std::string newBytes = readBytes(LeagueNamesFile);
    ASSERT_TRUE(WriteLeagueNames(oldNames));
    const std::string oldBytes = readBytes(LeagueNamesFile);
    const Outcomes seen = killedSaves(
        LeagueNamesFile, oldBytes, newBytes,
        [&](bool flip) { return WriteLeagueNames(flip ? newNames : oldNames); }, 300);
    expectOnlyWholeVersions(seen);
    std::vector<std::string> read;
    EXPECT_TRUE(ReadLeagueNames(read));
    EXPECT_TRUE(read == oldNames || read == newNames);
}

TEST(CrashDuringSave, PairingListOnlyEverHoldsWholeLines) {
    // A writer that appends line after line is killed: what is left is the
    // lines written before, each of them whole.
    TempWorkDir dir;
    const std::string line = PairingLine("Borussia Mönchengladbach", "1. FC Köln", 3, 1);
    std::string one;
    ASSERT_TRUE(AppendPairingLine("liga.par", line));
    one = readBytes("liga.par");
    std::mt19937 random(19630824);
    std::uniform_int_distribution<int> delay(0, killWindow([&] {
                                                 const Status s =
                                                     AppendPairingLine("liga.par", line);
                                                 writeBytes("liga.par", one);
                                                 return s;
                                             }));
    int bad = 0, unchanged = 0, grown = 0, refused = 0;
    for (int trial = 0; trial < 300; ++trial) {
        writeBytes("liga.par", one);
        const pid_t child = ::fork();
        if (child == 0) {
            for (;;)
                if (!AppendPairingLine("liga.par", line))
                    ::_exit(3);
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = readBytes("liga.par");
        refused += WIFEXITED(status);
        unchanged += now == one;
        grown += now.size() > one.size();
        if (now.empty() || now.size() % one.size() != 0)
            ++bad;
        else
            for (std::size_t at = 0; at < now.size(); at += one.size())
                if (now.compare(at, one.size(), one) != 0) {
                    ++bad;
                    break;
                }
    }
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(refused, 0) << "an append was refused";
    // The kills landed both before the first line was added and later.
    EXPECT_GT(unchanged, 0);
    EXPECT_GT(grown, 0);
}
