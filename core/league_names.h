// The names file lignamen.dat of the thirty user leagues: the count, then one
// quoted name per line.
#pragma once

#include "core/status.h"

#include <string>
#include <vector>

constexpr int UserLeagueSlots = 30;

inline const char* const LeagueNamesFile = "lignamen.dat";

// The captions the slots carry when no names file can be read.
const std::vector<std::string>& DefaultLeagueNames();

// Reads the names in file order (all of them, also beyond slot 30). On a
// failure `names` holds the names read before the fault.
Status ReadLeagueNames(std::vector<std::string>& names);

// Rewrites the file completely: the count, then every name quoted on its own line.
Status WriteLeagueNames(const std::vector<std::string>& names);

// "anliga" + two-digit slot + ".DAT".
std::string UserLeagueFile(int slot);
