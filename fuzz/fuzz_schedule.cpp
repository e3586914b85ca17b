// Any bytes as a schedule file (ligaeins.spl): refused with a message, or
// read into a schedule that writes back and reads again to the same.
#include "core/schedule.h"

#include <cstdint>
#include <cstdlib>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Schedule s;
    const Status read =
        ParseScheduleFile(std::string_view(reinterpret_cast<const char*>(data), size), "x.spl", s);
    if (!read.ok()) {
        if (read.message.empty() || !s.clubs.empty())
            std::abort();
        return 0;
    }
    const int n = static_cast<int>(s.clubs.size());
    if (n < MinScheduleClubs || n > MaxScheduleClubs || s.days.empty())
        std::abort();
    std::set<std::pair<int, int>> seen;
    for (const ScheduleDay& day : s.days)
        for (const Pairing& p : day.pairings)
            if (p.home < 0 || p.home >= n || p.away < 0 || p.away >= n || p.home == p.away ||
                !seen.insert({p.home, p.away}).second)
                std::abort();
    std::string bytes;
    if (!FormatScheduleFile("x.spl", s, bytes).ok())
        std::abort();
    Schedule again;
    if (!ParseScheduleFile(bytes, "x.spl", again).ok() || !(again == s))
        std::abort();
    std::string twice;
    if (!FormatScheduleFile("x.spl", again, twice).ok() || twice != bytes)
        std::abort();
    return 0;
}
