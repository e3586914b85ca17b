// Selection ranking: plus points, fewer minus points, goal difference, goals
// scored; a club equal on all four keys wins against the best one so far.
#include "core/ranking.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

bool replacesBest(const ClubRecord& c, const ClubRecord& b) {
    if (c.PlusPoints < b.PlusPoints)
        return false;
    if (c.PlusPoints > b.PlusPoints)
        return true;
    if (c.MinusPoints > b.MinusPoints)
        return false;
    if (c.MinusPoints < b.MinusPoints)
        return true;
    // 16-bit differences, as the counters are 16-bit.
    const auto diffC = static_cast<std::int16_t>(c.GoalsFor - c.GoalsAgainst);
    const auto diffB = static_cast<std::int16_t>(b.GoalsFor - b.GoalsAgainst);
    if (diffC < diffB)
        return false;
    if (diffC > diffB)
        return true;
    return !(c.GoalsFor < b.GoalsFor);
}

} // namespace

void SortClubs(ClubTable& table, int count) {
    for (int j = 0; j < count - 1; ++j) {
        int best = j;
        for (int i = j + 1; i < count; ++i)
            if (replacesBest(table[i], table[best]))
                best = i;
        if (best != j)
            std::swap(table[j], table[best]);
    }
}

void SortTable() {
    SortClubs(Clubs, ClubCount);
}

std::vector<int> RankedOrder(const ClubTable& table, int count) {
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    for (int j = 0; j < count - 1; ++j) {
        int best = j;
        for (int i = j + 1; i < count; ++i)
            if (replacesBest(
                    table[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])],
                    table[static_cast<std::size_t>(order[static_cast<std::size_t>(best)])]))
                best = i;
        std::swap(order[static_cast<std::size_t>(j)], order[static_cast<std::size_t>(best)]);
    }
    return order;
}
