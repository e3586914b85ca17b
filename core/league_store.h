// The one table in memory and the program-wide values the screens hand to each
// other, the league file format, and load/save/clear.
//
// The layers and folders are described once, in docs/architecture.md: this
// core uses no toolkit; platform/, output/ and the screens above it use Qt.
// Screens share state only through the values below.
#pragma once

#include "core/status.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int TableSlots = 56;

struct ClubRecord {
    std::string Name; // UTF-8 in memory, Windows-1252 in the files
    std::int16_t GoalsFor = 0;
    std::int16_t GoalsAgainst = 0;
    std::int16_t PlusPoints = 0;
    std::int16_t MinusPoints = 0;
    std::int16_t Won = 0;
    std::int16_t Lost = 0;
    std::int16_t Drawn = 0;

    bool operator==(const ClubRecord&) const = default;
};

using ClubTable = std::array<ClubRecord, TableSlots>;

// Program-wide values, alive for the whole run.
inline ClubTable Clubs;
inline std::int16_t ClubCount = 0;
inline std::string LeagueTitle;
inline std::string LeagueFile;
inline std::int16_t MenuMode = 0;
inline std::string SavedStatus;
inline std::string DateFormat;
inline ClubTable EternalClubs;
inline std::int16_t EternalCount = 0;
inline std::string EternalFile;
inline std::array<std::string, TableSlots> ReferenceNames;
inline std::array<std::string, 31> OtherLeagueNames;

// A league as it stands in a file, read without touching the store.
// What separates clubs level on points: the goal difference, or the goal
// quotient (goals for / goals against) of the seasons before 1969/70.
enum class TieBreak { GoalDifference, GoalQuotient };

struct LeagueData {
    std::int16_t count = 0;
    std::string title;
    ClubTable clubs;
    // Not in the file: set where a league is known to be an older season.
    TieBreak tieBreak = TieBreak::GoalDifference;
};

// Reads and checks the whole file. On failure `out` may hold part of the
// file: read into a scratch value and take it over only on success. A file
// above read_limits::LeagueFileBytes is refused before it is read, a name or
// heading above read_limits::NameChars characters with its line.
Status ReadLeagueFile(const std::string& file, LeagueData& out);
// The same for file content already read (`file` only names it in messages).
Status ParseLeagueFile(std::string_view bytes, const std::string& file, LeagueData& out);

// Reads league files into one table kept from read to read, so that a read
// allocates next to nothing (the names keep their memory). Once the caller
// has taken the league over, trim() gives back the memory of every name
// longer than KeptNameBytes: what stays between reads is at most 56 short
// names, a few KB, whatever was read.
class LeagueReader {
public:
    static constexpr std::size_t KeptNameBytes = 64;

    // The file's league on success; after a failure (already trimmed) the
    // content is undefined.
    Status read(const std::string& file);
    LeagueData& league() { return m_league; }
    void trim();
    // Bytes of the names' memory kept outside the table itself.
    std::size_t keptBytes() const;

private:
    LeagueData m_league;
};

// LoadLeague's reader.
inline LeagueReader LoadReader;

// Writes count, title and slots 0..count-1 in slot order, replacing the file
// only once the new content is complete on disk.
Status WriteLeagueFile(const std::string& file, std::int16_t count, const std::string& title,
                       const ClubTable& clubs);

// The file content WriteLeagueFile would write (Windows-1252, CR LF), or an error.
Status FormatLeagueFile(const std::string& file, std::int16_t count, const std::string& title,
                        const ClubTable& clubs, std::string& bytes);

// Replaces ClubCount, LeagueTitle and slots 0..ClubCount-1; slots from
// ClubCount on keep what they held. A refused file changes nothing.
Status LoadLeague(const std::string& file);
Status SaveLeague(const std::string& file);

// Empties slots 0..54 and LeagueFile; ClubCount and LeagueTitle stay.
void ClearTable();
bool LeagueFileExists(const std::string& file);

// Puts every program-wide value back to its state at program start.
void ResetStore();
