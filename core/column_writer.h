// The column engine: every table is lines of items that start at fixed
// character columns. A medium decides how wide a column is.
#pragma once

#include <string>
#include <string_view>

// Where the items go: a text file (a column is one character), the table
// window or the printer (a column is the font's average character width and
// text keeps its proportional widths).
class ColumnMedium {
public:
    virtual ~ColumnMedium() = default;
    // Position of the next output in columns, counted from 1; may be fractional.
    virtual double column() const = 0;
    // Moves forward to the start of column `c` (never called for a column behind).
    virtual void moveTo(int c) = 0;
    virtual void text(std::string_view utf8) = 0;
    // A separator line that stands for `columns` columns. In a text file it
    // is that many macrons (code 175); the screen and paper draw a line
    // across the columns instead, since the macron glyphs of a proportional
    // font end well short of them.
    virtual void rule(int columns);
    virtual void endLine() = 0;
};

class TextMedium;

class ColumnWriter {
public:
    explicit ColumnWriter(ColumnMedium& medium);

    // A column below 1 counts as 1; past the column, the line ends and output
    // goes on at that column of the next line.
    void tab(int c);
    void text(std::string_view utf8);
    // tab(c), then text(utf8): one call for the cells of a large table.
    void tabText(int c, std::string_view utf8);
    void rule(int columns) { m_medium.rule(columns); }
    // Sign position, digits (a fraction where there is one) and one blank.
    void number(double value);
    // Tabs to base - k (k: one step per further digit, up to `steps`), then the number.
    void alignedNumber(double value, int base, int steps);
    void endLine() { m_medium.endLine(); }

private:
    ColumnMedium& m_medium;
    // The text file's medium, called directly: a crosstable of 56 clubs is
    // thousands of items.
    TextMedium* m_text;
};

// The text of a number item: " 7 ", "-3 ", " 12.5 ".
std::string numberItem(double value);

// Columns to step left for `value` with at most `steps` steps.
int alignmentSteps(double value, int steps);

// A text file medium: one column is one character; lines end with CR LF.
class TextMedium : public ColumnMedium {
public:
    double column() const override { return static_cast<double>(m_column); }
    void moveTo(int c) override;
    void text(std::string_view utf8) override;
    void endLine() override;
    const std::string& content() const { return m_content; }
    // Room for `bytes` of content at once, for a large table.
    void reserve(std::size_t bytes) { m_content.reserve(bytes); }

private:
    std::string m_content;
    int m_column = 1;
};
