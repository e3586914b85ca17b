// The texts that are only shown or printed are read whole line by whole line.
#pragma once

#include "core/status.h"

#include <string>
#include <string_view>
#include <vector>

// Lines end at CR LF, and also at a lone CR or LF (files edited elsewhere);
// a last line without its end is still a line, an empty text has none.
std::vector<std::string> SplitTextLines(std::string_view text);

// Reads a Windows-1252 text file into UTF-8 lines.
Status ReadTextFileLines(const std::string& file, std::vector<std::string>& lines);
