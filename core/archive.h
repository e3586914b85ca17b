// The season archive: the folder "archiv" of the data directory holds one
// league file and one results file per season and league
// ("archiv/1977-78-1-bundesliga.dat" and ".erg"), whose heading is the
// entry's label ("1977/78 1. Bundesliga"), and "archiv/vereine.dat", the
// names that belong to one club (a name list: pairs of a name of the archive
// and the club's name in the all-time table). Nothing here writes into the
// archive; the views read it.
#pragma once

#include "core/column_writer.h"
#include "core/league_store.h"
#include "core/results_file.h"
#include "core/status.h"

#include <string>
#include <utility>
#include <vector>

inline const char* const ArchiveFolder = "archiv";
inline const char* const ArchiveAliasFile = "archiv/vereine.dat";

// "1977/78 1. Bundesliga" gives "1977-78-1-bundesliga": lower case, umlauts
// as ae, oe, ue, ss, every other run of characters but letters and digits a
// single "-".
std::string ArchiveSlug(const std::string& label);

struct ArchiveEntry {
    std::string label;      // the heading of its league file
    std::string leagueFile; // "archiv/1977-78-1-bundesliga.dat"
};

// Every entry of `folder`, ordered by label. A missing folder is an empty
// archive; a league file that cannot be read is refused with its message,
// or, given `leftOut`, left out of the listing with its message kept there:
// one stray or broken file must not hide every other season.
// What is read stays in memory: a file is read again only when it changed
// (size, times, or another file under its name); so do the results files
// read for HeadToHead. The listing itself is kept while the folder and its
// league files are unchanged.
Status ListArchive(const std::string& folder, std::vector<ArchiveEntry>& out,
                   std::vector<Status>* leftOut = nullptr);

// How often a listing has read an archive folder's names (a kept listing
// does not): for the tests and the latency harness.
std::size_t ArchiveFolderReads();

// Reads and lists the archive's league files ahead of the first listing
// (the start's idle time). Nothing is reported or asked: a file that cannot
// be read this way is read, and reported, by the listing.
void PreloadArchive(const std::string& folder);

// One entry's league and results, checked against each other.
Status ReadArchiveEntry(const ArchiveEntry& entry, LeagueData& league, ResultsFile& results);

// name of the archive -> name of the club (missing file: no aliases).
using Aliases = std::vector<std::pair<std::string, std::string>>;
Status ReadAliases(const std::string& file, Aliases& out);
// The club a name stands for: its alias target, or the name itself.
const std::string& ClubOf(const Aliases& aliases, const std::string& name);

// Every club of the archive under its own name (aliases joined), sorted.
// `justListed`: the entries come from a listing made a moment ago, whose
// check of the files stands; the clubs gathered from them then are taken
// again.
Status ArchiveClubs(const std::vector<ArchiveEntry>& entries, const Aliases& aliases,
                    std::vector<std::string>& out, bool justListed = false);

// A club's season: its label, final position and line of the final table.
struct ClubSeason {
    std::string label;
    std::string name; // the name it bore that season
    int position = 0;
    ClubRecord record;
};

// The seasons of `club` (under any of its names), in the order of `entries`.
Status ClubAcrossSeasons(const std::vector<ArchiveEntry>& entries, const Aliases& aliases,
                         const std::string& club, std::vector<ClubSeason>& out);

// The results of two clubs against each other in every season of the archive.
struct ArchivedMatch {
    std::string label;
    int matchday = 0;
    ResultDate date = 0;
    std::string home, away;
    int homeGoals = 0, awayGoals = 0;
};
Status HeadToHead(const std::vector<ArchiveEntry>& entries, const Aliases& aliases,
                  const std::string& clubA, const std::string& clubB,
                  std::vector<ArchivedMatch>& out);

// The club's seasons on any medium of the column engine, and as a text file in the league text
// layout's manner: season, position, games, won, drawn, lost, goals, points.
void renderClubSeasons(ColumnMedium& medium, const std::string& club,
                       const std::vector<ClubSeason>& seasons, const std::string& date);
std::string ClubSeasonsText(const std::string& club, const std::vector<ClubSeason>& seasons,
                            const std::string& date);

// ---- Archiving: a league's season copied into the archive ----

// The label as it is stored (blanks at both ends taken off), or why it cannot
// be one: empty, or without a letter or digit for the file name.
Status CheckArchiveLabel(const std::string& label, std::string& trimmed);

// "archiv/<slug>.dat" and its results and schedule files beside it.
std::string ArchiveLeagueFile(const std::string& label);
std::string ArchiveResultsFile(const std::string& label);
std::string ArchiveScheduleFile(const std::string& label);

// Whether an entry of that file name is in the archive (two labels of one
// slug are one entry).
bool ArchiveEntryExists(const std::string& label);

// The season's label from a date: July to December begin a season
// (1.7.1995 -> "1995/96"), January to June end one (12.5.1996 -> "1995/96");
// followed by a blank and `title` when it is not empty.
std::string SeasonLabel(ResultDate date, const std::string& title);

// The goal quotient for a season labelled before 1969/70 ("1968/69 …"), as
// the DFB ranked clubs level on points until then; the goal difference else.
TieBreak TieBreakOfSeason(const std::string& label);

// The bytes of an archived season, built from a league file and its results
// (and schedule) file: the league file under the label as its heading, the
// results with a save mark of that league file, the schedule as it is.
struct ArchivedSeason {
    std::string label;
    std::string leagueBytes;
    std::string resultsBytes;
    std::string scheduleBytes; // empty: the league has no schedule
};

// Fails (German) when the label is refused, a file cannot be read, or the
// league file and its results do not agree (the table changed by hand).
Status BuildArchivedSeason(const std::string& leagueFile, const std::string& label,
                           ArchivedSeason& out);

// Writes the entry through the safe replace: results and schedule first, the
// league file (which makes the entry) last; a schedule of an earlier entry of
// that name that the new one lacks is removed. Creates the archive folder.
Status WriteArchivedSeason(const ArchivedSeason& season);

// ---- The next season of a league, from this one's clubs ----

// The league's clubs in the order of its table.
std::vector<std::string> ClubsInTableOrder(const LeagueData& league);

// How many clubs go down by default: a sixth of the league, at least one
// (18 clubs: 3, 16: 2), never all but one.
int UsualRelegation(int clubCount);

// The next season's league: the kept clubs in their order, then the
// promoted ones, every figure 0, under `title` (a heading that begins with
// its season, "1994/95 1. Bundesliga", goes on to "1995/96"). Refused (German) for fewer
// than 2 or more than 56 clubs, an empty name, a name above 100 characters,
// with a double quote, or one name twice.
Status BuildNextSeason(const std::string& title, const std::vector<std::string>& kept,
                       const std::vector<std::string>& promoted, LeagueData& out);

// Writes the next season over `leagueFile`: the schedule of the old clubs
// removed first, then a results file holding only the start of a new season
// (dated `start`) and the league file, each through the safe replace.
Status WriteNextSeason(const std::string& leagueFile, const LeagueData& next, ResultDate start);

// Whether the current season of `leagueFile` has results that no entry of
// the archive holds: its results file's current part has a result and no
// entry's results are the same ones. No results file, or one without a
// result: nothing to keep, false. `heldAs`, when given, gets the label of the
// entry that holds the season (empty when none does).
Status SeasonNotArchived(const std::string& leagueFile, const std::string& folder, bool& out,
                         std::string* heldAs = nullptr);

// A league created anew over `leagueFile` (its figures as given, usually 0):
// a results file beside it gets a new part from `start`, so that the next
// opening finds table and results in agreement; the parts before stay
// readable. Without a results file, or with one that cannot be read, only the
// league file is written, as before.
Status WriteNewLeague(const std::string& leagueFile, const LeagueData& league, ResultDate start);
