// Results entry without a toolkit: booking one matchday result by the
// two-point rule, the points of directly entered season figures, and the
// matchday's pairing list file.
#pragma once

#include "core/league_store.h"

#include <string>
#include <vector>

// Largest goal count per side in the matchday lists.
constexpr int MaxMatchGoals = 25;

// Books homeGoals:awayGoals to the two clubs (goals, points, won/drawn/lost).
// Refused, with nothing changed, when home and away are the same record, a
// goal count is negative, or a counter would pass the 16-bit range; the
// German message names the club and the counter.
Status BookResult(ClubRecord& home, ClubRecord& away, int homeGoals, int awayGoals);

// Takes a result booked with BookResult back out of the two clubs, exactly.
// Refused, with nothing changed, when a counter would leave the 16-bit range
// (the result cannot have been booked to these clubs).
Status UnbookResult(ClubRecord& home, ClubRecord& away, int homeGoals, int awayGoals);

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

// Removes `line` (from PairingLine) from the end of the pairing list; a list
// left empty is deleted, as it did not exist before its first line. Refused,
// with nothing changed, when the list does not end with that line.
Status RemoveLastPairingLine(const std::string& pairingFile, const std::string& line);

// One O&K of the matchday dialogue: the pairing by club slots and goals.
struct BookedPairing {
    int home = 0;
    int away = 0;
    int homeGoals = 0;
    int awayGoals = 0;
    // The counters changed. False for a repeated O&K without a new home club,
    // which only writes the line again.
    bool counted = false;
    // Its line stands in the pairing list.
    bool listed = false;
};

// The pairings confirmed since the matchday dialogue opened, in order, and
// the pairing list they go to. Booking and taking back go through the two
// functions below only, so whatever else a booking must reach is kept in
// step in one place.
struct MatchdayLog {
    std::string pairingFile;
    // False when the old list could not be deleted: no lines are written.
    bool pairingListUsable = true;
    std::vector<BookedPairing> pairings;
};

// Books `p` (counters when p.counted, then its line) into `clubs` and the log.
// A refused booking changes nothing and is returned. A line that cannot be
// written leaves the booking in place; `lineFailure` then holds why.
Status BookPairing(MatchdayLog& log, ClubTable& clubs, BookedPairing p, Status& lineFailure);

// Takes the last pairing of the log back: its line out of the pairing list
// first, then its counters. On failure nothing changes.
Status UnbookLastPairing(MatchdayLog& log, ClubTable& clubs);

// How many pairings of the log before `index` name `club`, as home or away.
int EarlierBookings(const MatchdayLog& log, std::size_t index, int club);
