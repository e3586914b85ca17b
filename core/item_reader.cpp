// Item reader of the league file format.
#include "core/item_reader.h"

#include "core/file_io.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The number of digits at `p`, of which eight bytes can be read, when it is
// one to five, with their value; 0 otherwise. The digits are the bytes
// before the first byte that is not one, added up in three steps.
inline int leadingDigits(const char* p, unsigned& value) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    const std::uint64_t t = word ^ 0x3030303030303030u;
    const std::uint64_t other = ((t + 0x7676767676767676u) | t) & 0x8080808080808080u;
    const int n = other ? std::countr_zero(other) / 8 : 8;
    if (n < 1 || n > 5)
        return 0;
    std::uint64_t v = t << (64 - 8 * n);
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFu;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFu;
    v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFu;
    value = static_cast<unsigned>(v);
    return n;
}

// An item as quoted in a message: a line of a megabyte would make a message
// box nobody can read, so only its start is shown.
std::string shortened(std::string_view item) {
    constexpr std::size_t MaxShown = 40;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < item.size(); ++i) {
        if ((static_cast<unsigned char>(item[i]) & 0xC0) == 0x80)
            continue; // inside a UTF-8 sequence
        if (chars++ == MaxShown)
            return std::string(item.substr(0, i)) + "…";
    }
    return std::string(item);
}

// The first control character of an item (C0, DEL, C1), or npos. A line
// end or tab inside a name would split the lines of the pairing list and the
// text files and shift the columns of the tables; typed names are refused
// for the same characters.
std::size_t firstControl(std::string_view item) {
    // Eight bytes at a time up to the first word with a byte below the
    // blank, a DEL or a 0xC2 (the lead byte of C1 and of U+00A0..U+00BF);
    // from there byte by byte.
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    const auto hasZero = [](std::uint64_t v) { return ((v - ones) & ~v & highs) != 0; };
    std::size_t from = 0;
    for (; from + 8 <= item.size(); from += 8) {
        std::uint64_t w;
        std::memcpy(&w, item.data() + from, 8);
        if (((w - ones * 0x20) & ~w & highs) != 0 || hasZero(w ^ (ones * 0x7F)) ||
            hasZero(w ^ (ones * 0xC2)))
            break;
    }
    for (std::size_t i = from; i < item.size(); ++i) {
        const auto c = static_cast<unsigned char>(item[i]);
        if (c < 0x20 || c == 0x7F ||
            (c == 0xC2 && i + 1 < item.size() && static_cast<unsigned char>(item[i + 1]) < 0xA0))
            return i;
    }
    return std::string_view::npos;
}

// "U+000D (Wagenrücklauf)" for the control character at the start of `at`.
std::string controlName(std::string_view at) {
    const auto c = static_cast<unsigned char>(at[0]);
    const unsigned code =
        c == 0xC2 && at.size() > 1 ? static_cast<unsigned char>(at[1]) : static_cast<unsigned>(c);
    char hex[8];
    std::snprintf(hex, sizeof hex, "U+%04X", code);
    std::string name = hex;
    switch (code) {
    case 0x00:
        return name + " (Nullzeichen)";
    case 0x09:
        return name + " (Tabulator)";
    case 0x0A:
        return name + " (Zeilenvorschub)";
    case 0x0D:
        return name + " (Wagenrücklauf)";
    default:
        return name;
    }
}

} // namespace

ItemReader::ItemReader(std::string_view text, std::string fileName)
    : m_text(text), m_fileName(std::move(fileName)) {}

void ItemReader::skipBlanks() {
    while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
        ++m_pos;
}

void ItemReader::skipBlanksAndLineEnds() {
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        // Blanks and line ends are all at or below the blank: one test for
        // the usual case, an item right here.
        if (static_cast<unsigned char>(c) > ' ')
            break;
        if (c == ' ' || c == '\t') {
            ++m_pos;
        } else if (c == '\n') {
            ++m_pos;
            ++m_line;
        } else if (c == '\r') {
            ++m_pos;
            if (m_pos < m_text.size() && m_text[m_pos] == '\n')
                ++m_pos;
            ++m_line;
        } else {
            break;
        }
    }
}

bool ItemReader::atDelimiter() const {
    if (m_pos >= m_text.size())
        return true;
    const char c = m_text[m_pos];
    return c == ',' || c == '\r' || c == '\n';
}

void ItemReader::consumeDelimiter() {
    if (m_pos >= m_text.size())
        return;
    const char c = m_text[m_pos];
    if (c == ',') {
        ++m_pos;
    } else if (c == '\r') {
        ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '\n')
            ++m_pos;
        ++m_line;
    } else if (c == '\n') {
        ++m_pos;
        ++m_line;
    }
}

Status ItemReader::fail(const std::string& what) const {
    return Status::failure("Die Datei " + file_io::quotedName(m_fileName) +
                           " ist fehlerhaft (Zeile " + std::to_string(m_itemLine) + "): " + what);
}

bool ItemReader::atEnd() {
    skipBlanksAndLineEnds();
    return m_pos >= m_text.size();
}

Status ItemReader::expectEnd(const std::string& what) {
    skipBlanksAndLineEnds();
    if (m_pos >= m_text.size() || m_text[m_pos] == '\x1A')
        return Status::success();
    m_itemLine = m_line;
    return fail(what);
}

Status ItemReader::readString(std::string& out) {
    skipBlanksAndLineEnds();
    m_itemLine = m_line;
    if (m_pos >= m_text.size())
        return fail("Die Datei endet vorzeitig.");
    if (m_text[m_pos] == '"') {
        const std::size_t close = m_text.find('"', m_pos + 1);
        if (close == std::string_view::npos)
            return fail("Ein Anführungszeichen wird nicht geschlossen.");
        const std::string_view item = m_text.substr(m_pos + 1, close - m_pos - 1);
        out.assign(item);
        // A quoted item may run over line ends; they still count as lines.
        bool acrossLines = false;
        for (std::size_t nl = item.find('\n'); nl != std::string_view::npos;
             nl = item.find('\n', nl + 1)) {
            ++m_line;
            acrossLines = true;
        }
        m_pos = close + 1;
        skipBlanks();
        if (!atDelimiter())
            // Text right behind the quote that ends the item: most likely the
            // item's own closing quote is missing and this is the next item's.
            return fail(acrossLines
                            ? "Ein Anführungszeichen wird in dieser Zeile nicht geschlossen."
                            : "Nach dem schließenden Anführungszeichen folgt weiterer Text.");
        consumeDelimiter();
        return checkControls(item);
    }
    const std::size_t start = m_pos;
    while (!atDelimiter())
        ++m_pos;
    std::string_view item = m_text.substr(start, m_pos - start);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t'))
        item.remove_suffix(1);
    out.assign(item);
    consumeDelimiter();
    return checkControls(item);
}

Status ItemReader::checkControls(std::string_view item) {
    const std::size_t at = firstControl(item);
    if (at == std::string_view::npos)
        return Status::success();
    // The line of the character itself: a quoted item may run over lines.
    const std::string_view before = item.substr(0, at);
    int line = m_itemLine;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] == '\n' ||
            (before[i] == '\r' && (i + 1 == before.size() || before[i + 1] != '\n')))
            ++line;
    m_itemLine = line;
    return fail("Ein Name oder eine Überschrift enthält das Steuerzeichen " +
                controlName(item.substr(at)) + "; Steuerzeichen sind darin nicht erlaubt.");
}

// A number of at most five digits, with or without a sign, followed
// directly by its delimiter: read without building anything. False leaves the
// item for the careful path (only the blanks and line ends before it are
// skipped).
inline bool ItemReader::readPlainNumber(std::int16_t& out) {
    if (m_pos >= m_text.size() || static_cast<unsigned char>(m_text[m_pos]) <= ' ')
        skipBlanksAndLineEnds();
    m_itemLine = m_line;
    const char* const begin = m_text.data();
    const char* const end = begin + m_text.size();
    const char* p = begin + m_pos;
    if (p == end)
        return false;
    const bool negative = *p == '-';
    if (negative || *p == '+')
        ++p;
    const char* const digits = p;
    unsigned value = 0;
    if (end - p >= 8) {
        const int n = leadingDigits(p, value);
        if (n == 0)
            return false;
        p += n;
    } else {
        const char* const stop = end - p > 5 ? p + 5 : end;
        for (unsigned d; p < stop && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10; ++p)
            value = value * 10 + d;
        if (p == digits)
            return false;
    }
    if (p != end && *p != ',' && *p != '\r' && *p != '\n')
        return false;
    if (value > (negative ? 32768u : 32767u))
        return false;
    m_pos = static_cast<std::size_t>(p - begin);
    consumeDelimiter();
    out = static_cast<std::int16_t>(negative ? -static_cast<int>(value) : static_cast<int>(value));
    return true;
}

Status ItemReader::readNumber(std::int16_t& out) {
    if (readPlainNumber(out))
        return Status::success();
    if (m_pos >= m_text.size())
        return fail("Die Datei endet vorzeitig.");
    return readOtherNumber(out);
}

Status ItemReader::readNumbers(std::int16_t* const* fields, int count) {
    // The usual run, plain numbers each followed directly by a comma or a
    // line end, is read with the position kept in a register; the first item
    // that is anything else goes to readNumber, as do all after it.
    const char* const begin = m_text.data();
    const char* const end = begin + m_text.size();
    const char* p = begin + m_pos;
    int line = m_line;
    int i = 0;
    for (; i < count && end - p >= 9; ++i) {
        const bool negative = *p == '-';
        const char* const digits = p + (negative || *p == '+');
        unsigned v = 0;
        const int n = leadingDigits(digits, v);
        if (n == 0 || v > (negative ? 32768u : 32767u))
            break;
        const char* after = digits + n;
        m_itemLine = line;
        if (*after == ',') {
            ++after;
        } else if (*after == '\r' || *after == '\n') {
            after += (after[0] == '\r' && after[1] == '\n') ? 2 : 1;
            ++line;
        } else {
            break;
        }
        *fields[i] =
            static_cast<std::int16_t>(negative ? -static_cast<int>(v) : static_cast<int>(v));
        p = after;
    }
    m_pos = static_cast<std::size_t>(p - begin);
    m_line = line;
    for (; i < count; ++i)
        if (Status s = readNumber(*fields[i]); !s)
            return s;
    return Status::success();
}

[[gnu::noinline]] Status ItemReader::readOtherNumber(std::int16_t& out) {
    const std::size_t start = m_pos;
    while (!atDelimiter() && m_text[m_pos] != ' ' && m_text[m_pos] != '\t')
        ++m_pos;
    const std::string_view item = m_text.substr(start, m_pos - start);
    skipBlanks();
    if (!atDelimiter())
        return fail("Nach der Zahl folgt weiterer Text.");
    consumeDelimiter();

    const auto shown = [item] { return "„" + shortened(item) + "“"; };
    if (item.empty())
        return fail("Hier fehlt eine Zahl.");
    std::size_t i = 0;
    bool negative = false;
    if (item[0] == '-' || item[0] == '+') {
        negative = item[0] == '-';
        i = 1;
    }
    if (i == item.size())
        return fail(shown() + " ist keine ganze Zahl.");
    long value = 0;
    for (; i < item.size(); ++i) {
        const char c = item[i];
        if (c < '0' || c > '9')
            return fail(shown() + " ist keine ganze Zahl.");
        value = value * 10 + (c - '0');
        if (value > 32768)
            break;
    }
    if (i < item.size()) {
        for (; i < item.size(); ++i)
            if (item[i] < '0' || item[i] > '9')
                return fail(shown() + " ist keine ganze Zahl.");
    }
    if (negative)
        value = -value;
    if (value < -32768 || value > 32767)
        return fail(shown() + " liegt außerhalb des Bereichs von -32768 bis 32767.");
    out = static_cast<std::int16_t>(value);
    return Status::success();
}
