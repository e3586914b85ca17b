// The fixture list of a league: a double round robin ("jeder gegen jeden",
// Hin- und Rückrunde), its edits (home and away swapped, a pairing moved to
// another matchday, dates), and the schedule file beside the league file.
//
// Clubs are addressed by their index into Schedule::clubs, which holds the
// league's names in slot order when the schedule was made; a schedule fits a
// league as long as the league still has exactly these names in this order.
#pragma once

#include "core/status.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

constexpr int MinScheduleClubs = 2;
constexpr int MaxScheduleClubs = 56;
// Matchdays a file may hold: twice the most clubs, and room for added ones.
constexpr int MaxScheduleDays = 250;
// A schedule of 56 clubs is about 170 KB; anything far beyond is not one.
constexpr std::size_t MaxScheduleFileBytes = 1024 * 1024;

struct Pairing {
    int home = 0;
    int away = 0;
    bool operator==(const Pairing&) const = default;
};

struct ScheduleDay {
    std::string date; // "d.m.yyyy" or empty
    std::vector<Pairing> pairings;
    bool operator==(const ScheduleDay&) const = default;
};

struct Schedule {
    std::vector<std::string> clubs; // UTF-8, the league's slot order
    std::vector<ScheduleDay> days;  // days[0] is matchday 1
    bool operator==(const Schedule&) const = default;
};

// Matchdays of the double round robin: 2(n-1) for an even count, 2n for an odd one.
int RoundRobinDays(int clubs);

// First half by the circle method (rounds of the canonical factorisation,
// started two rounds in so that no break of the first half meets the turn),
// second half the same rounds with home and away swapped. With an odd count
// one club per matchday has no game ("spielfrei"). `clubs` needs 2..56 names.
Schedule GenerateSchedule(const std::vector<std::string>& clubs);

// Clubs without a pairing on matchday `day` (0-based), in index order.
std::vector<int> IdleClubs(const Schedule& schedule, int day);

// Swaps home and away of pairing `index` of `day` and of its return match, so
// that every pairing stays once in each direction. False when there is no
// such pairing.
bool SwapHomeAway(Schedule& schedule, int day, int index);

// Moves pairing `index` of `day` to the end of matchday `toDay`; `toDay` may be
// one past the last matchday, which adds a matchday. False when out of range.
bool MovePairing(Schedule& schedule, int day, int index, int toDay);

// Where the pairing home-away stands: its day and index, or false.
bool FindPairing(const Schedule& schedule, int home, int away, int& day, int& index);

// "d.m.yyyy" (also with leading zeros, also with "/" or "-") into its parts;
// false unless it is a real date of the years 1900 to 2199.
bool ParseDate(std::string_view text, int& day, int& month, int& year);
// The stored form, "d.m.yyyy".
std::string FormatDate(int day, int month, int year);
// The date `weeks` weeks after day.month.year.
std::string AddWeeks(int day, int month, int year, int weeks);
// Matchday i gets the first date plus i weeks.
void SpreadDatesWeekly(Schedule& schedule, int day, int month, int year);

// "ligaeins.dat" -> "ligaeins.spl": the first nine characters and "spl", as
// the pairing and text files are named; for a path, the name beside the file.
std::string ScheduleFileName(const std::string& leagueFile);

// Reads and checks the whole file; on failure `out` is unchanged.
Status ReadScheduleFile(const std::string& file, Schedule& out);
Status ParseScheduleFile(std::string_view bytes, const std::string& file, Schedule& out);
// The file content (Windows-1252, CR LF), or why it cannot be written.
Status FormatScheduleFile(const std::string& file, const Schedule& schedule, std::string& bytes);
// Replaces the file only once the new content is complete on disk.
Status WriteScheduleFile(const std::string& file, const Schedule& schedule);

// Whether the schedule was made for a league with these names in this order.
bool ScheduleFitsLeague(const Schedule& schedule, const std::vector<std::string>& names);
