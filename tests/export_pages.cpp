// Writes HTML pages as the program exports them, for the outside checkers
// (check_html.sh): the delivered all-time table and an empty table.
#include "core/export.h"
#include "core/ranking.h"

#include <cstdio>
#include <string>

// Ranks the all-time table read from DATA-DIR and writes it to OUT-DIR as ligaewig.html, followed
// by leer.html, a table with no rows. The exit code is 2 for a wrong number of arguments, 1 when
// reading or writing fails and 0 otherwise; the first failure ends the run.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: export_pages DATA-DIR OUT-DIR\n");
        return 2;
    }
    const std::string data = argv[1];
    const std::string out = argv[2];
    LeagueData eternal;
    if (const Status s = ReadLeagueFile(data + "/ligaewig.dat", eternal); !s) {
        std::fprintf(stderr, "%s\n", s.message.c_str());
        return 1;
    }
    // Must come before the tables are built from these records.
    SortClubs(eternal.clubs, eternal.count);
    const auto pages = {
        std::pair{"ligaewig.html", table_export::leagueTable(eternal.clubs, eternal.count,
                                                             eternal.title, "20.12.2026")},
        std::pair{"leer.html",
                  table_export::leagueTable(eternal.clubs, 0, "Regionalliga", "1.8.1977")},
    };
    for (const auto& [name, table] : pages) {
        if (const Status s =
                table_export::writeExportFile(out + "/" + name, table_export::formatHtml(table));
            !s) {
            std::fprintf(stderr, "%s\n", s.message.c_str());
            return 1;
        }
    }
    return 0;
}
