// Reads the comma-separated items of the program's data files: a comma and a
// line end both end an item, so the reader does not care where lines break.
#pragma once

#include "core/status.h"

#include <cstdint>
#include <string>
#include <string_view>

class ItemReader {
public:
    // `text` is the decoded (UTF-8) content of `fileName`, which only appears in messages.
    ItemReader(std::string_view text, std::string fileName);

    // A string item: in double quotes (every character up to the next quote)
    // or bare (up to the next comma or line end, outer blanks dropped). An
    // item with a control character (tab, line end, NUL, C1) is refused at
    // the line of that character.
    Status readString(std::string& out);

    // A whole decimal number of the 16-bit range, with an optional sign.
    Status readNumber(std::int16_t& out);
    // `count` numbers one after another, into *fields[0] .. *fields[count-1].
    Status readNumbers(std::int16_t* const* fields, int count);

    // True when nothing but blanks and line ends is left.
    bool atEnd();

    // Succeeds when nothing but blanks, line ends and a DOS end-of-file mark
    // (Ctrl-Z, and whatever follows it) is left; otherwise the message `what`
    // at the line of the first thing left.
    Status expectEnd(const std::string& what);

    // Line (from 1) of the item read last, for messages.
    int line() const { return m_itemLine; }

private:
    bool readPlainNumber(std::int16_t& out);
    // Everything but a plain number of up to five digits: blanks after it,
    // longer digit runs, and the errors. Out of line, so that the plain case
    // stays small.
    Status readOtherNumber(std::int16_t& out);
    void skipBlanks();
    void skipBlanksAndLineEnds();
    void consumeDelimiter();
    bool atDelimiter() const;
    Status fail(const std::string& what) const;
    Status checkControls(std::string_view item);

    std::string_view m_text;
    std::string m_fileName;
    std::size_t m_pos = 0;
    int m_line = 1;
    int m_itemLine = 1;
};
