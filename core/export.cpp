// CSV and HTML of a table, byte for byte the same for the same table.
#include "core/export.h"

#include "core/file_io.h"
#include "core/table_output.h"

#include <charconv>
#include <cmath>

namespace table_export {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// Control characters (a NUL may stand in a league file's name) have no place
// in a spreadsheet cell or a web page: each becomes U+FFFD.
std::string withoutControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because a plain char may be signed: the bytes of an umlaut would then be
        // negative and pass for control characters below 0x20.
        const auto c = static_cast<unsigned char>(text[i]);
        // Tabs and line breaks fall under this too, so a cell never spans two lines of the CSV
        // file.
        if (c < 0x20 || c == 0x7F) {
            out += kReplacement;
        } else if (c == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            out += kReplacement; // C1 control, U+0080..U+009F
            // The pair is one character and gives one replacement: C2 85 becomes a single U+FFFD,
            // while C2 A0 (a no-break space) is copied as it is.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Whole numbers as digits; a fraction (a games figure off the two-point rule)
// with a decimal comma, as German spreadsheets read it.
std::string figure(double value) {
    // The limit keeps the cast within long long, and below it a double still holds whole numbers
    // exactly. 12.0 gives "12"; 12.5 fails the floor test and goes on to the conversion below.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buf[64];
    // Gives the shortest digits that read back as the same value, whatever the locale, so the
    // decimal sign to replace is always a point: 12.5 becomes "12.5" and then "12,5".
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c == '.')
            c = ',';
    return s;
}

// Quotes inside the text are doubled, so FC "Rot" becomes "FC ""Rot""". A semicolon needs no such
// care, since the outer quotes keep it from ending the field.
std::string csvText(const std::string& text) {
    std::string out = "\"";
    for (char c : withoutControls(text)) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

// Works byte by byte, which UTF-8 allows: the bytes of a multi-byte character are all 0x80 or
// above and never equal one of the four escaped here. One pass also means that the "&" of a new
// entity is not escaped again.
std::string html(const std::string& text) {
    std::string out;
    for (char c : withoutControls(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

Column number(const char* heading) {
    return Column{heading, Column::Number, {}, {}};
}

Cell value(double v) {
    return Cell{{}, v, 0};
}

} // namespace

Table leagueTable(const ClubTable& clubs, int count, const std::string& heading,
                  const std::string& date) {
    Table t;
    t.heading = heading;
    t.date = date;
    // Cells belong to columns by position alone, so a change of order here needs the same change
    // in the rows below. The same holds for the other two table builders.
    t.columns = {
        number("Platz"),
        Column{"Verein", Column::Text, {}, {}},
        number("Spiele"),
        number("g"),
        number("u"),
        number("v"),
        Column{"Tore", Column::Pair, "Tore", "Gegentore"},
        Column{"Punkte", Column::Pair, "Pluspunkte", "Minuspunkte"},
    };
    // The place is simply the slot number plus one, so clubs level on everything still get
    // different places. A count above TableSlots is cut off there.
    for (int i = 0; i < count && i < TableSlots; ++i) {
        const ClubRecord& c = clubs[static_cast<std::size_t>(i)];
        t.rows.push_back({
            value(i + 1),
            Cell{c.Name, 0, 0},
            value(gamesPlayed(c)),
            value(c.Won),
            value(c.Drawn),
            value(c.Lost),
            Cell{{}, static_cast<double>(c.GoalsFor), static_cast<double>(c.GoalsAgainst)},
            Cell{{}, static_cast<double>(c.PlusPoints), static_cast<double>(c.MinusPoints)},
        });
    }
    return t;
}

Table resultsTable(const ResultsFile& results, const std::string& heading,
                   const std::string& date) {
    Table t;
    t.heading = heading;
    t.date = date;
    t.columns = {
        number("Spieltag"),
        Column{"Datum", Column::Text, {}, {}},
        Column{"Heim", Column::Text, {}, {}},
        Column{"Tore", Column::Pair, "Tore Heim", "Tore Gast"},
        Column{"Gast", Column::Text, {}, {}},
    };
    // An id outside the list of names gives an empty cell instead of an access past the list.
    auto name = [&](std::int16_t id) {
        return id >= 0 && static_cast<std::size_t>(id) < results.names.size()
                   ? results.names[static_cast<std::size_t>(id)]
                   : std::string();
    };
    for (std::size_t i = CurrentPartStart(results); i < results.records.size(); ++i) {
        const ResultsRecord& r = results.records[i];
        // Records of other kinds share the file with the matches and give no row.
        if (r.kind != RecordKind::Match)
            continue;
        t.rows.push_back({
            value(r.matchday),
            Cell{DateText(r.date), 0, 0},
            Cell{name(r.home), 0, 0},
            Cell{{}, static_cast<double>(r.homeGoals), static_cast<double>(r.awayGoals)},
            Cell{name(r.away), 0, 0},
        });
    }
    return t;
}

Table scheduleTable(const Schedule& schedule, const std::string& heading, const std::string& date) {
    Table t;
    t.heading = heading;
    t.date = date;
    t.columns = {
        number("Spieltag"),
        Column{"Datum", Column::Text, {}, {}},
        Column{"Heim", Column::Text, {}, {}},
        Column{"Gast", Column::Text, {}, {}},
    };
    auto name = [&](int club) {
        return club >= 0 && static_cast<std::size_t>(club) < schedule.clubs.size()
                   ? schedule.clubs[static_cast<std::size_t>(club)]
                   : std::string();
    };
    // The matchday number comes from the position in the list: days[0] is matchday 1. A day
    // without pairings gives no row but still counts, so the days after it keep their numbers.
    for (std::size_t d = 0; d < schedule.days.size(); ++d)
        for (const Pairing& p : schedule.days[d].pairings)
            t.rows.push_back({value(static_cast<double>(d + 1)), Cell{schedule.days[d].date, 0, 0},
                              Cell{name(p.home), 0, 0}, Cell{name(p.away), 0, 0}});
    return t;
}

std::string formatCsv(const Table& table) {
    // The byte order mark tells spreadsheets that the file is UTF-8; without it some would read
    // the umlauts in another code page.
    std::string out = "\xEF\xBB\xBF";
    const char* sep = "";
    for (const Column& col : table.columns) {
        out += sep;
        // A Pair takes two fields here and in the rows, so the five columns of a results table
        // give six fields: Spieltag, Datum, Heim, Tore Heim, Tore Gast, Gast.
        if (col.kind == Column::Pair)
            out += csvText(col.firstHeading) + ";" + csvText(col.secondHeading);
        else
            out += csvText(col.heading);
        sep = ";";
    }
    out += "\r\n";
    for (const auto& row : table.rows) {
        sep = "";
        // The columns set the number of fields, not the row: a missing cell is written as "" for
        // Text, 0 for Number and 0;0 for Pair, and surplus cells are left out. Every line thus has
        // as many fields as the header.
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            static const Cell empty;
            const Cell& cell = i < row.size() ? row[i] : empty;
            out += sep;
            switch (table.columns[i].kind) {
            case Column::Text:
                out += csvText(cell.text);
                break;
            case Column::Number:
                out += figure(cell.first);
                break;
            case Column::Pair:
                // Goals of 45 and 30 become 45;30. As one field, 45:30 could be taken for a time
                // by a spreadsheet.
                out += figure(cell.first) + ";" + figure(cell.second);
                break;
            }
            sep = ";";
        }
        out += "\r\n";
    }
    return out;
}

std::string formatHtml(const Table& table) {
    // Heading and date are escaped once here, as both go into the title and the caption.
    const std::string heading = html(table.heading);
    const std::string stand = "Stand: " + html(table.date);
    std::string out;
    // The page needs no other file, since its styles stand in the head. In print,
    // table-header-group repeats the head row on each page and break-inside keeps a row from being
    // split between two pages.
    out += "<!DOCTYPE html>\n"
           "<html lang=\"de\">\n"
           "<head>\n"
           "<meta charset=\"utf-8\">\n"
           "<title>" +
           heading + " \xE2\x80\x93 " + stand +
           "</title>\n"
           "<style>\n"
           "body { font-family: sans-serif; margin: 2em; color: #000; background: #fff; }\n"
           "table { border-collapse: collapse; }\n"
           "caption { text-align: left; font-weight: bold; font-size: 1.2em; padding-bottom: "
           "0.5em; }\n"
           "caption span { font-weight: normal; font-size: 0.85em; margin-left: 2em; }\n"
           "th, td { padding: 0.2em 0.6em; border-bottom: 1px solid #bbb; }\n"
           "th { text-align: left; border-bottom: 2px solid #000; }\n"
           ".n { text-align: right; font-variant-numeric: tabular-nums; }\n"
           "tbody tr:nth-child(even) { background: #f2f2f2; }\n"
           "@media print { body { margin: 0; } tbody tr:nth-child(even) { background: none; } "
           "thead { display: table-header-group; } tr { break-inside: avoid; } }\n"
           "</style>\n"
           "</head>\n"
           "<body>\n"
           "<table>\n"
           "<caption>" +
           heading + " <span>" + stand +
           "</span></caption>\n"
           "<thead>\n<tr>";
    // A Pair has one head cell with its common heading; firstHeading and secondHeading serve the
    // CSV only.
    for (const Column& col : table.columns)
        out += std::string(col.kind == Column::Text ? "<th>" : "<th class=\"n\">") +
               html(col.heading) + "</th>";
    out += "</tr>\n</thead>\n<tbody>\n";
    for (const auto& row : table.rows) {
        out += "<tr>";
        // Missing cells are filled in as in formatCsv, so each row has a cell under every heading.
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            static const Cell empty;
            const Cell& cell = i < row.size() ? row[i] : empty;
            switch (table.columns[i].kind) {
            case Column::Text:
                out += "<td>" + html(cell.text) + "</td>";
                break;
            case Column::Number:
                // Figures skip html(), because figure() gives none of the characters that it
                // escapes.
                out += "<td class=\"n\">" + figure(cell.first) + "</td>";
                break;
            case Column::Pair:
                out +=
                    "<td class=\"n\">" + figure(cell.first) + ":" + figure(cell.second) + "</td>";
                break;
            }
        }
        out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n</body>\n</html>\n";
    return out;
}

std::string exportFileName(const std::string& dataFile, const std::string& extension) {
    const std::string text = textFileName(dataFile); // ends in "txt"
    // Only the three letters are cut and the dot stays, so the extension is passed without one:
    // "ligaeins.txt" is cut to "ligaeins." and "csv" is added.
    return text.substr(0, text.size() - 3) + extension;
}

Status writeExportFile(const std::string& path, const std::string& bytes) {
    // The new content is first written to a temporary file beside the one it replaces, so that
    // directory must allow new files even when the export already exists. An existing export that
    // is read-only is refused and stays as it is.
    return file_io::replaceAtomically(path, bytes);
}

} // namespace table_export
