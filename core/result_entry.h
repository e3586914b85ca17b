// Results entry without a toolkit: booking one matchday result by the
// two-point rule, the points of directly entered season figures, and the
// matchday's pairing list file.
#pragma once

#include "core/league_store.h"

#include <string>

// Largest goal count per side in the matchday lists.
constexpr int MaxMatchGoals = 25;

// Books homeGoals:awayGoals to the two clubs (goals, points, won/drawn/lost).
// Refused, with nothing changed, when home and away are the same record, a
// goal count is negative, or a counter would pass the 16-bit range; the
// German message names the club and the counter.
Status BookResult(ClubRecord& home, ClubRecord& away, int homeGoals, int awayGoals);

// Two-point rule for season figures.
constexpr int SeasonPlusPoints(int won, int drawn) {
    return 2 * won + drawn;
}
constexpr int SeasonMinusPoints(int lost, int drawn) {
    return 2 * lost + drawn;
}

// The pairing list beside a league file: its extension replaced by "par"
// ("ligaeins.dat" gives "ligaeins.par", "anliga01.DAT" gives "anliga01.par").
std::string PairingListName(const std::string& leagueFile);

// One line of the pairing list, UTF-8, ended by CR LF: the home name from
// column 1, the away name from column 26, the home goals with their last digit
// in column 52, ":" in column 54, the away goals with their last digit in
// column 58, each goal count between one blank on either side. A name too long
// for its field pushes what follows to the right, behind one blank.
std::string PairingLine(const std::string& homeName, const std::string& awayName, int homeGoals,
                        int awayGoals);

// Appends one line (from PairingLine) to the pairing list in Windows-1252;
// the list is replaced whole, so it only ever holds whole lines.
Status AppendPairingLine(const std::string& pairingFile, const std::string& line);
