// Clubs and league file bytes for the core tests, the GUI tests and the
// benchmarks: one builder without Qt, so that every one of them makes its
// leagues the same way.
#pragma once

#include "core/league_store.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A club whose points follow from its games by the two-point rule.
inline ClubRecord clubWith(const std::string& name, int won, int drawn, int lost, int goalsFor,
                           int goalsAgainst) {
    ClubRecord c;
    c.Name = name;
    c.Won = static_cast<std::int16_t>(won);
    c.Drawn = static_cast<std::int16_t>(drawn);
    c.Lost = static_cast<std::int16_t>(lost);
    c.GoalsFor = static_cast<std::int16_t>(goalsFor);
    c.GoalsAgainst = static_cast<std::int16_t>(goalsAgainst);
    c.PlusPoints = static_cast<std::int16_t>(2 * won + drawn);
    c.MinusPoints = static_cast<std::int16_t>(2 * lost + drawn);
    return c;
}

// The clubs in slots 0, 1, …; the other slots empty.
inline ClubTable tableOf(const std::vector<ClubRecord>& clubs) {
    ClubTable table{};
    for (std::size_t i = 0; i < clubs.size() && i < table.size(); ++i)
        table[i] = clubs[i];
    return table;
}

// `count` clubs "Verein 1" … with distinct points.
inline std::vector<ClubRecord> numberedClubs(int count) {
    std::vector<ClubRecord> clubs;
    for (int i = 0; i < count; ++i)
        clubs.push_back(
            clubWith("Verein " + std::to_string(i + 1), i % 30, (i * 7) % 11, 3, 40 + i, 20));
    return clubs;
}

// The bytes of a league file holding these clubs, as the program writes it.
// Clubs the format cannot hold are a fault of the test itself: it is said on
// stderr and the bytes stay empty, so that every comparison fails.
inline std::string leagueFile(const std::string& title, const std::vector<ClubRecord>& clubs) {
    std::string bytes;
    const Status s = FormatLeagueFile("test.dat", static_cast<std::int16_t>(clubs.size()), title,
                                      tableOf(clubs), bytes);
    if (!s) {
        std::fprintf(stderr, "league_builder: %s\n", s.message.c_str());
        bytes.clear();
    }
    return bytes;
}

// A league file of `count` numbered clubs.
inline std::string numberedLeague(const std::string& title, int count) {
    return leagueFile(title, numberedClubs(count));
}
