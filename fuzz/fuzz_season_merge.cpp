// Any bytes as the first division and the eternal table of a season end (the
// two files split at the first form feed): the merge either refuses with a
// message and changes nothing, or gives a table of at most 56 clubs that holds
// every club of the eternal table first.
#include "core/league_store.h"
#include "core/season_merge.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A scratch directory for the two files, removed when the fuzzer ends.
struct ScratchDir {
    std::string path;
    ScratchDir() {
        char pattern[] = "/tmp/tabuliga-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made)
            std::abort();
        path = made;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::string& workDir() {
    static const ScratchDir dir;
    return dir.path;
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = bytes.find('\f');
    const std::string season = workDir() + "/ligaeins.dat";
    const std::string eternal = workDir() + "/ligaewig.dat";
    writeFile(season, bytes.substr(0, cut));
    writeFile(eternal, cut == std::string_view::npos ? std::string_view() : bytes.substr(cut + 1));

    ResetStore();
    Clubs[0].Name = "vorher";
    const Status s = MergeSeason(season, eternal);
    if (!s) {
        if (s.message.empty() || ClubCount != 0 || EternalCount != 0 || Clubs[0].Name != "vorher")
            std::abort();
        return 0;
    }
    LeagueData before;
    if (!ReadLeagueFile(eternal, before))
        std::abort();
    if (ClubCount < EternalCount || ClubCount > TableSlots || EternalCount != before.count)
        std::abort();
    for (int i = 0; i < before.count; ++i)
        if (Clubs[i].Name != before.clubs[i].Name)
            std::abort();
    return 0;
}
