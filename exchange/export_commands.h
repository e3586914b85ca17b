// Export of the shown table for other programs: CSV for spreadsheets, HTML
// for a web page, beside the league file or where the user chooses.
#pragma once

class QMenu;

enum class ExportFormat { Csv, Html };

// Writes the table on the screen beside its data file (ligaeins.csv,
// ligaewig.html, …); the status panel says where.
void ExportShownTable(ExportFormat format);
// The same to a place chosen in "Speichern unter …".
void ExportShownTableAs(ExportFormat format);

// The four export commands, for the table window's button and the main
// window's menu.
void AddExportActions(QMenu* menu);
