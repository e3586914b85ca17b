// Item reader of the league file format.
#include "core/item_reader.h"

#include "core/file_io.h"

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
        for (std::size_t nl = item.find('\n'); nl != std::string_view::npos;
             nl = item.find('\n', nl + 1))
            ++m_line;
        m_pos = close + 1;
        skipBlanks();
        if (!atDelimiter())
            return fail("Nach dem schließenden Anführungszeichen folgt weiterer Text.");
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
    // The common case, a plain number of at most five digits followed
    // directly by its delimiter, without building anything; everything else
    // takes the careful path.
    {
        const char* const begin = m_text.data();
        const char* const end = begin + m_text.size();
        const char* p = begin + m_pos;
        const bool negative = *p == '-';
        if (negative || *p == '+')
            ++p;
        const char* const digits = p;
        const char* const stop = end - p > 5 ? p + 5 : end;
        unsigned value = 0;
        for (unsigned d; p < stop && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10; ++p)
            value = value * 10 + d;
        if (p > digits && (p == end || *p == ',' || *p == '\r' || *p == '\n') &&
            value <= (negative ? 32768u : 32767u)) {
            m_pos = static_cast<std::size_t>(p - begin);
            consumeDelimiter();
            out = static_cast<std::int16_t>(negative ? -static_cast<int>(value)
                                                     : static_cast<int>(value));
            return Status::success();
        }
    }
    return readOtherNumber(out);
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

    const auto shown = [item] { return "„" + std::string(item) + "“"; };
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
