// Any bytes as referenz.dat or lignamen.dat.
#include "core/name_list.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::int16_t count = 0;
    std::vector<std::string> names;
    const Status s = ParseNameList(std::string_view(reinterpret_cast<const char*>(data), size),
                                   "namen.dat", count, names);
    if (s.ok() && static_cast<int>(names.size()) != count)
        std::abort();
    // A refusal needs a message and may leave names behind, but no more than the count; a negative
    // count is taken as 0, as the cast alone would make it a huge limit.
    if (!s.ok() &&
        (s.message.empty() || names.size() > static_cast<std::size_t>(count < 0 ? 0 : count)))
        std::abort();
    return 0;
}
