// Selection ranking: plus points, fewer minus points, goal difference (or the
// goal quotient of an old season), goals scored; a club equal on all four keys
// wins against the best one so far.
#include "core/ranking.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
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
    : m_byKey(static_cast<std::size_t>(std::clamp(count, 0, TableSlots)) + 1),
      m_order(m_byKey.size() - 1), m_where(m_order.size()), m_keys(m_order.size()),
      m_tieBreak(tieBreak) {
    // The entry before the first holds the largest key, so that the
    // insertion pass needs no check for the front.
    m_byKey[0] = Entry{~std::uint64_t{0}, -1};
    for (std::size_t i = 0; i < m_order.size(); ++i)
        m_byKey[i + 1] = Entry{0, static_cast<int>(i)};
}

const std::vector<int>& RepeatedRanking::rank(const ClubTable& table) {
    const std::size_t n = m_order.size();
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

namespace {

// 0, 1, 2, ...: where each slot is before the selection moves any.
constexpr auto kIdentity = [] {
    std::array<int, TableSlots> a{};
    for (int i = 0; i < TableSlots; ++i)
        a[static_cast<std::size_t>(i)] = i;
    return a;
}();

} // namespace

const std::vector<int>& RepeatedRanking::rank(std::span<const std::uint64_t> keys) {
    return rank(reinterpret_cast<const std::byte*>(keys.data()), sizeof(std::uint64_t));
}

const std::vector<int>& RepeatedRanking::rank(const std::byte* keys, std::size_t stride) {
    const std::size_t n = m_order.size();
    Entry* const byKey = m_byKey.data() + 1;
    for (std::size_t i = 0; i < n; ++i)
        std::memcpy(&byKey[i].key, keys + static_cast<std::size_t>(byKey[i].slot) * stride,
                    sizeof(std::uint64_t));
    // From one matchday to the next few clubs pass each other.
    for (std::size_t i = 1; i < n; ++i) {
        const Entry e = byKey[i];
        if (!(byKey[i - 1].key < e.key))
            continue;
        Entry* j = byKey + i;
        do {
            *j = j[-1];
            --j;
        } while (j[-1].key < e.key);
        *j = e;
    }
    int* const order = m_order.data();
    // Bit r: the club at rank r is level on every key with the next one.
    static_assert(TableSlots <= 64, "one bit per rank");
    std::uint64_t level = 0;
    for (std::size_t i = n; i-- > 1;)
        level = level << 1 | std::uint64_t{byKey[i - 1].key == byKey[i].key};
    // Without equal keys the selection's order is the order of the keys.
    if (level == 0) {
        for (std::size_t r = 0; r < n; ++r)
            order[r] = byKey[r].slot;
        return m_order;
    }
    // The selection takes, for each rank in turn, the last of the remaining
    // slots that holds the best key and exchanges it with the slot of that
    // rank. The best remaining key is that of the group byKey is at, so only
    // the group's own clubs compete: the one in the latest slot now.
    int* const where = m_where.data();
    std::memcpy(order, kIdentity.data(), n * sizeof(int));
    std::memcpy(where, kIdentity.data(), n * sizeof(int));
    // No choice looks again at where a placed club was.
    const auto place = [order, where](std::size_t r, int slot) {
        const int from = where[slot];
        const int displaced = order[r];
        order[from] = displaced;
        where[displaced] = from;
        order[r] = slot;
    };
    std::size_t r = 0;
    while (level >> r != 0) {
        // Clubs alone in their key up to the next group, then the group.
        const std::size_t group = r + static_cast<std::size_t>(std::countr_zero(level >> r));
        for (; r < group; ++r)
            place(r, byKey[r].slot);
        const std::size_t end =
            group + 1 + static_cast<std::size_t>(std::countr_one(level >> group));
        for (; r < end; ++r) {
            // byKey[..r) holds the group's clubs already placed.
            std::size_t pick = r;
            int latest = where[byKey[r].slot];
            for (std::size_t k = r + 1; k < end; ++k) {
                const int at = where[byKey[k].slot];
                const bool later = at > latest;
                latest = later ? at : latest;
                pick = later ? k : pick;
            }
            std::swap(byKey[r], byKey[pick]);
            place(r, byKey[r].slot);
        }
    }
    // No group left: no later choice looks at where a club is.
    for (; r < n; ++r)
        order[r] = byKey[r].slot;
    return m_order;
}
