// Selection ranking: plus points, fewer minus points, goal difference (or the
// goal quotient of an old season), goals scored; a club equal on all four keys
// wins against the best one so far.
#include "core/ranking.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

bool replacesBest(const ClubRecord& c, const ClubRecord& b, bool quotient = false) {
    if (c.PlusPoints < b.PlusPoints)
        return false;
    if (c.PlusPoints > b.PlusPoints)
        return true;
    if (c.MinusPoints > b.MinusPoints)
        return false;
    if (c.MinusPoints < b.MinusPoints)
        return true;
    if (quotient) {
        // c.GoalsFor / c.GoalsAgainst against b's, multiplied out.
        const std::int64_t qc = std::int64_t{c.GoalsFor} * b.GoalsAgainst;
        const std::int64_t qb = std::int64_t{b.GoalsFor} * c.GoalsAgainst;
        if (qc < qb)
            return false;
        if (qc > qb)
            return true;
        return !(c.GoalsFor < b.GoalsFor);
    }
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

void SortClubs(ClubTable& table, int count, TieBreak tieBreak) {
    const bool quotient = tieBreak == TieBreak::GoalQuotient;
    for (int j = 0; j < count - 1; ++j) {
        int best = j;
        for (int i = j + 1; i < count; ++i)
            if (replacesBest(table[i], table[best], quotient))
                best = i;
        if (best != j)
            std::swap(table[j], table[best]);
    }
}

void SortTable() {
    SortClubs(Clubs, ClubCount);
}

std::vector<int> RankedOrder(const ClubTable& table, int count, TieBreak tieBreak) {
    return RankedOrder(
        std::span<const ClubRecord>(table.data(), static_cast<std::size_t>(std::max(count, 0))),
        tieBreak);
}

std::vector<int> RankedOrder(std::span<const ClubRecord> table, TieBreak tieBreak) {
    const int count = static_cast<int>(table.size());
    const bool quotient = tieBreak == TieBreak::GoalQuotient;
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    for (int j = 0; j < count - 1; ++j) {
        int best = j;
        for (int i = j + 1; i < count; ++i)
            if (replacesBest(table[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])],
                             table[static_cast<std::size_t>(order[static_cast<std::size_t>(best)])],
                             quotient))
                best = i;
        std::swap(order[static_cast<std::size_t>(j)], order[static_cast<std::size_t>(best)]);
    }
    return order;
}

RepeatedRanking::RepeatedRanking(int count, TieBreak tieBreak)
    : m_byKey(static_cast<std::size_t>(std::max(count, 0))), m_order(m_byKey.size()),
      m_where(m_byKey.size()), m_keys(m_byKey.size()), m_tieBreak(tieBreak) {
    for (std::size_t i = 0; i < m_byKey.size(); ++i)
        m_byKey[i] = Entry{0, static_cast<int>(i)};
}

const std::vector<int>& RepeatedRanking::rank(const ClubTable& table) {
    const std::size_t n = m_byKey.size();
    // A quotient is no key of 16 bits; those few old seasons rank in full.
    if (m_tieBreak == TieBreak::GoalQuotient) {
        m_order = RankedOrder(table, static_cast<int>(n), m_tieBreak);
        return m_order;
    }
    for (std::size_t i = 0; i < n; ++i)
        m_keys[i] = RankKey(table[i].PlusPoints, table[i].MinusPoints, table[i].GoalsFor,
                            table[i].GoalsAgainst);
    return rank(m_keys);
}

const std::vector<int>& RepeatedRanking::rank(std::span<const std::uint64_t> keys) {
    const std::size_t n = m_byKey.size();
    Entry* byKey = m_byKey.data();
    for (std::size_t i = 0; i < n; ++i)
        byKey[i].key = keys[static_cast<std::size_t>(byKey[i].slot)];
    // From one matchday to the next few clubs pass each other.
    for (std::size_t i = 1; i < n; ++i) {
        const Entry e = byKey[i];
        if (!(byKey[i - 1].key < e.key))
            continue;
        std::size_t j = i;
        do {
            byKey[j] = byKey[j - 1];
            --j;
        } while (j > 0 && byKey[j - 1].key < e.key);
        byKey[j] = e;
    }
    int* order = m_order.data();
    // Without equal keys the selection's order is the order of the keys.
    bool ties = false;
    for (std::size_t i = 1; i < n; ++i)
        ties |= byKey[i].key == byKey[i - 1].key;
    if (!ties) {
        for (std::size_t r = 0; r < n; ++r)
            order[r] = byKey[r].slot;
        return m_order;
    }
    // The selection takes, for each rank in turn, the last of the remaining
    // slots that holds the best key and exchanges it with the slot of that
    // rank. The best remaining key is that of the group byKey is at, so only
    // the group's own clubs compete: the one in the latest slot now.
    int* where = m_where.data();
    for (std::size_t i = 0; i < n; ++i)
        order[i] = where[i] = static_cast<int>(i);
    const auto place = [order, where](std::size_t r, int slot) {
        const int from = where[slot];
        const int displaced = order[r];
        order[from] = displaced;
        where[displaced] = from;
        order[r] = slot;
        where[slot] = static_cast<int>(r);
    };
    for (std::size_t r = 0; r < n;) {
        std::size_t end = r + 1;
        while (end < n && byKey[end].key == byKey[r].key)
            ++end;
        if (end == r + 1) {
            place(r, byKey[r].slot);
            ++r;
            continue;
        }
        for (; r < end; ++r) {
            // byKey[..r) holds the group's clubs already placed.
            std::size_t pick = r;
            int latest = where[byKey[r].slot];
            for (std::size_t k = r + 1; k < end; ++k)
                if (where[byKey[k].slot] > latest) {
                    latest = where[byKey[k].slot];
                    pick = k;
                }
            std::swap(byKey[r], byKey[pick]);
            place(r, byKey[r].slot);
        }
    }
    return m_order;
}
