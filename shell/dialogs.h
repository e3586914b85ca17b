// One entry point per dialogue. Each opens its dialogue modally after the
// caller has set the program-wide values it reads (LeagueFile, MenuMode, ...).
#pragma once

// entry/
void OpenSpieltag(); // SPIELTAG: matchday entry for LeagueFile
void OpenSeinst(); // SEINST: season entry and correction for LeagueFile (caller set the hourglass)

// setup/
void OpenAnzahl();   // ANZAHL: club count, then the name entry, for LeagueFile/LeagueTitle
void OpenLig1Erst(); // LIG1ERST: the first division from the reference list
void OpenAnligen();  // ANLIGEN: the user leagues, for MenuMode and SavedStatus (caller set the
                     // hourglass)

// output/
void OpenDrucker();  // DRUCKER: print the league LeagueFile
void OpenDrucker1(); // DRUCKER1: print the eternal table in memory
void OpenDrucker2(); // DRUCKER2: print the text file LeagueFile

// eternal/
void OpenEwmenue();  // EWMENUE: the eternal table dialogue
void OpenEwigein();  // EWIGEIN: eternal table correction (caller set the red status and hourglass)
void OpenSaisonab(); // SAISONAB: season end
void PrintEternalTableCommand(); // loads ligaewig.dat and opens DRUCKER1

// schedule/
void OpenSpielplan(); // SPIELPLAN: the fixture list of LeagueFile

// extras/
void OpenStatist();  // STATIST
void OpenBedienun(); // BEDIENUN
void OpenInfo();     // INFO

// views/
void OpenAnsicht(); // ANSICHT: the tables from the results of LeagueFile, once they agree

// archive/
void OpenArchiv(); // ARCHIV: the season archive in the folder archiv
