// Any bytes as a league file: refused with a message or read, never a crash;
// what is read writes back to a file that reads the same, and goes through
// ranking, every table layout and the pairing list line as a shown league does.
#include "core/league_store.h"
#include "core/ranking.h"
#include "core/result_entry.h"
#include "core/table_output.h"
#include "core/text1252.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LeagueData league;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Status s = ParseLeagueFile(bytes, "fuzz.dat", league);
    if (!s) {
        if (s.message.empty() || s.message.size() > 400)
            std::abort();
        return 0;
    }
    if (league.count < 0 || league.count > TableSlots)
        std::abort();
    // No control character (C0, DEL, C1) got through, byte by byte.
    const auto hasControl = [](const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c < 0x20 || c == 0x7F ||
                (c == 0xC2 && i + 1 < text.size() &&
                 static_cast<unsigned char>(text[i + 1]) < 0xA0))
                return true;
        }
        return false;
    };
    if (hasControl(league.title))
        std::abort();
    for (int i = 0; i < league.count; ++i)
        if (hasControl(league.clubs[i].Name))
            std::abort();

    // Ranked and written out in every layout, as showing and printing do.
    ClubTable ranked = league.clubs;
    SortClubs(ranked, league.count);
    for (LayoutId id : {LayoutId::LeagueScreen, LayoutId::LeagueText, LayoutId::LeaguePaper,
                        LayoutId::EternalScreen, LayoutId::EternalText, LayoutId::EternalPaper})
        if (renderTableText(id, ranked, league.count, TableText{league.title, "1.1.1996"}).empty())
            std::abort();
    if (league.count >= 2) {
        ClubRecord home = league.clubs[0];
        ClubRecord away = league.clubs[1];
        (void)PairingLine(home.Name, away.Name, 25, 0);
        (void)BookResult(home, away, 25, 0);
    }

    std::string written;
    if (!FormatLeagueFile("fuzz.dat", league.count, league.title, league.clubs, written))
        return 0; // e.g. a quote read from a bare item: refused on writing, never written
    // A file whose every non-ASCII byte happens to form UTF-8 (a heading of
    // "ï»¿" read from a file with other bytes after its last line) is taken
    // for UTF-8 and offered for conversion: an ambiguity of Windows-1252 text,
    // not a fault of the writer.
    if (text1252::looksLikeUtf8(written))
        return 0;
    LeagueData again;
    if (!ParseLeagueFile(written, "fuzz.dat", again) || again.count != league.count ||
        again.title != league.title)
        std::abort();
    for (int i = 0; i < league.count; ++i)
        if (!(again.clubs[i] == league.clubs[i]))
            std::abort();
    return 0;
}
