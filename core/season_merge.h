// Adding a finished first-division season to the eternal table.
#pragma once

#include "core/league_store.h"

// Reads the season and the eternal table and adds them up: a season club
// whose name agrees to the letter with eternal clubs adds its counters to
// each of them; any other season club is appended, in season order. On
// success the result is in Clubs/ClubCount (unranked, eternal order first),
// LeagueTitle holds the eternal heading, EternalClubs the merged table and
// EternalCount the count read from the eternal file. A file that cannot be
// read, a result of more than 56 clubs or a counter beyond the 16-bit range
// is refused before anything in memory changes.
Status MergeSeason(const std::string& seasonFile, const std::string& eternalFile);

// MergeSeason's readers, kept from one merge to the next like LoadLeague's.
struct SeasonMergeReaders {
    LeagueReader season;
    LeagueReader eternal;
};
inline SeasonMergeReaders MergeReaders;
