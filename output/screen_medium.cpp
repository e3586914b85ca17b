#include "output/screen_medium.h"

#include "platform/text_qt.h"

#include <algorithm>

FontMedium::FontMedium(const QFont& font) : FontMedium(QFontMetricsF(font)) {}

FontMedium::FontMedium(const QFontMetricsF& metrics) : m_metrics(metrics) {
    // A column is the font's average character width, but never narrower
    // than a digit: numbers are aligned by digit count, and in fonts whose
    // digits are wider than the average a three-digit figure would run into
    // the next item and break the row.
    m_columnWidth = m_metrics.averageCharWidth();
    for (char d = '0'; d <= '9'; ++d)
        m_columnWidth = std::max(m_columnWidth, m_metrics.horizontalAdvance(QLatin1Char(d)));
    if (m_columnWidth <= 0)
        m_columnWidth = 1;
}

void FontMedium::moveTo(int c) {
    const double x = (c - 1) * m_columnWidth;
    if (x > m_x)
        m_x = x;
    m_column = c;
}

void FontMedium::text(std::string_view utf8) {
    auto found = m_measured.find(utf8);
    if (found == m_measured.end()) {
        QString t = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        const double width = m_metrics.horizontalAdvance(t);
        found = m_measured.emplace(std::string(utf8), Measured{std::move(t), width}).first;
    }
    const Measured& m = found->second;
    m_items.append(PlacedText{m_line, m_column, m_x, m.text, 0, m.width});
    m_x += m.width;
    m_column = static_cast<int>(column());
}

void FontMedium::rule(int columns) {
    const QString macrons(std::max(columns, 0), QChar(0xAF));
    const double width = std::max(columns, 0) * m_columnWidth;
    m_items.append(PlacedText{m_line, m_column, m_x, macrons, width, width});
    m_x += width;
    m_column = static_cast<int>(column());
}

void FontMedium::endLine() {
    ++m_line;
    m_x = 0;
    m_column = 1;
}
