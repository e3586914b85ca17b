// Column rules shared by screen, text file and paper.
#include "core/column_writer.h"

#include "core/text1252.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void ColumnMedium::rule(int columns) {
    std::string line;
    line.reserve(2 * static_cast<std::size_t>(std::max(columns, 0)));
    for (int i = 0; i < columns; ++i)
        line += "\xC2\xAF";
    text(line);
}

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

void ColumnWriter::tab(int c) {
    if (c < 1)
        c = 1;
    if (m_medium.column() > c)
        m_medium.endLine();
    m_medium.moveTo(c);
}

void ColumnWriter::number(double value) {
    m_medium.text(numberItem(value));
}

void ColumnWriter::alignedNumber(double value, int base, int steps) {
    tab(base - alignmentSteps(value, steps));
    number(value);
}

void TextMedium::moveTo(int c) {
    if (c > m_column) {
        m_content.append(static_cast<std::size_t>(c - m_column), ' ');
        m_column = c;
    }
}

void TextMedium::text(std::string_view utf8) {
    m_content += utf8;
    m_column += static_cast<int>(text1252::length(utf8));
}

void TextMedium::endLine() {
    m_content += "\r\n";
    m_column = 1;
}
