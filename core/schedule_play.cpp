/*
 * Matches the kept results against the fixture list. PlayedFromResults builds the club-by-club
 * tables once, and the functions below it only read them, so they must be built again when results
 * or the club list change. A game counts by its direction, home against away, and not by its
 * matchday, so one booked on another day than scheduled is still played. Booked matchdays count
 * from 1, while day parameters and returned days count from 0.
 */
#include "core/schedule_play.h"

#include <algorithm>

bool PlayedGames::isPlayed(const Pairing& p) const {
    // The tables are square, so one size bounds both clubs. An index outside them counts as not
    // played, as does any pairing while the tables are empty.
    return p.home >= 0 && p.away >= 0 && p.home < static_cast<int>(played.size()) &&
           p.away < static_cast<int>(played.size()) &&
           played[static_cast<std::size_t>(p.home)][static_cast<std::size_t>(p.away)];
}

PlayedGames PlayedFromResults(const Schedule& schedule, const ResultsFile& results) {
    const std::size_t n = schedule.clubs.size();
    PlayedGames out;
    out.played.assign(n, std::vector<bool>(n, false));
    out.matchday.assign(n, std::vector<int>(n, 0));
    // Result names to schedule indexes, once per name.
    std::vector<int> index(results.names.size(), -1);
    for (std::size_t i = 0; i < results.names.size(); ++i) {
        const auto it = std::find(schedule.clubs.begin(), schedule.clubs.end(), results.names[i]);
        if (it != schedule.clubs.end())
            index[i] = static_cast<int>(it - schedule.clubs.begin());
    }
    auto clubOf = [&](std::int16_t id) {
        return id >= 0 && static_cast<std::size_t>(id) < index.size()
                   ? index[static_cast<std::size_t>(id)]
                   : -1;
    };
    // Records before the current part are skipped, so a pairing played only in an earlier part
    // stays open.
    for (std::size_t r = CurrentPartStart(results); r < results.records.size(); ++r) {
        const ResultsRecord& rec = results.records[r];
        if (rec.kind != RecordKind::Match)
            continue;
        // Set before the clubs are checked: a match with a club unknown to the schedule still
        // moves lastBooked. The last record wins, even if an earlier one has a higher matchday.
        out.lastBooked = rec.matchday;
        const int home = clubOf(rec.home);
        const int away = clubOf(rec.away);
        if (home < 0 || away < 0 || home == away)
            continue;
        out.played[static_cast<std::size_t>(home)][static_cast<std::size_t>(away)] = true;
        out.matchday[static_cast<std::size_t>(home)][static_cast<std::size_t>(away)] = rec.matchday;
    }
    return out;
}

std::vector<Pairing> OpenPairings(const Schedule& schedule, int day, const PlayedGames& played) {
    std::vector<Pairing> open;
    if (day < 0 || day >= static_cast<int>(schedule.days.size()))
        return open;
    for (const Pairing& p : schedule.days[static_cast<std::size_t>(day)].pairings)
        if (!played.isPlayed(p))
            open.push_back(p);
    return open;
}

int OpeningMatchday(const Schedule& schedule, const PlayedGames& played) {
    const int days = static_cast<int>(schedule.days.size());
    if (days == 0)
        return 0;
    // lastBooked - 1 is the index of the booked matchday itself, so a half-entered one opens
    // again: after matchday 5 the search starts at index 4. With nothing booked, -1 becomes 0.
    // std::clamp needs days - 1 to be at least 0, hence the early return for an empty schedule.
    const int from = std::clamp(played.lastBooked - 1, 0, days - 1);
    for (int d = from; d < days; ++d)
        if (!OpenPairings(schedule, d, played).empty())
            return d;
    for (int d = 0; d < from; ++d)
        if (!OpenPairings(schedule, d, played).empty())
            return d;
    // No second -1 here: read as an index, lastBooked already means the following matchday. In 34
    // days, 5 gives index 5 (matchday 6), and 34 is held at 33.
    return std::min(played.lastBooked, days - 1);
}

std::vector<Pairing> PresetOrder(const Schedule& schedule, int day, const PlayedGames& played) {
    std::vector<Pairing> order = OpenPairings(schedule, day, played);
    for (int d = 0; d < day && d < static_cast<int>(schedule.days.size()); ++d)
        for (const Pairing& p : OpenPairings(schedule, d, played))
            order.push_back(p);
    return order;
}

int ScheduledDayOf(const Schedule& schedule, const Pairing& pairing) {
    int day = -1;
    int index = -1;
    return FindPairing(schedule, pairing.home, pairing.away, day, index) ? day : -1;
}
