// Any bytes as a CSV file of results to import: parsed, the names matched to
// a small league and the booking planned, without a crash and within bounds.
#include "core/results_csv.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    results_csv::File file;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!results_csv::Parse(bytes, "fuzz.csv", file))
        return 0;
    for (const results_csv::Row& r : file.rows) {
        if (r.home.empty() || r.away.empty() || r.home.size() > results_csv::MaxFieldBytes ||
            r.homeGoals < 0 || r.homeGoals > results_csv::MaxGoals || r.awayGoals < 0 ||
            r.awayGoals > results_csv::MaxGoals || r.line < 1 ||
            static_cast<std::size_t>(r.line) > size + 1)
            std::abort();
    }
    const std::vector<std::string> clubs = {"1. FC Köln", "Borussia Mönchengladbach", "A", "B"};
    const results_csv::NameMatch m = results_csv::MatchNames(file.rows, clubs);
    if (m.homeSlot.size() != file.rows.size() || m.awaySlot.size() != file.rows.size())
        std::abort();
    if (!file.hasMatchday)
        results_csv::NumberMatchdays(file.rows, m, 1);
    results_csv::Plan plan;
    if (results_csv::PlanBooking(file.rows, m, {{1, 2, 3, 1, 0}}, "fuzz.csv", plan)) {
        if (plan.book.size() + static_cast<std::size_t>(plan.skipped) > file.rows.size())
            std::abort();
    }
    return 0;
}
