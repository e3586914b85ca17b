// Item reader of the league file format.
#include "core/item_reader.h"

#include "core/file_io.h"

namespace {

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
    return Status::failure("Die Datei " + file_io::quotedName(m_fileName) + " ist fehlerhaft (Zeile " +
                           std::to_string(m_itemLine) + "): " + what);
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
        out.assign(m_text.substr(m_pos + 1, close - m_pos - 1));
        bool acrossLines = false;
        for (char c : out)
            if (c == '\n') {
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
        return Status::success();
    }
    const std::size_t start = m_pos;
    while (!atDelimiter())
        ++m_pos;
    std::string_view item = m_text.substr(start, m_pos - start);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t'))
        item.remove_suffix(1);
    out.assign(item);
    consumeDelimiter();
    return Status::success();
}

Status ItemReader::readNumber(std::int16_t& out) {
    skipBlanksAndLineEnds();
    m_itemLine = m_line;
    if (m_pos >= m_text.size())
        return fail("Die Datei endet vorzeitig.");
    // The common case, a plain number followed directly by its delimiter,
    // without building anything; everything else takes the careful path.
    {
        const char* p = m_text.data() + m_pos;
        const char* end = m_text.data() + m_text.size();
        const bool negative = *p == '-';
        if (negative || *p == '+')
            ++p;
        const char* digits = p;
        int value = 0;
        while (p < end && static_cast<unsigned>(*p - '0') < 10 && p - digits < 6) {
            value = value * 10 + (*p - '0');
            ++p;
        }
        if (p > digits && p - digits < 6 && (p == end || *p == ',' || *p == '\r' || *p == '\n')) {
            if (negative)
                value = -value;
            if (value >= -32768 && value <= 32767) {
                m_pos = static_cast<std::size_t>(p - m_text.data());
                consumeDelimiter();
                out = static_cast<std::int16_t>(value);
                return Status::success();
            }
        }
    }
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
