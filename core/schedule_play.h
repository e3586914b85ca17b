// The schedule against the kept results: which scheduled pairings are played,
// which matchday the matchday entry opens on, and in which order it offers
// the open pairings.
#pragma once

#include "core/results_file.h"
#include "core/schedule.h"

#include <vector>

// What the results of the current part hold, in the schedule's club indexes.
struct PlayedGames {
    // played[home][away]: a result of home against away is kept.
    std::vector<std::vector<bool>> played;
    // The matchday of that result (0 where none).
    std::vector<std::vector<int>> matchday;
    // The matchday of the result booked last (the last in the file), 0 for none.
    int lastBooked = 0;

    bool isPlayed(const Pairing& p) const;
};

// Results whose clubs the schedule does not know are left out.
PlayedGames PlayedFromResults(const Schedule& schedule, const ResultsFile& results);

// The open pairings of matchday `day` (0-based), in the schedule's order.
std::vector<Pairing> OpenPairings(const Schedule& schedule, int day, const PlayedGames& played);

// The matchday (0-based) the matchday entry opens on: the lowest matchday at
// or after the one booked last that still has open pairings; when none has,
// the lowest with open pairings at all; when nothing is open, the one after
// the last booked (clamped to the schedule).
int OpeningMatchday(const Schedule& schedule, const PlayedGames& played);

// What the entry offers on matchday `day`: its own open pairings first, then
// the open pairings of earlier matchdays (postponed games), earliest first.
std::vector<Pairing> PresetOrder(const Schedule& schedule, int day, const PlayedGames& played);

// Where a pairing booked on matchday `day` stands in the schedule: on that
// matchday, on another (the 0-based day returned), or not at all (-1).
int ScheduledDayOf(const Schedule& schedule, const Pairing& pairing);
