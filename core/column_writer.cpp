// Column rules shared by screen, text file and paper.
#include "core/column_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// The macron takes two bytes in UTF-8, hence twice `columns` reserved; a negative count is clamped
// there and draws an empty line.
void ColumnMedium::rule(int columns) {
    std::string line;
    line.reserve(2 * static_cast<std::size_t>(std::max(columns, 0)));
    for (int i = 0; i < columns; ++i)
        line += "\xC2\xAF";
    text(line);
}

// The sign place is filled even for positive values and a blank follows: 5 gives " 5 ", -2.5 gives
// "-2.5 ".
std::string numberItem(double value) {
    std::string out = value < 0 ? "-" : " ";
    const double magnitude = std::fabs(value);
    char digits[32];
    if (magnitude == std::floor(magnitude))
        std::snprintf(digits, sizeof digits, "%.0f", magnitude);
    else
        std::snprintf(digits, sizeof digits, "%.10g", magnitude);
    out += digits;
    out += ' ';
    return out;
}

// Counts the columns to start further left so that unit digits line up: with base 10 and steps 2,
// 5 starts at 10 and 150 at 8, both ending their digits in column 11. The sign is not considered,
// so negative values get 0.
int alignmentSteps(double value, int steps) {
    int k = 0;
    if (steps >= 1 && value > 9)
        ++k;
    if (steps >= 2 && value > 99)
        ++k;
    if (steps >= 3 && value > 999)
        ++k;
    return k;
}

ColumnWriter::ColumnWriter(ColumnMedium& medium)
    : m_medium(medium), m_text(dynamic_cast<TextMedium*>(&medium)) {}

// A column already passed is reached on the next line: from column 9, tab 5 ends the line first.
void ColumnWriter::tab(int c) {
    if (c < 1)
        c = 1;
    // The qualified calls bypass virtual dispatch; keep both branches in step.
    if (m_text) {
        if (m_text->TextMedium::column() > c)
            m_text->TextMedium::endLine();
        m_text->TextMedium::moveTo(c);
        return;
    }
    if (m_medium.column() > c)
        m_medium.endLine();
    m_medium.moveTo(c);
}

void ColumnWriter::text(std::string_view utf8) {
    if (m_text)
        m_text->TextMedium::text(utf8);
    else
        m_medium.text(utf8);
}

void ColumnWriter::tabText(int c, std::string_view utf8) {
    tab(c);
    text(utf8);
}

void ColumnWriter::number(double value) {
    m_medium.text(numberItem(value));
}

void ColumnWriter::alignedNumber(double value, int base, int steps) {
    tab(base - alignmentSteps(value, steps));
    number(value);
}

// Only moves forward; from column 1, moving to 5 appends four blanks.
void TextMedium::moveTo(int c) {
    if (c > m_column) {
        m_content.append(static_cast<std::size_t>(c - m_column), ' ');
        m_column = c;
    }
}

void TextMedium::text(std::string_view utf8) {
    m_content += utf8;
    // Characters, not bytes: the continuation bytes of UTF-8 do not count.
    int characters = 0;
    for (char c : utf8)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    m_column += characters;
}

void TextMedium::endLine() {
    m_content += "\r\n";
    m_column = 1;
}
