// The results file of LeagueFile for the commands that keep results
// (SPIELTAG, SEINST, Spielergebnisse): opened with the check that its replay
// gives the league file's table, and saved together with the league file.
#pragma once

#include "core/results_file.h"

// The results of the league in the table, alive from OpenLeagueWithResults
// until the next one.
extern ResultsFile LeagueResults;

// Loads LeagueFile into the table (as LoadLeague does) and its results into
// LeagueResults. A results file that does not agree with the league file is
// explained and the user is asked: a cut save can be completed, otherwise the
// league file can become the new starting point. False when the command
// ends: a file could not be read (reported) or the user said "Nein"; nothing
// has been changed then.
bool OpenLeagueWithResults();

// Both files from the table and LeagueResults: the results file first.
Status SaveLeagueWithResults();
