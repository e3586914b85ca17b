// The two-file save killed at random moments: afterwards the league file and
// its results file agree, or the next opening finds the cut save and
// completes it; no result that was reported saved is lost.
#include "core/result_entry.h"
#include "core/results_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int matchesInCurrentPart(const ResultsFile& r) {
    int n = 0;
    for (std::size_t i = CurrentPartStart(r); i < r.records.size(); ++i)
        n += r.records[i].kind == RecordKind::Match;
    return n;
}

// Books one result after another and saves both files after each; a byte
// down the pipe after every save that returned.
[[noreturn]] void saveForever(int pipe) {
    ResultsCheck check;
    if (!CheckResults("liga.dat", check) ||
        (check.state != ResultsState::Agrees && check.state != ResultsState::Missing))
        ::_exit(3);
    for (int k = 0;; ++k) {
        const int home = k % 18,
                  away = (k * 7 + 1) % 18 == home ? (home + 1) % 18 : (k * 7 + 1) % 18;
        ClubRecord& h = check.league.clubs[static_cast<std::size_t>(home)];
        ClubRecord& a = check.league.clubs[static_cast<std::size_t>(away)];
        if (!BookResult(h, a, k % 4, k % 3))
            ::_exit(4);
        AddMatch(check.results, k % 34 + 1, Today(), h.Name, a.Name, k % 4, k % 3);
        if (!SaveLeagueAndResults("liga.dat", check.results, check.league.count, check.league.title,
                                  check.league.clubs))
            ::_exit(5);
        const char done = 1;
        if (::write(pipe, &done, 1) != 1)
            ::_exit(6);
    }
}

} // namespace

TEST(CrashDuringSave, LeagueAndResultsAgreeOrTheCutIsFoundAndCompleted) {
    TempWorkDir dir;
    LeagueData league;
    league.count = 18;
    league.title = "1. Bundesliga";
    for (int i = 0; i < 18; ++i)
        league.clubs[static_cast<std::size_t>(i)].Name = "Verein " + std::to_string(i) + " Köln";
    ASSERT_TRUE(WriteLeagueFile("liga.dat", league.count, league.title, league.clubs));

    std::mt19937 random(19940820);
    std::uniform_int_distribution<int> delay(0, 10000);
    int saved = 0, cuts = 0, agreed = 0, bad = 0;
    for (int trial = 0; trial < 300; ++trial) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            saveForever(fds[1]);
        }
        ::close(fds[1]);
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) {
            ADD_FAILURE() << "the saving process ended by itself: " << WEXITSTATUS(status);
            break;
        }
        char buffer[4096];
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
            saved += static_cast<int>(n);
        ::close(fds[0]);

        ResultsCheck check;
        if (!CheckResults("liga.dat", check)) {
            ++bad;
            continue;
        }
        if (check.state == ResultsState::CutSave) {
            ++cuts;
            ASSERT_TRUE(CompleteCutSave("liga.dat", check));
            ASSERT_TRUE(CheckResults("liga.dat", check));
        }
        if (check.state == ResultsState::Agrees)
            ++agreed;
        else if (check.state != ResultsState::Missing || saved > 0)
            ++bad;
        // Every save that returned is there; at most the one cut off besides.
        const int kept = matchesInCurrentPart(check.results);
        if (kept < saved || kept > saved + 1)
            ++bad;
        saved = kept;
    }
    EXPECT_EQ(bad, 0);
    EXPECT_GT(saved, 0);
    // The kills did meet saves in the middle (reported, not required: the
    // moments are random).
    RecordProperty("cut_saves", cuts);
    RecordProperty("agreeing", agreed);
    std::printf("%d saves, %d cut between the two files and completed\n", saved, cuts);
}
