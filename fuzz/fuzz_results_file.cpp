// Any bytes as a results file: refused with a message or read, never a crash;
// what is read writes back to a file that reads the same, and replays against
// a league of the clubs it names, and the check of the file beside that
// league's file finds what the replay finds.
#include "core/file_io.h"
#include "core/results_file.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A folder of this process for the league and results files of the check,
// removed when the process ends.
const std::string& workFolder() {
    static const struct Folder {
        Folder() {
            char pattern[] = "/tmp/fuzz-results-XXXXXX";
            const char* made = ::mkdtemp(pattern);
            if (!made)
                std::abort();
            path = made;
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::string path;
    } folder;
    return folder.path;
}

// The check reads and replays in one pass: it must find what reading and
// replaying find, the same table or the same refusal.
void checkAsReplayed(std::string_view bytes, const LeagueData& league, const Status& replay,
                     const LeagueData& table) {
    const std::string leagueFile = workFolder() + "/fuzz.dat";
    if (!WriteLeagueFile(leagueFile, league.count, league.title, league.clubs) ||
        !file_io::replaceAtomically(ResultsFileName(leagueFile), std::string(bytes)))
        return;
    LeagueData written;
    if (!ReadLeagueFile(leagueFile, written) || !(written.clubs == league.clubs))
        return; // names the league file keeps otherwise
    ResultsCheck check;
    if (!CheckResults(leagueFile, check))
        std::abort();
    if (!replay) {
        if (check.state != ResultsState::HandEdit || check.difference != replay.message)
            std::abort();
        return;
    }
    if (check.replayed.count != table.count || !(check.replayed.clubs == table.clubs))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ResultsFile results;
    const Status s = ParseResultsFile(bytes, "fuzz.erg", results);
    if (!s) {
        if (s.message.empty() || s.message.size() > 400 || !results.records.empty())
            std::abort();
        return 0;
    }

    // A league of the first names it mentions: the replay either agrees on
    // the count or names what it could not place.
    LeagueData league;
    for (const std::string& name : results.names) {
        if (league.count == TableSlots)
            break;
        league.clubs[static_cast<std::size_t>(league.count++)].Name = name;
    }
    LeagueData table;
    const Status replay = ReplayResults(results, league, table);
    if (replay && table.count != league.count)
        std::abort();
    checkAsReplayed(bytes, league, replay, table);
    (void)LastMatchday(results);

    std::string written;
    if (!FormatResultsFile("fuzz.erg", results, written))
        return 0; // e.g. a quote read from a bare item: refused on writing, never written
    ResultsFile again;
    if (!ParseResultsFile(written, "fuzz.erg", again) ||
        again.records.size() != results.records.size() || again.save != results.save)
        std::abort();
    for (std::size_t i = 0; i < results.records.size(); ++i) {
        const ResultsRecord &a = results.records[i], &b = again.records[i];
        if (a.kind != b.kind || a.date != b.date || a.matchday != b.matchday ||
            a.homeGoals != b.homeGoals || a.awayGoals != b.awayGoals ||
            !(ChangeOf(results, a) == ChangeOf(again, b)) || a.plusTaken != b.plusTaken ||
            a.minusAdded != b.minusAdded)
            std::abort();
        if (a.home >= 0 && results.names[static_cast<std::size_t>(a.home)] !=
                               again.names[static_cast<std::size_t>(b.home)])
            std::abort();
        if (a.kind == RecordKind::Match && results.names[static_cast<std::size_t>(a.away)] !=
                                               again.names[static_cast<std::size_t>(b.away)])
            std::abort();
    }
    std::string third;
    if (!FormatResultsFile("fuzz.erg", again, third) || third != written)
        std::abort();
    return 0;
}
