// A league's results and fixture list to and from other programs: the
// results list and the schedule as CSV or HTML, and a season's results read
// from a CSV file and booked.
#pragma once

#include "exchange/export_commands.h"

// Both work on LeagueFile (set by the league chooser or the dispatch).
// "Speichern unter …" with the results list of the league's results file.
void ExportResultsListCommand(ExportFormat format);
// "Speichern unter …" with the league's fixture list (SPIELPLAN).
void ExportScheduleCommand(ExportFormat format);
// A CSV file chosen in a file dialogue, checked whole, then booked by the
// two-point rule into the results file and the league file, saved once.
void ImportResultsCommand();
