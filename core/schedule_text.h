// The schedule as text through the column engine: per matchday, and per club.
// The same routines write the text file, the table window and the paper.
#pragma once

#include "core/column_writer.h"
#include "core/schedule.h"

#include <string>

// Heading line (title and "Spielplan"), a separator, then each matchday:
// "N. Spieltag" with its date, one line per pairing, the idle clubs.
// `firstDay`..`lastDay` are 0-based and inclusive.
void renderScheduleDays(ColumnMedium& medium, const Schedule& schedule, const std::string& title,
                        int firstDay, int lastDay);
// One club's games in matchday order: matchday, date, home or away, opponent.
void renderScheduleClub(ColumnMedium& medium, const Schedule& schedule, const std::string& title,
                        int club);

// The whole schedule per matchday, then every club's games, as the text file
// holds it (UTF-8, CR LF).
std::string scheduleText(const Schedule& schedule, const std::string& title);

// "ligaeins.dat" -> "ligaeins.spt", beside the league file.
std::string ScheduleTextFileName(const std::string& leagueFile);
// Writes the text file (Windows-1252, CR LF) through the safe replace.
Status WriteScheduleTextFile(const std::string& leagueFile, const Schedule& schedule,
                             const std::string& title);
