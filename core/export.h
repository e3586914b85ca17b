// Tables for other programs: a shown table as rows of cells, written as CSV
// for spreadsheets and as one standalone HTML page. Both are UTF-8 (the data
// files stay Windows-1252); both are written through the safe replace.
#pragma once

#include "core/league_store.h"
#include "core/results_file.h"
#include "core/schedule.h"
#include "core/status.h"

#include <string>
#include <vector>

namespace table_export {

struct Column {
    enum Kind {
        Text,   // a name or a date: quoted in CSV, left-aligned in HTML
        Number, // a figure: bare in CSV, right-aligned in HTML
        Pair    // two figures shown as "a:b": two CSV columns, one HTML cell
    };
    std::string heading;
    Kind kind = Text;
    // Pair only: the headings of the two CSV columns.
    std::string firstHeading;
    std::string secondHeading;
};

struct Cell {
    std::string text; // Text
    double first = 0; // Number, and the left figure of a Pair
    double second = 0;
};

struct Table {
    std::string heading; // the league's heading
    std::string date;    // the stand date text, e.g. "12.5.1996"
    std::vector<Column> columns;
    std::vector<std::vector<Cell>> rows; // each as long as `columns`
};

// Slots 0..count-1 in slot order (ranked by the caller) as the table the
// screen shows: Platz, Verein, Spiele, g, u, v, Tore, Punkte.
Table leagueTable(const ClubTable& clubs, int count, const std::string& heading,
                  const std::string& date);

// The results of the current part of a results file, in file order:
// Spieltag, Datum, Heim, Tore (home:away), Gast.
Table resultsTable(const ResultsFile& results, const std::string& heading, const std::string& date);

// Every pairing of a fixture list, matchday by matchday: Spieltag, Datum,
// Heim, Gast.
Table scheduleTable(const Schedule& schedule, const std::string& heading, const std::string& date);

// Semicolon-separated, UTF-8 with a byte order mark, CR LF, one header row;
// figures bare (a fraction with a decimal comma), texts in double quotes.
std::string formatCsv(const Table& table);

// One standalone HTML5 page (UTF-8) holding the table: caption with heading
// and date, a head row, right-aligned figures, a small inline print style.
std::string formatHtml(const Table& table);

// The export beside a data file: "ligaeins.dat" with "csv" gives "ligaeins.csv".
std::string exportFileName(const std::string& dataFile, const std::string& extension);

// Writes the bytes through the safe replace: an existing file is replaced only
// once the new one is complete.
Status writeExportFile(const std::string& path, const std::string& bytes);

} // namespace table_export
