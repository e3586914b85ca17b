// Windows-1252 <-> UTF-8 conversion without any toolkit.
#include "core/text1252.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace text1252 {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of the page is Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Reads one code point; a malformed sequence gives U+FFFD and moves one byte on.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return cp;
}

} // namespace

std::string decode(std::string_view bytes) {
    // Decoded piece by piece through a buffer on the stack with room for the
    // longest result of a piece (three bytes for each of 0x80..0x9F): nothing
    // is kept between calls, and the result is the only allocation.
    constexpr std::size_t Piece = 1024;
    char buffer[Piece * 3 + 8];
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16 + 16);
    const char* in = bytes.data();
    const char* const end = in + bytes.size();
    while (in != end) {
        const char* const pieceEnd =
            end - in > static_cast<std::ptrdiff_t>(Piece) ? in + Piece : end;
        char* o = buffer;
        while (in != pieceEnd) {
            // A league file is mostly ASCII between its umlauts: eight bytes
            // are copied at once, and of those only the ones before the first
            // byte above 0x7F count.
            if (pieceEnd - in >= 8) {
                std::uint64_t word;
                std::memcpy(&word, in, 8);
                std::memcpy(o, &word, 8);
                const std::uint64_t high = word & 0x8080808080808080u;
                const int ascii = high ? std::countr_zero(high) / 8 : 8;
                in += ascii;
                o += ascii;
                if (ascii == 8)
                    continue;
            }
            const auto b = static_cast<unsigned char>(*in++);
            if (b < 0x80) {
                *o++ = static_cast<char>(b);
                continue;
            }
            const char32_t cp = b < 0xA0 ? kHigh[b - 0x80] : b;
            if (cp < 0x800) {
                *o++ = static_cast<char>(0xC0 | (cp >> 6));
                *o++ = static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                *o++ = static_cast<char>(0xE0 | (cp >> 12));
                *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                *o++ = static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
        out.append(buffer, static_cast<std::size_t>(o - buffer));
    }
    return out;
}

std::optional<std::string> encode(std::string_view utf8, std::string* bad) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t start = i;
        const char32_t cp = nextCodePoint(utf8, i);
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        bool found = false;
        for (std::size_t k = 0; k < kHigh.size(); ++k) {
            if (kHigh[k] == cp) {
                out += static_cast<char>(0x80 + k);
                found = true;
                break;
            }
        }
        if (!found) {
            if (bad)
                *bad = std::string(utf8.substr(start, i - start));
            return std::nullopt;
        }
    }
    return out;
}

bool looksLikeUtf8(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return true;
    bool beyondAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        beyondAscii = true;
        int extra;
        char32_t cp, least;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            extra = 1, cp = b0 & 0x1F, least = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, cp = b0 & 0x0F, least = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            extra = 3, cp = b0 & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= bytes.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and beyond U+10FFFF are no UTF-8.
        if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += extra + 1;
    }
    return beyondAscii;
}

std::string codeOf(std::string_view utf8) {
    if (utf8.empty())
        return {};
    std::size_t i = 0;
    const char32_t cp = nextCodePoint(utf8, i);
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

std::size_t length(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace text1252
