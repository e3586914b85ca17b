/*
 * Reads a text file whole, decodes it to UTF-8 and only then cuts it into lines; if reading fails,
 * the caller's lines stay as they were.
 */
#include "core/text_lines.h"

#include "core/file_io.h"
#include "core/read_limits.h"
#include "core/text1252.h"

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // CR LF is skipped as one end, so "a\r\n\r\nb" gives "a", an empty line and "b".
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

Status ReadTextFileLines(const std::string& file, std::vector<std::string>& lines) {
    std::string bytes;
    if (Status s = file_io::readAll(file, bytes, read_limits::TextFileBytes); !s)
        return s;
    lines = SplitTextLines(text1252::decode(bytes));
    return Status::success();
}
