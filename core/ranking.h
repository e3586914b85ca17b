// Ranking of the loaded table by the two-point rule.
#pragma once

#include "core/league_store.h"

#include <vector>

// Ranks slots 0..count-1 of `table` in place (a selection procedure whose
// handling of exact ties is part of the program's behaviour).
void SortClubs(ClubTable& table, int count);

// The slots of `table` in the order SortClubs would give them, without
// moving a record: order[0] is the leader's slot.
std::vector<int> RankedOrder(const ClubTable& table, int count);

// Ranks Clubs slots 0..ClubCount-1.
void SortTable();
