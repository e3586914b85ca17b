// Windows-1252 <-> UTF-8. Inside the program every string is UTF-8; the files
// hold Windows-1252, and this is the one place where the two meet.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text1252 {

// Every byte has a meaning (the five unassigned ones map to the C1 controls of
// the same value), so decoding never fails and encoding the result gives the
// bytes back.
std::string decode(std::string_view bytes);

// Empty optional when a character has no Windows-1252 form; `bad` then holds it.
std::optional<std::string> encode(std::string_view utf8, std::string* bad = nullptr);

// True for bytes that another editor saved as UTF-8: a byte order mark at
// the start, or valid UTF-8 with at least one character beyond ASCII. A
// Windows-1252 text with umlauts is next to never valid UTF-8 ("ü" is a lone
// 0xFC there).
bool looksLikeUtf8(std::string_view bytes);

// "U+200F": the code of the first character of a UTF-8 string.
std::string codeOf(std::string_view utf8);

// Number of characters (code points) of a UTF-8 string.
std::size_t length(std::string_view utf8);

} // namespace text1252
