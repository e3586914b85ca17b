// The results file of a league: every booked result, every direct change of a
// club's figures and every point deduction, kept beside the league file, and
// the replay that gives the table back from them.
//
// The file ("ligaeins.erg" beside "ligaeins.dat") is Windows-1252 with CR LF,
// one record per line, items separated by commas, texts in double quotes,
// numbers bare, like the league file:
//
//   "Tabuliga-Ergebnisse",1                        first line, format 1
//   "Beginn","20.12.2026"                          start of a part: every club at 0
//   "Stand","VfL Bochum",5,2,1,20,10,12,4          a club's figures at the start of
//                                                  the part (W, D, L, goals for,
//                                                  against, plus, minus points)
//   "Spiel",1,"20.08.1994","Bayern München","VfL Bochum",3,1
//                                                  matchday, date, home, away, goals
//   "Berichtigung","VfL Bochum",<7 before>,<7 after>
//                                                  figures set directly (SEINST);
//                                                  the replay applies the difference
//   "Abzug","Dynamo Dresden",4,0,"Lizenzentzug"    plus points taken, minus points
//                                                  added, reason
//   "Sicherung","<16 hex>","<16 hex>"              checksums of the league file
//                                                  before and after the last save
//
// Only the records after the last "Beginn" make the table: a league file taken
// as a new starting point gets a new "Beginn", and what came before stays in the
// file for reading. "Stand" lines only follow their "Beginn" directly. A date
// may be empty (""). Clubs are named, not numbered, so the file reads by hand;
// the replay finds them by name in the league file.
//
// Views, fixtures and imports read a file with ReadResultsFile, walk
// `records` (kind Match for the results; `names[home]`, `names[away]` are the
// clubs) from CurrentPartStart, and map names to league slots with
// MapClubSlots or replay with ReplayResults and a filter.
#pragma once

#include "core/league_store.h"
#include "core/status.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// "ligaeins.dat" gives "ligaeins.erg", "anliga01.DAT" gives "anliga01.erg":
// the extension replaced, as for the pairing list and the table text.
std::string ResultsFileName(const std::string& leagueFile);

// A file above this is refused before it is read (3,080 results take about
// 250 KB). Names above MaxResultsName characters are refused with their line.
constexpr std::size_t MaxResultsFileBytes = 8 * 1024 * 1024;
constexpr std::size_t MaxResultsName = 100;

// A date as yyyymmdd (19940820); 0 means none.
using ResultDate = std::int32_t;
// "20.08.1994", or "" for 0.
std::string DateText(ResultDate date);
// Reads "20.08.1994" or "20.8.1994" (or "" as 0); false for anything else or
// a day that the month does not have.
bool ParseDate(std::string_view text, ResultDate& date);

// A club's seven counters without its name.
struct Figures {
    std::int16_t Won = 0, Drawn = 0, Lost = 0, GoalsFor = 0, GoalsAgainst = 0, PlusPoints = 0,
                 MinusPoints = 0;
    bool operator==(const Figures&) const = default;
};
Figures FiguresOf(const ClubRecord& club);
void SetFigures(ClubRecord& club, const Figures& figures);

enum class RecordKind : std::uint8_t { Start, Stand, Match, Change, Deduction };

// What a Stand or a Change record sets: a club's figures before and after
// (a Stand's in `after`).
struct FiguresChange {
    Figures before;
    Figures after;
    bool operator==(const FiguresChange&) const = default;
};

// One line of the file. Clubs are indexes into ResultsFile::names. The few
// records with figures keep them apart, so that a record is 32 bytes: a
// season of results is read at every opening and kept while the program runs.
struct ResultsRecord {
    RecordKind kind = RecordKind::Match;
    std::int16_t matchday = 0;   // Match: 1..32767
    int line = 0;                // line of the file it was read from; 0 for a new record
    ResultDate date = 0;         // Start, Match
    std::int16_t home = -1;      // Match: home club; Stand, Change, Deduction: the club
    std::int16_t away = -1;      // Match: away club
    std::int16_t homeGoals = 0;  // Match
    std::int16_t awayGoals = 0;  // Match
    std::int16_t plusTaken = 0;  // Deduction: plus points taken
    std::int16_t minusAdded = 0; // Deduction: minus points added
    std::int32_t reason = -1;    // Deduction: index into ResultsFile::reasons
    std::int32_t figures = -1;   // Stand, Change: index into ResultsFile::figures
};

// Checksums of the league file's bytes as they are expected before and after
// a save (LeagueChecksum).
struct SaveMark {
    std::uint64_t before = 0;
    std::uint64_t after = 0;
    bool operator==(const SaveMark&) const = default;
};

struct ResultsFile {
    std::vector<std::string> names;   // UTF-8, each once
    std::vector<std::string> reasons; // UTF-8
    std::vector<FiguresChange> figures;
    std::vector<ResultsRecord> records;
    std::optional<SaveMark> save;

    // Index of `name` in `names`, added when new.
    std::int16_t nameId(std::string_view name);
    // Index of `name`, or -1.
    int findName(std::string_view name) const;
};

// The figures of a Stand or Change record; all 0 for a record without them.
const FiguresChange& ChangeOf(const ResultsFile& results, const ResultsRecord& record);

// 64-bit FNV-1a of the bytes.
std::uint64_t LeagueChecksum(std::string_view bytes);

// Reading: the whole file checked before anything is taken over; on failure
// `out` is unchanged and the German message names the file, the line and the
// cause.
Status ReadResultsFile(const std::string& file, ResultsFile& out);
Status ParseResultsFile(std::string_view bytes, const std::string& file, ResultsFile& out);

// Writing: the records in order, the save mark (if any) as the last line.
// Refused for a text with a double quote or a character Windows-1252 lacks.
Status FormatResultsFile(const std::string& file, const ResultsFile& results, std::string& bytes);
// Through the safe replace: the old file stays until the new one is complete.
Status WriteResultsFile(const std::string& file, const ResultsFile& results);

// Index of the first record of the current part (the last Start); records
// before it are kept for reading only. records.size() when there is no Start.
std::size_t CurrentPartStart(const ResultsFile& results);

// Adding records (at the end).
// A new part from the league as it stands: a Start and a Stand for every club
// whose figures are not all 0.
void StartPart(ResultsFile& results, const LeagueData& league, ResultDate date);
void AddMatch(ResultsFile& results, int matchday, ResultDate date, const std::string& home,
              const std::string& away, int homeGoals, int awayGoals);
void AddChange(ResultsFile& results, const ClubRecord& before, const ClubRecord& after);
void AddDeduction(ResultsFile& results, const std::string& club, int plusTaken, int minusAdded,
                  const std::string& reason);

// The league slot of every name (-1 for a name the league lacks); the first
// slot wins where the league has a name twice.
std::vector<int> MapClubSlots(const ResultsFile& results, const LeagueData& league);

// The table of the current part: the league's count, title and names in slot
// order, the counters from the records. Fails (German, with the line) when a
// record names a club the league lacks or a counter would leave the 16-bit
// range. `keep` (when given) picks the records that count.
Status ReplayResults(const ResultsFile& results, const LeagueData& league, LeagueData& out,
                     const std::function<bool(const ResultsRecord&)>& keep = {});

// Largest matchday of the current part's results (0 when none).
int LastMatchday(const ResultsFile& results);

// Matchdays of a season: 2(n-1) for an even club count n, 2n for an odd one.
int SeasonMatchdays(int clubCount);

// Today's date from the system clock.
ResultDate Today();

// ---- The league file and its results file together ----

enum class ResultsState {
    Missing,  // no results file yet: the first save creates it
    Agrees,   // the replay gives exactly the league file's table
    CutSave,  // the league file is the one of before the last save, which was cut off
    HandEdit, // anything else: the league file (or the results file) was changed by hand
};

struct ResultsCheck {
    ResultsState state = ResultsState::Missing;
    LeagueData league;   // the league file as read
    ResultsFile results; // the results file as read (Missing: a new part from `league`)
    LeagueData replayed; // the replay (CutSave: what the league file should hold)
    // HandEdit: what differs, in German, for the message (the first clubs, or
    // why the replay failed).
    std::string difference;
};

// Reads the league file and its results file and compares them. Fails only
// when one of the files cannot be read or is broken.
Status CheckResults(const std::string& leagueFile, ResultsCheck& out);

// Writes both files: the results file first, with the checksums of the league
// file as it is now and as it will be, then the league file. `results` must
// replay to `clubs` (else nothing is written). When the league file cannot be
// written, the old results file is put back where that can be done; where it
// cannot, the next CheckResults finds the cut save.
Status SaveLeagueAndResults(const std::string& leagueFile, ResultsFile& results, std::int16_t count,
                            const std::string& title, const ClubTable& clubs);

// A cut save completed: the league file written as the results replay it.
Status CompleteCutSave(const std::string& leagueFile, ResultsCheck& check);

// The league file taken as the new starting point: a new part begins in the
// results file with the league's figures (the results before stay readable).
Status StartFromLeagueFile(const std::string& leagueFile, ResultsCheck& check);

// A Change record for every club of `now` whose figures differ from `was`
// (same slots and names), as a direct entry of figures makes them.
void AddChanges(ResultsFile& results, const LeagueData& was, std::int16_t count,
                const ClubTable& now);

// ---- Correcting and deleting a result ----

// A result as a correction gives it.
struct MatchEdit {
    int matchday = 1;
    ResultDate date = 0;
    std::string home, away;
    int homeGoals = 0, awayGoals = 0;
};

// Replaces the result records[index] by `to` and changes the table (slots
// 0..count-1) by exactly the difference: the old result taken off by the
// two-point rule, the new one booked. Refused in German, with nothing
// changed, when a club is not in the table, a club would play itself, the
// matchday or a goal count is out of range, or a counter would become
// negative or pass 32767.
Status CorrectMatch(ResultsFile& results, std::size_t index, const MatchEdit& to, ClubTable& clubs,
                    int count);
// Deletes the result records[index] and takes it off the table.
Status DeleteMatch(ResultsFile& results, std::size_t index, ClubTable& clubs, int count);

// ---- Point deductions ----

// A point deduction as the user enters it: plus points taken from the club,
// minus points added to it, and why.
struct DeductionEdit {
    std::string club;
    int plusTaken = 0, minusAdded = 0;
    std::string reason;
};

// Books `to` as a new deduction at the end of the current part and changes
// the table (slots 0..count-1) by exactly it. Refused in German, with nothing
// changed, when the club is not in the table, a count is below 0 or above
// 32767, both counts are 0, the reason is empty, too long or not storable,
// or the club's plus points would go below 0 or its minus points pass 32767.
Status BookDeduction(ResultsFile& results, const DeductionEdit& to, ClubTable& clubs, int count);
// Replaces the deduction records[index] by `to`: the old one given back, the
// new one taken, with the same refusals.
Status CorrectDeduction(ResultsFile& results, std::size_t index, const DeductionEdit& to,
                        ClubTable& clubs, int count);
// Deletes the deduction records[index] and gives its points back.
Status DeleteDeduction(ResultsFile& results, std::size_t index, ClubTable& clubs, int count);
