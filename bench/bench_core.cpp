// Core operations against their physical floor, measured in the same run:
// each operation is reported as a ratio to the plain system calls that move
// the same bytes (or, for ranking, to the standard library's sort). Each
// operation also runs with its floor in turns (the `_paired` rows), which
// gives the ratio with the machine's drift taken out.
#include "core/data_file.h"
#include "core/file_io.h"
#include "core/league_store.h"
#include "core/ranking.h"
#include "core/read_limits.h"
#include "core/result_entry.h"
#include "core/results_file.h"
#include "core/season_merge.h"
#include "core/table_output.h"
#include "core/text1252.h"
#include "core/views.h"
#include "tests/league_builder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace {

const int kSizes[] = {18, 24, 56};

// `count` clubs with figures of a long eternal table.
std::vector<ClubRecord> sampleClubs(int count) {
    // The figures follow from `i` alone, so repeated calls give the same clubs and an operation
    // and its floor work on equal data. The remainders also mix the order: the first figure is 485
    // for club 5 but 322 for club 6 (300 + 222 % 200).
    std::vector<ClubRecord> clubs;
    for (int i = 0; i < count; ++i)
        clubs.push_back(clubWith(std::to_string(i) + ". Borussia Mönchengladbach",
                                 300 + (i * 37) % 200, 100 + (i * 11) % 150, 200 + (i * 13) % 170,
                                 1500 + (i * 53) % 700, 1400 + (i * 29) % 600));
    return clubs;
}

ClubTable sampleTable(int count) {
    return tableOf(sampleClubs(count));
}

// A fresh temporary directory that lasts as long as the object and is removed with everything in
// it. Pass it by reference: a copy would share the path, and its destructor would delete the
// directory under the original.
struct Dir {
    Dir() {
        // An array and not a pointer to the literal, because `mkdtemp` writes the chosen name over
        // the six X.
        char pattern[] = "/tmp/tabuliga-bench-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~Dir() { std::filesystem::remove_all(path); }
    std::string file(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

// The same clubs and title that the save rows put into the globals, so the floor of a save writes
// the matching league.
std::string leagueBytes(int count) {
    return leagueFile("Ewige Tabelle der 1. Bundesliga", sampleClubs(count));
}

// Reads until `read` returns 0 at the end of the file, or -1. A file that cannot be opened leaves
// `out` empty. Callers keep `out` outside their loop, so later reads can reuse its memory and the
// floor is not charged for growing it each time.
void plainRead(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    char buffer[16384];
    out.clear();
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
}

// The durable write of a whole file: the same calls a safe replace needs.
void plainDurableReplace(const std::string& path, const std::string& bytes) {
    // The temporary file lies in the target's own directory, so the rename stays within one file
    // system and replaces the old file in one step. The data is synced before the rename;
    // otherwise the new name could survive a crash without its contents.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, bytes.data(), bytes.size()) < 0)
        std::abort();
    ::fsync(fd);
    ::close(fd);
    std::rename(temp.c_str(), path.c_str());
    // The rename changes the directory and not the file, so the directory needs an `fsync` of its
    // own before the new name is durable.
    const int dir =
        ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(dir);
    ::close(dir);
}

// Writes without syncing. It only prepares input files before a timed loop starts, so durability
// would cost time and gain nothing.
void plainWrite(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, bytes.data(), bytes.size()) < 0)
        std::abort();
    ::close(fd);
}

void BM_LoadLeague(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Dir dir;
    plainWrite(dir.file("liga.dat"), leagueBytes(n));
    // The file is written once before the loop, so only the loading is timed. The result lands in
    // the global `Clubs`, which `DoNotOptimize` marks as used so that the work cannot be dropped.
    for (auto _ : state) {
        if (!LoadLeague(dir.file("liga.dat")))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(Clubs);
    }
}

void BM_LoadLeague_floor(benchmark::State& state) {
    Dir dir;
    plainWrite(dir.file("liga.dat"), leagueBytes(static_cast<int>(state.range(0))));
    std::string bytes;
    for (auto _ : state) {
        plainRead(dir.file("liga.dat"), bytes);
        benchmark::DoNotOptimize(bytes);
    }
}

void BM_SaveLeague(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Dir dir;
    // `SaveLeague` is given only a path; the league it saves comes from these globals. They must
    // be set before the loop, since an earlier row may have left another league in them.
    Clubs = sampleTable(n);
    ClubCount = static_cast<std::int16_t>(n);
    LeagueTitle = "Ewige Tabelle der 1. Bundesliga";
    for (auto _ : state)
        if (!SaveLeague(dir.file("liga.dat")))
            state.SkipWithError("save failed");
}

void BM_SaveLeague_floor(benchmark::State& state) {
    Dir dir;
    // Built before the loop, so that the floor pays for the system calls alone and not for
    // formatting the league.
    const std::string bytes = leagueBytes(static_cast<int>(state.range(0)));
    for (auto _ : state)
        plainDurableReplace(dir.file("liga.dat"), bytes);
}

// The four keys of the ranking, for the standard library's sort.
bool plainOrder(const ClubRecord& a, const ClubRecord& b) {
    // More plus points come first, then fewer minus points, then the better goal difference, then
    // more goals scored. Clubs equal in all four give false both ways round, as `std::sort`
    // demands of its comparison.
    if (a.PlusPoints != b.PlusPoints)
        return a.PlusPoints > b.PlusPoints;
    if (a.MinusPoints != b.MinusPoints)
        return a.MinusPoints < b.MinusPoints;
    // Goals of 60:40 and 50:30 both make a difference of 20, so that pair falls through to the
    // last key and the club with 60 goals stands first.
    const int da = a.GoalsFor - a.GoalsAgainst, db = b.GoalsFor - b.GoalsAgainst;
    if (da != db)
        return da > db;
    return a.GoalsFor > b.GoalsFor;
}

void BM_SortTable(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const ClubTable unsorted = sampleTable(n);
    for (auto _ : state) {
        // Sorting leaves the table in order, so each iteration must start from the unsorted copy;
        // otherwise all but the first would sort a sorted table. The copy is timed, but the floor
        // makes the same one.
        Clubs = unsorted;
        ClubCount = static_cast<std::int16_t>(n);
        SortTable();
        benchmark::DoNotOptimize(Clubs);
    }
}

void BM_SortTable_floor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const ClubTable unsorted = sampleTable(n);
    ClubTable t;
    for (auto _ : state) {
        t = unsorted;
        // Only the first `n` slots hold clubs. Sorting up to `end()` would mix the unused slots of
        // the table into the ranking.
        std::sort(t.begin(), t.begin() + n, plainOrder);
        benchmark::DoNotOptimize(t);
    }
}

void BM_TableTextFile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Dir dir;
    const ClubTable t = sampleTable(n);
    // 18 and 24 clubs use the league layout, 56 the eternal one. The floor and the paired row
    // repeat this choice and must change with it, or they would write a different text from the
    // operation's.
    const LayoutId id = n > 24 ? LayoutId::EternalText : LayoutId::LeagueText;
    for (auto _ : state)
        if (!writeTableTextFile(dir.file("liga.dat"), id, t, n, {"Ewige Tabelle", "20.12.2026"}))
            state.SkipWithError("write failed");
}

void BM_TableTextFile_floor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Dir dir;
    const ClubTable t = sampleTable(n);
    const LayoutId id = n > 24 ? LayoutId::EternalText : LayoutId::LeagueText;
    // Rendering and encoding happen once, outside the loop, which leaves the floor with nothing
    // but the durable write of the finished bytes.
    const std::string bytes =
        *text1252::encode(renderTableText(id, t, n, {"Ewige Tabelle", "20.12.2026"}));
    for (auto _ : state)
        plainDurableReplace(dir.file("liga.txt"), bytes);
}

// The eternal table of `n` clubs plus an 18-club season (half of it new
// where the table has room, all known for a full table).
void writeMergeFiles(const Dir& dir, int n) {
    // Both tables come from `sampleTable`, so the season's 18 clubs carry the names of the first
    // 18 eternal clubs and count as known until renamed. The loop below renames clubs 0, 2, ...
    // 16, nine in all, which is why nine free slots are required.
    const ClubTable eternal = sampleTable(n);
    ClubTable season = sampleTable(18);
    if (n + 9 <= TableSlots)
        for (int i = 0; i < 18; i += 2)
            season[i].Name = "Aufsteiger " + std::to_string(i);
    const int seasonCount = 18;
    if (!WriteLeagueFile(dir.file("ligaewig.dat"), static_cast<std::int16_t>(n), "Ewig", eternal) ||
        !WriteLeagueFile(dir.file("ligaeins.dat"), static_cast<std::int16_t>(seasonCount), "Saison",
                         season))
        std::abort();
}

void BM_MergeSeason(benchmark::State& state) {
    Dir dir;
    // Both files are written once, and every iteration merges the same pair of paths.
    writeMergeFiles(dir, static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!MergeSeason(dir.file("ligaeins.dat"), dir.file("ligaewig.dat")))
            state.SkipWithError("merge failed");
}

void BM_MergeSeason_floor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Dir dir;
    // This floor covers reading the two files and includes no write. The season here keeps its
    // plain sample names, so its size differs slightly from the one with renamed clubs.
    plainWrite(dir.file("ligaewig.dat"), leagueBytes(n));
    plainWrite(dir.file("ligaeins.dat"), leagueBytes(18));
    std::string a, b;
    for (auto _ : state) {
        plainRead(dir.file("ligaeins.dat"), a);
        plainRead(dir.file("ligaewig.dat"), b);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
}

// A league of `results` / (clubs / 2) matchdays with its results file: 18
// clubs and 306 results (one season), 56 clubs and 3,080 (110 matchdays).
void writeLeagueWithResults(const Dir& dir, int results) {
    // The number of results selects the league: 306 gives 18 clubs with 9 pairs a matchday, hence
    // 34 matchdays; 3,080 gives 56 clubs with 28 pairs, hence 110.
    const int clubs = results > 306 ? 56 : 18;
    LeagueData league;
    league.count = static_cast<std::int16_t>(clubs);
    league.title = "Bundesliga";
    for (int i = 0; i < clubs; ++i)
        league.clubs[i].Name = std::to_string(i) + ". Borussia Mönchengladbach";
    ResultsFile file;
    StartPart(file, league, 19940801);
    for (int k = 0; k < results; ++k) {
        // For 18 clubs, result 10 is pair 1 of matchday 2: home (1 + 2) % 18 = 3, away (17 - 1 +
        // 2) % 18 = 0. The pairs count inwards from both ends of the list and the matchday shifts
        // them all, so each club plays exactly once a matchday and never against itself.
        const int matchday = k / (clubs / 2) + 1, pair = k % (clubs / 2);
        const int home = (pair + matchday) % clubs, away = (clubs - 1 - pair + matchday) % clubs;
        const int h = (k * 7) % 5, a = (k * 3) % 4;
        // Each match is entered in the results file and booked on the two clubs with the same
        // goals. The two must stay in step, since the check rows accept only a league file that
        // agrees with its results. The remainder by 28 keeps the date inside August: matchday 34
        // becomes 19940807.
        AddMatch(file, matchday, 19940801 + matchday % 28, league.clubs[home].Name,
                 league.clubs[away].Name, h, a);
        (void)BookResult(league.clubs[home], league.clubs[away], h, a);
    }
    // Leaves both `liga.dat` and `liga.erg` in the directory; the floors and the phase rows read
    // the second by that name.
    if (!SaveLeagueAndResults(dir.file("liga.dat"), file, league.count, league.title, league.clubs))
        std::abort();
}

// Loading a league's results and checking them against the league file.
void BM_CheckResults(benchmark::State& state) {
    Dir dir;
    writeLeagueWithResults(dir, static_cast<int>(state.range(0)));
    ResultsCheck check;
    for (auto _ : state) {
        // A successful call is not enough: the state must also be `Agrees`, so that the row times
        // the full comparison of a matching pair and no other outcome.
        if (!CheckResults(dir.file("liga.dat"), check) || check.state != ResultsState::Agrees)
            state.SkipWithError("check failed");
        benchmark::DoNotOptimize(check);
    }
}

void BM_CheckResults_floor(benchmark::State& state) {
    Dir dir;
    writeLeagueWithResults(dir, static_cast<int>(state.range(0)));
    std::string a, b;
    for (auto _ : state) {
        plainRead(dir.file("liga.dat"), a);
        plainRead(dir.file("liga.erg"), b);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
}

// The phases of CheckResults one by one, to see where its time goes (no
// floor of their own): reading both files as CheckResults reads them,
// parsing the results file from memory, and the replay.
void BM_CheckResultsRead(benchmark::State& state) {
    Dir dir;
    writeLeagueWithResults(dir, static_cast<int>(state.range(0)));
    std::string a, b;
    for (auto _ : state) {
        // Uses the program's own readers with their size limits, unlike the floor with its bare
        // `read` calls. The difference between the two rows is what those readers add.
        if (!ReadDataFile(dir.file("liga.dat"), a, read_limits::LeagueFileBytes) ||
            !file_io::readAll(dir.file("liga.erg"), b, MaxResultsFileBytes))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
}

void BM_CheckResultsParse(benchmark::State& state) {
    Dir dir;
    writeLeagueWithResults(dir, static_cast<int>(state.range(0)));
    std::string bytes;
    // The file is read before the loop, so the iterations parse from memory and no disk access
    // enters this phase.
    plainRead(dir.file("liga.erg"), bytes);
    ResultsFile results;
    for (auto _ : state) {
        if (!ParseResultsFile(bytes, "liga.erg", results))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(results);
    }
}

void BM_CheckResultsReplay(benchmark::State& state) {
    Dir dir;
    writeLeagueWithResults(dir, static_cast<int>(state.range(0)));
    ResultsCheck check;
    // One full check supplies the parsed results and the league; the loop then repeats only the
    // replay. A failure here aborts, because there would be nothing to replay.
    if (!CheckResults(dir.file("liga.dat"), check))
        std::abort();
    for (auto _ : state) {
        // Created anew in each iteration, so the time includes setting up an empty league as well
        // as the replay.
        LeagueData out;
        if (!ReplayResults(check.results, check.league, out))
            state.SkipWithError("replay failed");
        benchmark::DoNotOptimize(out);
    }
}

// Resident memory of this process in kB: now (VmRSS) or at its peak since
// the last resetPeak() (VmHWM).
long residentKilobytes(const char* field) {
    // Looks for the line that begins with `field` and reads the number after it: "VmRSS:   12345
    // kB" gives 12345, as `strtol` skips the blanks and stops at the unit. The result is -1 if the
    // file cannot be opened or has no such line.
    std::FILE* f = std::fopen("/proc/self/status", "r");
    long kb = -1;
    char line[256];
    while (f && std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            kb = std::strtol(line + std::strlen(field), nullptr, 10);
    if (f)
        std::fclose(f);
    return kb;
}

void resetPeak() {
    // On Linux, writing 5 to this file sets the peak (VmHWM) back to the current resident size. If
    // it cannot be opened, the old peak stays.
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// 50 MB of junk where a league file should be: refused for its size, in
// less than a millisecond, and nothing of it stays in memory (nor is the
// peak above what the process held before).
void BM_RefuseLargeLeague(benchmark::State& state) {
    Dir dir;
    const std::string file = dir.file("ligaeins.dat");
    {
        // The inner block frees this megabyte before the memory is first measured; it would
        // otherwise count as held by the process. It is written `state.range(0)` times, so the
        // argument 50 makes a file of 50 MB.
        std::string junk(1 << 20, '\0');
        for (std::size_t i = 0; i < junk.size(); ++i)
            junk[i] = static_cast<char>("0123456789,\"\r\nabcdefgh"[(i * 2654435761u) % 24]);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (long i = 0; i < state.range(0); ++i)
            if (::write(fd, junk.data(), junk.size()) < 0)
                std::abort();
        ::close(fd);
    }
    // A known value to test against: a refused file must leave the loaded league as it was, so the
    // loop also fails if this count has changed.
    ClubCount = 18;
    const long before = residentKilobytes("VmRSS:");
    // The order matters: the peak is first brought down to the present size and only then read.
    // Without the reset, a higher peak from an earlier row would hide what the refusal itself
    // takes.
    resetPeak();
    const long peakBefore = residentKilobytes("VmHWM:");
    for (auto _ : state) {
        const Status s = LoadLeague(file);
        if (s || ClubCount != 18)
            state.SkipWithError("the file was not refused");
        benchmark::DoNotOptimize(s);
    }
    // Growth against the values taken before the loop, in kB. `RatioReporter` looks these counters
    // up by name.
    state.counters["kept_kB"] = static_cast<double>(residentKilobytes("VmRSS:") - before);
    state.counters["peak_kB"] = static_cast<double>(residentKilobytes("VmHWM:") - peakBefore);
}

// The tables from the results against a plain replay of the same results
// (`which` 0).
void viewOnce(const ResultsCheck& check, int which) {
    // Every branch builds its result object anew and passes it to `DoNotOptimize`, so the views
    // and the replay bear the same kind of cost. The crosstable branch also renders the text; the
    // home table and the position chart are only computed.
    if (which == 0) {
        LeagueData out;
        benchmark::DoNotOptimize(ReplayResults(check.results, check.league, out));
        benchmark::DoNotOptimize(out);
    } else if (which == 1) {
        ViewTable view;
        benchmark::DoNotOptimize(ComputeView(check.league, check.results, ViewKind::Home, 0, view));
        benchmark::DoNotOptimize(view);
    } else if (which == 2) {
        Crosstable cross;
        benchmark::DoNotOptimize(ComputeCrosstable(check.league, check.results, cross));
        benchmark::DoNotOptimize(renderCrosstableText(cross, "12.5.1996"));
    } else {
        PositionChart chart;
        benchmark::DoNotOptimize(ComputePositionChart(check.league, check.results, chart));
        benchmark::DoNotOptimize(chart);
    }
}

// The files are read and checked once; the loop works on the results in memory. `which` is passed
// on to `viewOnce`, where 0 is the replay that serves as the floor.
void viewsBench(benchmark::State& state, int which) {
    Dir dir;
    writeLeagueWithResults(dir, static_cast<int>(state.range(0)));
    ResultsCheck check;
    if (!CheckResults(dir.file("liga.dat"), check))
        std::abort();
    for (auto _ : state)
        viewOnce(check, which);
}
void BM_HomeTable(benchmark::State& state) {
    viewsBench(state, 1);
}
void BM_Crosstable(benchmark::State& state) {
    viewsBench(state, 2);
}
void BM_PositionChart(benchmark::State& state) {
    viewsBench(state, 3);
}
void BM_Views_floor(benchmark::State& state) {
    viewsBench(state, 0);
}

// An operation and its floor in turns: each iteration times a block of the
// operation and a block of the floor, the same number of calls each, and
// takes their ratio. The blocks last a few tens of microseconds, so both
// halves of a pair meet the same state of the machine, whose drift moves a
// floor by half from one moment to the next; the order within a pair
// alternates, so neither half always finds the caches as the other left
// them. Counters: `paired`, the median ratio of the pairs, and `q1`, `q3`,
// its quartiles. `op` returns false if it failed.
template <class Op, class Floor> void runPaired(benchmark::State& state, Op op, Floor floor) {
    using Clock = std::chrono::steady_clock;
    // Set by `block` and never cleared, so a failure in any call, even the first warming one, is
    // noticed at the next check inside the loop.
    bool failed = false;
    // Returns the seconds that `calls` calls of `f` take together. Only a callable that returns
    // exactly `bool` can report failure; for any other return type the result is dropped. An
    // operation must therefore convert its status to `bool` itself.
    const auto block = [&](int calls, auto&& f) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i)
            if constexpr (std::is_same_v<decltype(f()), bool>)
                failed |= !f();
            else
                f();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    // Enough calls that the floor's block lasts 20 µs, and a first call of
    // the operation, so that neither starts cold.
    int calls = 1;
    // Doubles the count until the floor's block is long enough to time well: a floor of 3 µs runs
    // 1, 2, 4 and then 8 calls, and stops there at 24 µs. The limit of 65,536 calls ends the
    // search for a floor that takes almost no time.
    while (block(calls, floor) < 20e-6 && calls < (1 << 16))
        calls *= 2;
    block(1, op);
    std::vector<double> ratios;
    bool opFirst = true;
    for (auto _ : state) {
        double opTime, floorTime;
        if (opFirst) {
            opTime = block(calls, op);
            floorTime = block(calls, floor);
        } else {
            floorTime = block(calls, floor);
            opTime = block(calls, op);
        }
        // Tested before the ratio is stored, so a pair with a failed call never enters the median.
        if (failed) {
            state.SkipWithError("operation failed");
            break;
        }
        opFirst = !opFirst;
        ratios.push_back(opTime / floorTime);
    }
    // No pair was completed, so no counters are set. The reporter then finds no paired value and
    // prints a dash.
    if (ratios.empty())
        return;
    std::sort(ratios.begin(), ratios.end());
    // Between the two nearest pairs, so that an even count takes the middle.
    const auto at = [&](double q) {
        // With four ratios the median has x = 1.5 and lies halfway between the second and third;
        // the lower quartile has x = 0.75, three quarters of the way from the first to the second.
        // At the last ratio there is no next one, so it stands in for its own neighbour.
        const double x = q * static_cast<double>(ratios.size() - 1);
        const auto i = static_cast<std::size_t>(x);
        const double next = i + 1 < ratios.size() ? ratios[i + 1] : ratios[i];
        return ratios[i] + (x - static_cast<double>(i)) * (next - ratios[i]);
    };
    state.counters["paired"] = at(0.5);
    state.counters["q1"] = at(0.25);
    state.counters["q3"] = at(0.75);
}

// The same data and steps as the rows of each operation and its floor.
void BM_LoadLeague_paired(benchmark::State& state) {
    Dir dir;
    plainWrite(dir.file("liga.dat"), leagueBytes(static_cast<int>(state.range(0))));
    std::string bytes;
    runPaired(
        state,
        [&] {
            // The cast is needed: `runPaired` notices a failure only if the lambda returns a plain
            // `bool`.
            const bool ok = static_cast<bool>(LoadLeague(dir.file("liga.dat")));
            benchmark::DoNotOptimize(Clubs);
            return ok;
        },
        [&] {
            plainRead(dir.file("liga.dat"), bytes);
            benchmark::DoNotOptimize(bytes);
        });
}

void BM_SaveLeague_paired(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Separate directories, so that the operation and the floor each replace their own `liga.dat`
    // and neither disturbs the other's file.
    Dir dir, floorDir;
    Clubs = sampleTable(n);
    ClubCount = static_cast<std::int16_t>(n);
    LeagueTitle = "Ewige Tabelle der 1. Bundesliga";
    const std::string bytes = leagueBytes(n);
    runPaired(
        state, [&] { return static_cast<bool>(SaveLeague(dir.file("liga.dat"))); },
        [&] { plainDurableReplace(floorDir.file("liga.dat"), bytes); });
}

void BM_SortTable_paired(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const ClubTable unsorted = sampleTable(n);
    ClubTable t;
    runPaired(
        state,
        [&] {
            // Both halves copy the unsorted table before each sort. The copy therefore weighs
            // equally on both sides and pulls the ratio a little towards 1.
            Clubs = unsorted;
            ClubCount = static_cast<std::int16_t>(n);
            SortTable();
            benchmark::DoNotOptimize(Clubs);
            return true;
        },
        [&] {
            t = unsorted;
            std::sort(t.begin(), t.begin() + n, plainOrder);
            benchmark::DoNotOptimize(t);
        });
}

void BM_TableTextFile_paired(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Dir dir, floorDir;
    const ClubTable t = sampleTable(n);
    const LayoutId id = n > 24 ? LayoutId::EternalText : LayoutId::LeagueText;
    const std::string bytes =
        *text1252::encode(renderTableText(id, t, n, {"Ewige Tabelle", "20.12.2026"}));
    runPaired(
        state,
        [&] {
            return static_cast<bool>(writeTableTextFile(dir.file("liga.dat"), id, t, n,
                                                        {"Ewige Tabelle", "20.12.2026"}));
        },
        [&] { plainDurableReplace(floorDir.file("liga.txt"), bytes); });
}

void BM_MergeSeason_paired(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Dir dir, floorDir;
    writeMergeFiles(dir, n);
    // The floor reads files of its own in a second directory, so nothing the merge does in the
    // first can change what the floor measures.
    plainWrite(floorDir.file("ligaewig.dat"), leagueBytes(n));
    plainWrite(floorDir.file("ligaeins.dat"), leagueBytes(18));
    std::string a, b;
    runPaired(
        state,
        [&] {
            return static_cast<bool>(
                MergeSeason(dir.file("ligaeins.dat"), dir.file("ligaewig.dat")));
        },
        [&] {
            plainRead(floorDir.file("ligaeins.dat"), a);
            plainRead(floorDir.file("ligaewig.dat"), b);
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(b);
        });
}

void BM_CheckResults_paired(benchmark::State& state) {
    Dir dir;
    writeLeagueWithResults(dir, static_cast<int>(state.range(0)));
    ResultsCheck check;
    std::string a, b;
    runPaired(
        state,
        [&] {
            // Failing to load and loading without agreement both count as failure, as in the
            // unpaired row.
            const bool ok =
                CheckResults(dir.file("liga.dat"), check) && check.state == ResultsState::Agrees;
            benchmark::DoNotOptimize(check);
            return ok;
        },
        [&] {
            plainRead(dir.file("liga.dat"), a);
            plainRead(dir.file("liga.erg"), b);
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(b);
        });
}

void viewPaired(benchmark::State& state, int which) {
    Dir dir;
    writeLeagueWithResults(dir, static_cast<int>(state.range(0)));
    ResultsCheck check;
    if (!CheckResults(dir.file("liga.dat"), check))
        std::abort();
    // The floor is the replay of the same `check`, so the ratio says how many replays one view
    // costs.
    runPaired(
        state,
        [&] {
            viewOnce(check, which);
            return true;
        },
        [&] { viewOnce(check, 0); });
}
void BM_HomeTable_paired(benchmark::State& state) {
    viewPaired(state, 1);
}
void BM_Crosstable_paired(benchmark::State& state) {
    viewPaired(state, 2);
}
void BM_PositionChart_paired(benchmark::State& state) {
    viewPaired(state, 3);
}

} // namespace

// Starts without an arrow because it is written after one: `BENCHMARK(X)->TABULIGA_SIZES` becomes
// `BENCHMARK(X)->Arg(18)->Arg(24)->Arg(56)`. The row names matter too, since the reporter pairs
// rows by the endings `_floor` and `_paired`.
#define TABULIGA_SIZES Arg(18)->Arg(24)->Arg(56)
BENCHMARK(BM_LoadLeague)->TABULIGA_SIZES;
BENCHMARK(BM_LoadLeague_floor)->TABULIGA_SIZES;
BENCHMARK(BM_SaveLeague)->TABULIGA_SIZES;
BENCHMARK(BM_SaveLeague_floor)->TABULIGA_SIZES;
BENCHMARK(BM_SortTable)->TABULIGA_SIZES;
BENCHMARK(BM_SortTable_floor)->TABULIGA_SIZES;
BENCHMARK(BM_TableTextFile)->TABULIGA_SIZES;
BENCHMARK(BM_TableTextFile_floor)->TABULIGA_SIZES;
BENCHMARK(BM_MergeSeason)->TABULIGA_SIZES;
BENCHMARK(BM_MergeSeason_floor)->TABULIGA_SIZES;
// Here the argument is the number of results and not of clubs; `writeLeagueWithResults` derives
// the clubs from it.
BENCHMARK(BM_CheckResults)->Arg(306)->Arg(3080);
BENCHMARK(BM_CheckResults_floor)->Arg(306)->Arg(3080);
BENCHMARK(BM_CheckResultsRead)->Arg(306)->Arg(3080);
BENCHMARK(BM_CheckResultsParse)->Arg(306)->Arg(3080);
BENCHMARK(BM_CheckResultsReplay)->Arg(306)->Arg(3080);
BENCHMARK(BM_RefuseLargeLeague)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeTable)->Arg(306)->Arg(3080);
BENCHMARK(BM_Crosstable)->Arg(306)->Arg(3080);
BENCHMARK(BM_PositionChart)->Arg(306)->Arg(3080);
BENCHMARK(BM_Views_floor)->Arg(306)->Arg(3080);
BENCHMARK(BM_LoadLeague_paired)->TABULIGA_SIZES;
BENCHMARK(BM_SaveLeague_paired)->TABULIGA_SIZES;
BENCHMARK(BM_SortTable_paired)->TABULIGA_SIZES;
BENCHMARK(BM_TableTextFile_paired)->TABULIGA_SIZES;
BENCHMARK(BM_MergeSeason_paired)->TABULIGA_SIZES;
BENCHMARK(BM_CheckResults_paired)->Arg(306)->Arg(3080);
BENCHMARK(BM_HomeTable_paired)->Arg(306)->Arg(3080);
BENCHMARK(BM_Crosstable_paired)->Arg(306)->Arg(3080);
BENCHMARK(BM_PositionChart_paired)->Arg(306)->Arg(3080);

// Prints the usual table, then one line per operation and size with its
// ratio of medians and its paired ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: the table is meant to be kept in files.
    RatioReporter() : ConsoleReporter(::isatty(1) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Takes single runs and, of the aggregates, only the median; mean and deviation would
        // otherwise appear as rows of their own. Rows that share a key overwrite each other, so
        // the last one reported stays.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate ? r.aggregate_name == "median" : true) {
                const std::string name = r.benchmark_name();
                const auto paired = name.find("_paired");
                if (paired == std::string::npos) {
                    m_times[name] = r.GetAdjustedRealTime() * timeUnitFactor(r);
                    continue;
                }
                // Keyed by the operation's row: "BM_CheckResults/3080".
                std::string op = name.substr(0, paired) + name.substr(paired + 7);
                // A median row also carries "_median" at its end. Removing it gives both kinds of
                // paired row the same key, the one `printRatios` looks up.
                if (const auto m = op.find("_median"); m != std::string::npos)
                    op.erase(m);
                // A paired row that failed before its counters were set leaves no entry, rather
                // than one of zeros.
                if (r.counters.count("paired"))
                    m_paired[op] = {counter(r, "paired"), counter(r, "q1"), counter(r, "q3")};
            }
        for (const Run& r : runs)
            if (r.benchmark_name().rfind("BM_RefuseLargeLeague", 0) == 0 &&
                (r.run_type != Run::RT_Aggregate || r.aggregate_name == "median")) {
                // The time is that of the last matching row, but the memory is the largest seen,
                // so one repetition that held on to memory is not hidden by the others.
                m_refusal = r.GetAdjustedRealTime() * timeUnitFactor(r);
                m_kept = std::max(m_kept, counter(r, "kept_kB"));
                m_peak = std::max(m_peak, counter(r, "peak_kB"));
            }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        printRatios();
    }
    void printRatios() {
        std::printf(
            "\nratio: median time over the floor's median time, each taken at other moments."
            "\npaired: the operation and its floor in turns, the median of the pairs' ratios"
            " and\nits quartiles; the same quantity with the machine's drift taken out, so the"
            " target\ngoes by it.\n");
        std::printf("\n%-28s %12s %12s %8s %8s %13s %8s\n", "operation", "time", "floor", "ratio",
                    "paired", "q1-q3", "target");
        // Floors are skipped as rows of their own and looked up by name for their operation. Rows
        // without a floor, such as the phases of the check and the refusal, drop out at the failed
        // lookup.
        for (const auto& [name, time] : m_times) {
            std::string base = name;
            const auto slashMedian = base.find("_median");
            if (slashMedian != std::string::npos)
                base.erase(slashMedian);
            const auto floorPos = base.find("_floor");
            if (floorPos != std::string::npos)
                continue;
            const auto slash = base.find('/');
            // "BM_HomeTable/306_median" leads to "BM_Views_floor/306_median": the shared floor's
            // name, the ending, the size, and the median mark if the row had one. Each benchmark
            // must be registered with an argument, since `substr` throws when there is no slash.
            const std::string floorName = floorOf(base.substr(0, slash)) + "_floor" +
                                          base.substr(slash) +
                                          (name.size() != base.size() ? "_median" : "");
            const auto f = m_times.find(floorName);
            if (f == m_times.end())
                continue;
            const double ratio = time / f->second;
            const auto p = m_paired.find(base);
            char paired[32] = "-", spread[32] = "-";
            if (p != m_paired.end()) {
                std::snprintf(paired, sizeof paired, "%.2f", p->second.median);
                std::snprintf(spread, sizeof spread, "%.2f-%.2f", p->second.q1, p->second.q3);
            }
            // The paired median decides whether the target is met. The ratio of the separate rows
            // stands in only when no paired row was run, for instance under a filter.
            const double judged = p != m_paired.end() ? p->second.median : ratio;
            // The offset 3 skips the "BM_" prefix, and dividing by 1000 turns the stored
            // nanoseconds into microseconds.
            std::printf("%-28s %10.1f us %10.1f us %8.2f %8s %13s %8s\n", base.c_str() + 3,
                        time / 1000.0, f->second / 1000.0, ratio, paired, spread,
                        judged <= 3.0 ? "<= 3" : "MISSED");
        }
        // Still at its initial -1 if the refusal row was not run, and then the line is left out.
        if (m_refusal >= 0) {
            // A few pages either way are the benchmark library's own.
            const bool met = m_refusal < 1e6 && m_kept <= 64 && m_peak <= 64;
            std::printf("\n%-28s %10.1f us, memory kept %.0f kB, peak above before %.0f kB "
                        "(target < 1 ms, under 64 kB): %s\n",
                        "RefuseLargeLeague/50 MB", m_refusal / 1000.0, m_kept, m_peak,
                        met ? "met" : "MISSED");
        }
    }

private:
    // The views share one floor, the plain replay of their results.
    static std::string floorOf(const std::string& op) {
        // A new view measured against the replay must be added here; otherwise its floor is sought
        // under its own name and its row is silently missing from the table.
        for (const char* view : {"BM_HomeTable", "BM_Crosstable", "BM_PositionChart"})
            if (op == view)
                return "BM_Views";
        return op;
    }
    // Times in nanoseconds whatever unit a benchmark reports in.
    static double timeUnitFactor(const Run& r) {
        // The refusal row reports in microseconds, so its time is multiplied by 1,000 here.
        // Without a common unit, its limit of 1e6 ns and the ratios would compare unlike numbers.
        switch (r.time_unit) {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        default:
            return 1;
        }
    }
    // A missing counter counts as 0, so for the memory figures it leaves the maximum as it was.
    static double counter(const Run& r, const char* name) {
        const auto c = r.counters.find(name);
        return c == r.counters.end() ? 0 : c->second.value;
    }
    struct Paired {
        double median, q1, q3;
    };
    // `m_times` keeps the "_median" ending in its keys while `m_paired` drops it, so a lookup in
    // the second needs the shortened name. Both are sorted maps, which puts the printed rows in
    // alphabetical order.
    std::map<std::string, double> m_times;
    std::map<std::string, Paired> m_paired;
    double m_refusal = -1, m_kept = 0, m_peak = 0;
};

int main(int argc, char** argv) {
    // Takes the library's own options, such as a filter or repetitions, out of the arguments, so
    // it must come before the benchmarks are run.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
