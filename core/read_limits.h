// How large each kind of file may be before it is read, and how long a name
// may be. Every reader checks the size first: a wrong file put in place of a
// data file (a film, a disk image) is refused at once instead of being read
// whole. Each bound is many times what a valid file can hold.
#pragma once

#include <cstddef>

namespace read_limits {

// A league file of 56 clubs with names of 100 characters is under 9 KB.
constexpr std::size_t LeagueFileBytes = 64 * 1024;
// referenz.dat and lignamen.dat: at most 56 names.
constexpr std::size_t NameListBytes = 32 * 1024;
// The delivered texts (bedien.txt is the largest at about 31 KB).
constexpr std::size_t TextFileBytes = 256 * 1024;
// A matchday's pairing list: a few lines of about 60 bytes each.
constexpr std::size_t PairingListBytes = 1024 * 1024;
// The files of the results and the schedule and an imported CSV file carry
// their bounds beside their readers: MaxResultsFileBytes (8 MB,
// core/results_file.h), MaxScheduleFileBytes (1 MB, core/schedule.h),
// results_csv::MaxFileBytes (8 MB, core/results_csv.h). The season archive:
constexpr std::size_t ArchiveFileBytes = 16 * 1024 * 1024;

// Characters of a club name, a league's heading or a user league's name in a
// file; the table layouts show 24 of them.
constexpr std::size_t NameChars = 100;

} // namespace read_limits
