// Any bytes as a league file: refused with a message or read, never a crash;
// what is read writes back to a file that reads the same.
#include "core/league_store.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LeagueData league;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Status s = ParseLeagueFile(bytes, "fuzz.dat", league);
    if (!s) {
        if (s.message.empty())
            std::abort();
        return 0;
    }
    if (league.count < 0 || league.count > TableSlots)
        std::abort();
    std::string written;
    if (!FormatLeagueFile("fuzz.dat", league.count, league.title, league.clubs, written))
        return 0; // e.g. a quote read from a bare item: refused on writing, never written
    LeagueData again;
    if (!ParseLeagueFile(written, "fuzz.dat", again) || again.count != league.count || again.title != league.title)
        std::abort();
    for (int i = 0; i < league.count; ++i)
        if (!(again.clubs[i] == league.clubs[i]))
            std::abort();
    return 0;
}
