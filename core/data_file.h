// Reading the program's own data files (league files, the name lists), which
// are Windows-1252. A file saved as UTF-8 by another editor is not read as
// if it were: its umlauts would come out garbled ("Bayern MÃ¼nchen") and a
// season end would add the garbled clubs to the eternal table as new ones.
#pragma once

#include "core/status.h"

#include <string>
#include <string_view>

// Asked when a data file is UTF-8 and can be converted; true converts it.
// The screens set it to a question box; unset, such a file is refused.
inline bool (*AskToConvertUtf8)(const std::string& question) = nullptr;

// The whole file as Windows-1252 bytes (refused above `maxBytes`). A UTF-8 file is offered for
// conversion: converted (through the safe replace) it is read on; declined,
// the result is a failure that has been answered already (`answered`).
Status ReadDataFile(const std::string& file, std::string& bytes, std::size_t maxBytes);

// The refusal of UTF-8 content for the parsers (which see bytes only), or
// success for anything else.
Status RefuseUtf8(std::string_view bytes, const std::string& file);
