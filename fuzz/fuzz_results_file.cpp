// Any bytes as a results file: refused with a message or read, never a crash;
// what is read writes back to a file that reads the same, and replays against
// a league of the clubs it names.
#include "core/results_file.h"

#include <cstdint>
#include <cstdlib>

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
    if (ReplayResults(results, league, table) && table.count != league.count)
        std::abort();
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
            a.homeGoals != b.homeGoals || a.awayGoals != b.awayGoals || !(a.before == b.before) ||
            !(a.after == b.after) || a.plusTaken != b.plusTaken || a.minusAdded != b.minusAdded)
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
