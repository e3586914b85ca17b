// The one dispatch of a league command: MenuMode says which command, the
// arguments say which league.
#pragma once

#include <string>

class Ligamenu;

enum class CreationPath { ReferenceList, ClubCount };

enum MenuModes : short {
    ModeMatchday = 1,
    ModeSeasonEntry = 2,
    ModeEternal = 3,
    ModeShow = 4,
    ModePrint = 5,
    ModeCreate = 7,
    ModeResults = 8, // the kept results: Spielergebnisse
    ModeRename = 20,
    ModeSchedule = 30,
    // Results to and from other programs (the "E&xport" menu).
    ModeImportResults = 40,
    ModeResultsCsv = 41,
    ModeResultsHtml = 42,
    ModeScheduleCsv = 43,
    ModeScheduleHtml = 44,
    ModeViews = 50,
    ModeArchive = 51,    // "Saison archi&vieren …"
    ModeNextSeason = 52, // "&Nächste Saison …"
};

// Runs the command of MenuMode on one league. `chooser` is the league chooser
// when it runs from there (it is closed on the way), null from the menu bar
// or the user-league dialogue.
void RunLeagueCommand(const std::string& file, const std::string& creationTitle, CreationPath path,
                      Ligamenu* chooser = nullptr);

// MESSAGE1: "Liga ist noch nicht erstellt!"
void ShowMessage1();
// The league chooser LIGAMENU for the current MenuMode.
void OpenLigamenu();
