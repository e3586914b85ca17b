// "Saison archivieren": a league's season copied into the archive under a
// label the user gives; the season end uses the same steps for the
// 1. Bundesliga.
#pragma once

#include "core/results_file.h"

#include <QString>
#include <string>

// The input box for the label, preset with `preset`. An empty label, one of
// blanks only or without a letter or digit is refused with a German message. `label` is set only
// when Given.
enum class LabelAnswer { Given, Cancelled, Refused };
LabelAnswer AskArchiveLabel(const QString& prompt, const QString& title, const QString& preset,
                            std::string& label);

// Builds and writes the entry of `leagueFile` under `label`. `askReplace`:
// an entry of that name asks first ("Nein" keeps it). Every failure is
// reported; true when the entry is written.
bool ArchiveSeasonUnder(const std::string& leagueFile, const std::string& label, bool askReplace,
                        const QString& title);

// The command of the views menu for one league: the label asked (preset
// "<season> <league title>" from today's date), then archived.
void ArchiveSeasonCommand(const std::string& leagueFile);

// The season's label preset from today's date (the platform's date text).
QString SeasonLabelToday(const std::string& leagueTitle);

// Today from the platform's date text (the system clock where it cannot be read).
ResultDate DateToday();
