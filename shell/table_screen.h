// Tables on the screen: the league layout and the two pages of the eternal
// table in the table window, with the text file written beside the data file.
#pragma once

#include "core/column_writer.h"
#include "core/export.h"

#include <QString>
#include <functional>
#include <string>

// Ranks the loaded league, shows it and writes its text file.
void ShowLeagueTable();
// Ranks 1 to 23 of the already ranked eternal table; writes ligaewig.txt with all rows.
void ShowEternalPage1();
// Ranks 24 on; writes no file.
void ShowEternalPage2();
// Loads ligaewig.dat, ranks it and shows the first page with all three buttons.
void ShowEternalTable();

// Clears the table window and shows what `render` writes, with its close
// button, `status` in the status panel and `shown` for the export (named
// after `file`).
void ShowColumns(const std::function<void(ColumnMedium&)>& render, const QString& status,
                 table_export::Table shown, const std::string& file);
