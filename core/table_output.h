// Table output without a toolkit: rendering any layout onto a medium, the
// table text file beside a league file, the status text and the date text.
#pragma once

#include "core/column_writer.h"
#include "core/layouts.h"
#include "core/league_store.h"

#include <future>
#include <optional>
#include <string>

struct TableText {
    std::string title; // LeagueTitle
    std::string date;  // the date text, e.g. "12.5.1996"
};

// Writes the heading lines of `layout` and the rows of slots first..last
// (inclusive; none when last < first) onto the medium.
void renderTable(ColumnMedium& medium, const Layout& layout, const ClubTable& clubs, int first,
                 int last, const TableText& text);

// Same, into a string in the text-file form (UTF-8, CR LF).
std::string renderTableText(LayoutId id, const ClubTable& clubs, int count, const TableText& text);

// "ligaeins.dat" -> "ligaeins.txt"; for a path, the name beside the data file.
std::string textFileName(const std::string& leagueFile);

// Writes the table text file of `leagueFile` (Windows-1252, CR LF).
Status writeTableTextFile(const std::string& leagueFile, LayoutId id, const ClubTable& clubs,
                          int count, const TableText& text);

// Any text of the program's own (UTF-8, CR LF) as a Windows-1252 file,
// through the safe replace; a character Windows-1252 lacks is named.
Status writeTextFile(const std::string& name, const std::string& utf8);

// writeTextFile on a thread of its own, begun at construction: the safe
// replace waits for the disk twice (about 2 ms), and the screen's rendering
// of the same table goes on meanwhile. `result()` waits for the end; so does
// the destructor, so the file is complete when its owner's scope ends.
class TextFileWrite {
public:
    TextFileWrite(std::string name, std::string utf8);
    TextFileWrite(const TextFileWrite&) = delete;
    TextFileWrite& operator=(const TextFileWrite&) = delete;
    ~TextFileWrite();
    Status result();

private:
    std::string m_name, m_utf8;
    std::future<Status> m_running;
    std::optional<Status> m_result;
};

// The status panel while a table is shown.
std::string tableStatusText(const std::string& title, const std::string& date, bool eternal);

// Day and month without leading zeros, four-digit year, joined by `separator`
// (the "d/m/yyyy" pattern with the separator of the regional settings).
std::string dateText(int day, int month, int year, const std::string& separator);

// The games figure: (plus + minus) / 2, a fraction when the sum is odd.
double gamesPlayed(const ClubRecord& club);
