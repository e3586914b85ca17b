// Any bytes as a text file of the text views and the text printout.
#include "core/text1252.h"
#include "core/text_lines.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text =
        text1252::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string> lines = SplitTextLines(text);
    std::size_t total = 0;
    for (const std::string& line : lines) {
        if (line.find_first_of("\r\n") != std::string::npos)
            std::abort();
        total += line.size();
    }
    if (total > text.size() ||
        (text.empty() != lines.empty() && text.find_first_not_of("\r\n") != std::string::npos))
        std::abort();
    return 0;
}
