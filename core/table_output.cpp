// Rendering of the layouts and the table text file.
#include "core/table_output.h"

#include "core/file_io.h"
#include "core/text1252.h"

#include <string_view>
#include <system_error>

namespace {

// Writes one heading line from its pieces, taking the title and date from `text`.
void writeHeadLine(ColumnWriter& out, const std::vector<HeadPiece>& pieces, const TableText& text) {
    for (const HeadPiece& piece : pieces) {
        // A piece without a positive column follows directly on the one before it.
        if (piece.column > 0)
            out.tab(piece.column);
        switch (piece.kind) {
        case HeadPiece::Text:
            out.text(piece.text);
            break;
        case HeadPiece::Title:
            out.text(text.title);
            break;
        case HeadPiece::Date:
            out.text(text.date);
            break;
        case HeadPiece::Separator:
            out.rule(piece.length);
            break;
        }
    }
    out.endLine();
}

// Gives the number for a numeric column, as a double because the games figure can end in one half.
// The rank is just the slot plus one, so the clubs must already be in table order; equal clubs get
// different ranks.
double fieldValue(RowItem::Field field, const ClubRecord& club, int slot) {
    switch (field) {
    case RowItem::Rank:
        return slot + 1;
    case RowItem::Games:
        return gamesPlayed(club);
    case RowItem::Won:
        return club.Won;
    case RowItem::Drawn:
        return club.Drawn;
    case RowItem::Lost:
        return club.Lost;
    case RowItem::GoalsFor:
        return club.GoalsFor;
    case RowItem::GoalsAgainst:
        return club.GoalsAgainst;
    case RowItem::PlusPoints:
        return club.PlusPoints;
    case RowItem::MinusPoints:
        return club.MinusPoints;
    // These two are text, which writeRow handles before it asks for a number.
    case RowItem::Name:
    case RowItem::Colon:
        break;
    }
    return 0;
}

// For the name and the colon, `base` is the column where the text starts; for numbers it goes to
// alignedNumber together with `steps`.
void writeRow(ColumnWriter& out, const std::vector<RowItem>& items, const ClubRecord& club,
              int slot) {
    for (const RowItem& item : items) {
        if (item.field == RowItem::Name) {
            out.tab(item.base);
            out.text(club.Name);
        } else if (item.field == RowItem::Colon) {
            out.tab(item.base);
            out.text(":");
        } else {
            out.alignedNumber(fieldValue(item.field, club, slot), item.base, item.steps);
        }
    }
    out.endLine();
}

} // namespace

// A win counts 2:0 points and a draw 1:1, so each game adds two to the sum: 30 plus and 22 minus
// points make 26 games.
double gamesPlayed(const ClubRecord& club) {
    return (static_cast<double>(club.PlusPoints) + static_cast<double>(club.MinusPoints)) / 2.0;
}

void renderTable(ColumnMedium& medium, const Layout& layout, const ClubTable& clubs, int first,
                 int last, const TableText& text) {
    ColumnWriter out(medium);
    for (const auto& line : layout.head)
        writeHeadLine(out, line, text);
    // Slots beyond the table are cut off here, but `first` is not checked and must be 0 or more.
    // Ranks follow the slot, not the line: starting at slot 18 prints rank 19 first.
    for (int slot = first; slot <= last && slot < TableSlots; ++slot)
        writeRow(out, layout.row, clubs[slot], slot);
}

std::string renderTableText(LayoutId id, const ClubTable& clubs, int count, const TableText& text) {
    TextMedium medium;
    // With a count of 0 the last slot is -1, and only the heading is written.
    renderTable(medium, layoutFor(id), clubs, 0, count - 1, text);
    return medium.content();
}

std::string textFileName(const std::string& leagueFile) {
    // The data files have 8.3 names, so the first nine characters plus "txt"
    // replace the extension. For anything else the extension is replaced,
    // which keeps the text file beside its data file.
    const std::size_t slash = leagueFile.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = leagueFile.find_last_of('.');
    // A dot before the last slash belongs to a directory: "liga.1/tab" has its dot at 4 and its
    // name at 7, and becomes "liga.1/tab.txt". Both returns end in ".txt", four characters that
    // baseName in views.cpp cuts off again.
    if (dot == std::string::npos || dot < nameStart)
        return leagueFile + ".txt";
    return leagueFile.substr(0, dot + 1) + "txt";
}

Status writeTableTextFile(const std::string& leagueFile, LayoutId id, const ClubTable& clubs,
                          int count, const TableText& text) {
    return writeTextFile(textFileName(leagueFile), renderTableText(id, clubs, count, text));
}

// The whole text is encoded before the file is touched, so a character that cannot be stored
// leaves an existing file as it was.
Status writeTextFile(const std::string& name, const std::string& utf8) {
    std::string bad;
    auto bytes = text1252::encode(utf8, &bad);
    if (!bytes)
        return Status::failure("Die Datei " + file_io::quotedName(name) +
                               " wird nicht geschrieben: Das Zeichen „" + bad +
                               "“ kann in der Datei nicht gespeichert werden.");
    return file_io::replaceAtomically(name, *bytes);
}

// The texts are moved into members first because the thread reads them through `this`. They must
// not change while it runs, and the object must stay where it is, hence no copying.
TextFileWrite::TextFileWrite(std::string name, std::string utf8)
    : m_name(std::move(name)), m_utf8(std::move(utf8)) {
    // With launch::async a missing thread throws instead of deferring the work. Then `m_running`
    // stays invalid and `m_result` is filled at once, which is how the other methods tell the two
    // cases apart.
    try {
        m_running =
            std::async(std::launch::async, [this] { return writeTextFile(m_name, m_utf8); });
    } catch (const std::system_error&) {
        // No thread to be had: written here and now.
        m_result = writeTextFile(m_name, m_utf8);
    }
}

// Waits while the members the thread reads still exist. A failure nobody fetched with result() is
// lost here.
TextFileWrite::~TextFileWrite() {
    if (m_running.valid())
        m_running.wait();
}

Status TextFileWrite::result() {
    // get() empties the future, so it may be called only once; later calls skip it and return the
    // stored result.
    if (m_running.valid())
        m_result = m_running.get();
    return *m_result;
}

// The gap is a fixed number of blanks, so "Stand:" moves with the length of the title.
std::string tableStatusText(const std::string& title, const std::string& date, bool eternal) {
    return title + std::string(eternal ? 30 : 32, ' ') + "Stand: " + date;
}

std::string dateText(int day, int month, int year, const std::string& separator) {
    return std::to_string(day) + separator + std::to_string(month) + separator +
           std::to_string(year);
}
