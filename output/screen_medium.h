// The screen medium of the column engine, also the base of the paper medium:
// a column is the average character width of the font (at least a digit's
// width), text keeps its proportional widths, and the wrap rule uses the real
// width of what was drawn.
#pragma once

#include "core/column_writer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>

struct PlacedText {
    int line = 0;   // from 0
    int column = 1; // the column the item was tabbed to (or reached)
    double x = 0;   // left edge in pixels
    QString text;
    // A separator line: drawn as a line this wide (`text` holds its macrons
    // for screen readers and plain copies); 0 for text.
    double ruleWidth = 0;
    // How wide it was measured (the rule's width for a rule), so that the
    // window need not measure it again.
    double width = 0;
};

class FontMedium : public ColumnMedium {
public:
    explicit FontMedium(const QFont& font);
    // A font measured on a device other than the screen (the printer).
    explicit FontMedium(const QFontMetricsF& metrics);
    double column() const override { return 1.0 + m_x / m_columnWidth; }
    void moveTo(int c) override;
    void text(std::string_view utf8) override;
    void rule(int columns) override;
    void endLine() override;

    double columnWidth() const { return m_columnWidth; }
    const QList<PlacedText>& items() const { return m_items; }
    int lineCount() const { return m_line + (m_x > 0 ? 1 : 0); }

private:
    struct Measured {
        QString text;
        double width;
    };
    // A crosstable is thousands of items of a few dozen texts ("2:1"): each
    // distinct text is converted and measured once.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, Measured, Hash, std::equal_to<>> m_measured;
    QFontMetricsF m_metrics;
    double m_columnWidth;
    QList<PlacedText> m_items;
    int m_line = 0;
    double m_x = 0;
    int m_column = 1;
};
