// Tables computed from a league's results file: the table after a matchday,
// home and away, the two halves, the form of the last five matchdays, the
// crosstable and the positions for the position chart. Every table is ranked
// by SortClubs, like the league table, and written by the column engine.
//
// Where the current part of the results file starts from figures that are not
// all zero, or holds a direct change of a club's figures, the sums before that
// point are not known match by match: the split views (home, away, halves,
// form, positions) count only the results after the last such point and say
// so ("ab Spieltag 12"). The table after matchday N adds those results to the
// figures at that point.
#pragma once

#include "core/column_writer.h"
#include "core/league_store.h"
#include "core/results_file.h"
#include "core/status.h"
#include "core/table_output.h"

#include <string>
#include <vector>

enum class ViewKind { AfterMatchday, Home, Away, FirstHalf, SecondHalf, Form };

// A ranked table with its heading and the notes printed under it.
struct ViewTable {
    LeagueData table; // ranked; title is the heading
    std::vector<std::string> notes;
    int fromMatchday = 0; // first matchday counted; 0: from the season's start
};

// The name of the view in headings and menus ("Heimtabelle", …); `matchday`
// only for AfterMatchday.
std::string ViewName(ViewKind kind, int matchday);

// Computes a view of `league` from `results` (current part). `matchday`:
// AfterMatchday, the last matchday counted. Fails (German) when a record names
// a club the league lacks or a counter leaves the 16-bit range.
Status ComputeView(const LeagueData& league, const ResultsFile& results, ViewKind kind,
                   int matchday, ViewTable& out);

// The text file beside the league for a view: "ligaeins.dat" gives
// "ligaeins-heim.txt", "ligaeins-spieltag12.txt", "ligaeins-kreuz.txt" …
std::string ViewFileName(const std::string& leagueFile, ViewKind kind, int matchday);
std::string CrosstableFileName(const std::string& leagueFile);

// The view in the league layout, with its notes below the rows.
void renderView(ColumnMedium& medium, LayoutId id, const ViewTable& view, const std::string& date);
std::string renderViewText(const ViewTable& view, const std::string& date);

// ---- Crosstable ----

struct Crosstable {
    std::string title;
    std::vector<std::string> names;      // rows and columns, in table order
    std::vector<std::string> shortNames; // the column heads
    // The goals of each pairing, home row by away column in the order of
    // `names` (names.size() squared); the diagonal and unplayed pairings
    // have none. The texts are made only where a medium writes them.
    struct Score {
        int home = 0, away = 0;
        bool played = false;
    };
    std::vector<Score> scores;
    // "2:1", empty for the diagonal and unplayed pairings.
    std::string cell(std::size_t home, std::size_t away) const;
};

// Short club names for column heads: the first four characters of the last
// word that has at least three letters and is not all capitals or digits
// ("1. FC Köln" → "Köln", "Hamburger SV" → "Hamb", "FC Schalke 04" →
// "Scha"); where two clubs would share one, each takes the first three of it
// and the first character of its name ("Münc" twice → "MünB", "MünT"), and
// a number where that is not enough.
std::vector<std::string> ShortNames(const std::vector<std::string>& names);

// Rows and columns in the order of the league's current table; the last
// result of a pairing counts where one was booked twice.
Status ComputeCrosstable(const LeagueData& league, const ResultsFile& results, Crosstable& out);

// Columns the crosstable needs on every medium.
int CrosstableColumns(const Crosstable& cross);
// Screen and paper: name from column 1, the cells 6 columns apart.
void renderCrosstable(ColumnMedium& medium, const Crosstable& cross, const std::string& date,
                      bool withFileHeading);
std::string renderCrosstableText(const Crosstable& cross, const std::string& date);

// ---- Position chart ----

struct PositionChart {
    std::vector<std::string> names; // slot order of the league
    std::vector<int> matchdays;     // the matchdays counted, ascending
    // positions[club][i]: rank (1 = top) after matchdays[i]; plusPoints the same.
    std::vector<std::vector<int>> positions;
    std::vector<std::vector<int>> plusPoints;
    int fromMatchday = 0;
};

Status ComputePositionChart(const LeagueData& league, const ResultsFile& results,
                            PositionChart& out);
