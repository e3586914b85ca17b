// Reading a season's results from a CSV file of another program: comma or
// semicolon separated, UTF-8 (with or without a byte order mark) or
// Windows-1252, a header row that names the columns. The reader checks the
// whole file and changes nothing; matching the names to a league's clubs and
// finding doubled results are separate steps, so that the import can refuse a
// file before it books anything.
#pragma once

#include "core/status.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace results_csv {

// A larger file is refused before it is read.
constexpr std::size_t MaxFileBytes = 8 * 1024 * 1024;
// Longest field (a club name, a date) taken; anything longer names its line.
constexpr std::size_t MaxFieldBytes = 200;
// More result rows than this (a season has at most 3,080; a data set of
// every Bundesliga season some 20,000) are refused, which bounds the memory.
constexpr std::size_t MaxRows = 100000;
// Largest goal count of one side.
constexpr int MaxGoals = 99;

struct Row {
    int line = 0;          // line of the file where the row starts
    int matchday = 0;      // 0: the file has no matchday column
    std::int32_t date = 0; // yyyymmdd; 0: none
    std::string season;    // "" when the file has no season column
    std::string home;      // UTF-8
    std::string away;
    int homeGoals = 0;
    int awayGoals = 0;
};

struct File {
    std::vector<Row> rows;
    bool hasMatchday = false;
    bool hasDate = false;
    bool hasSeason = false;
    // The seasons in the order they first appear.
    std::vector<std::string> seasons;
};

// Parses the bytes; `name` only names the file in messages. On failure `out`
// is unchanged and the German message names the file and the line.
Status Parse(std::string_view bytes, const std::string& name, File& out);
// Reads the file (refused above MaxFileBytes, or when it is no regular file).
Status Read(const std::string& path, File& out);

// "20.8.1994" for 19940820, "" for 0.
std::string DateText(std::int32_t date);

// Club names compared ignoring case, blanks and punctuation.
std::string LooseName(std::string_view name);

// Slot of every distinct name of `rows` among `clubs` (exact first, then
// loose; a loose match that fits two clubs is no match), -1 for none.
struct NameMatch {
    std::vector<std::string> unknown; // in the order of first appearance
    // Per row: slot of home and away (-1 when unknown).
    std::vector<int> homeSlot;
    std::vector<int> awaySlot;
};
NameMatch MatchNames(const std::vector<Row>& rows, const std::vector<std::string>& clubs);

// A result the league keeps already: matchday, home and away slot, goals.
struct Kept {
    int matchday;
    int home;
    int away;
    int homeGoals;
    int awayGoals;
};

// Matchdays for rows without them: from `firstMatchday` on, a new matchday
// begins when a club of the row already played on the current one.
void NumberMatchdays(std::vector<Row>& rows, const NameMatch& match, int firstMatchday);

// Which rows to book: a row equal to a kept result or to an earlier row
// (same matchday, pairing and goals) is skipped and counted; the same
// matchday and pairing with other goals refuses the file, naming the line.
struct Plan {
    std::vector<std::size_t> book; // indexes into rows, in file order
    int skipped = 0;
};
Status PlanBooking(const std::vector<Row>& rows, const NameMatch& match,
                   const std::vector<Kept>& kept, const std::string& name, Plan& out);

} // namespace results_csv
