// Ranking of the loaded table by the two-point rule.
#pragma once

#include "core/league_store.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Ranks slots 0..count-1 of `table` in place (a selection procedure whose
// handling of exact ties is part of the program's behaviour).
void SortClubs(ClubTable& table, int count, TieBreak tieBreak = TieBreak::GoalDifference);

// The slots of `table` in the order SortClubs would give them, without
// moving a record: order[0] is the leader's slot.
std::vector<int> RankedOrder(const ClubTable& table, int count,
                             TieBreak tieBreak = TieBreak::GoalDifference);
// The same for clubs held without empty slots.
std::vector<int> RankedOrder(std::span<const ClubRecord> clubs,
                             TieBreak tieBreak = TieBreak::GoalDifference);

// The four keys of the goal difference rule in one number: a larger number
// ranks higher, and equal numbers are clubs the selection takes as equal.
inline std::uint64_t RankKey(std::int16_t plusPoints, std::int16_t minusPoints,
                             std::int16_t goalsFor, std::int16_t goalsAgainst) {
    const auto biased = [](std::int16_t v) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(v) ^ 0x8000u);
    };
    const auto diff = static_cast<std::int16_t>(goalsFor - goalsAgainst);
    return biased(plusPoints) << 48 | (0xFFFFu - biased(minusPoints)) << 32 | biased(diff) << 16 |
           biased(goalsFor);
}

// RankedOrder for the same clubs over and over while their figures change
// (the position chart ranks after every matchday). The clubs stay sorted by
// their keys from one call to the next, so a call is an insertion pass over a
// nearly sorted order plus a replay of the selection's exchanges within each
// group of equal clubs, instead of the selection's count² comparisons. The
// result is RankedOrder's, ties included.
class RepeatedRanking {
public:
    // With the goal quotient each call is a RankedOrder of its own. At most
    // TableSlots clubs.
    explicit RepeatedRanking(int count, TieBreak tieBreak = TieBreak::GoalDifference);
    // order[r]: the slot at rank r, as RankedOrder(table, count) gives it.
    const std::vector<int>& rank(const ClubTable& table);
    // The same from each slot's RankKey (the goal difference rule only).
    const std::vector<int>& rank(std::span<const std::uint64_t> keys);
    // The same, slot i's key being the eight bytes at keys + i * stride (rows
    // of figures that begin with their key).
    const std::vector<int>& rank(const std::byte* keys, std::size_t stride);

private:
    struct Entry {
        std::uint64_t key; // larger ranks higher
        int slot;
    };
    std::vector<Entry> m_byKey;        // a sentinel, then the best key first; kept between calls
    std::vector<int> m_order, m_where; // the selection's slots and where each club is
    std::vector<std::uint64_t> m_keys;
    TieBreak m_tieBreak;
};

// Ranks Clubs slots 0..ClubCount-1.
void SortTable();
