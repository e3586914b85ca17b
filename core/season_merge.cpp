// The season merge, computed in scratch tables and taken over only whole.
#include "core/season_merge.h"

#include "core/file_io.h"

#include <limits>

namespace {

// Sums in int, where two 16-bit numbers cannot overflow, and writes back only what fits: 32760 + 7
// is stored, 32760 + 8 returns false and leaves `into` as it was.
bool addCounter(std::int16_t& into, std::int16_t add) {
    const int sum = into + add;
    if (sum < std::numeric_limits<std::int16_t>::min() ||
        sum > std::numeric_limits<std::int16_t>::max())
        return false;
    into = static_cast<std::int16_t>(sum);
    return true;
}

// Stops at the first counter that does not fit; those before it have already been added. After
// false the record is half merged and must be dropped, so call this only on a scratch table.
bool addClub(ClubRecord& into, const ClubRecord& season) {
    return addCounter(into.Won, season.Won) && addCounter(into.Drawn, season.Drawn) &&
           addCounter(into.Lost, season.Lost) && addCounter(into.GoalsFor, season.GoalsFor) &&
           addCounter(into.GoalsAgainst, season.GoalsAgainst) &&
           addCounter(into.PlusPoints, season.PlusPoints) &&
           addCounter(into.MinusPoints, season.MinusPoints);
}

} // namespace

Status MergeSeason(const std::string& seasonFile, const std::string& eternalFile) {
    // Whatever the outcome, the readers keep no long name afterwards.
    struct Trim {
        // Runs after the return value is built, so the failure messages can still use names held
        // by the readers.
        ~Trim() {
            MergeReaders.season.trim();
            MergeReaders.eternal.trim();
        }
    } trim;
    if (Status s = MergeReaders.season.read(seasonFile); !s)
        return s;
    if (Status s = MergeReaders.eternal.read(eternalFile); !s)
        return s;
    const LeagueData& season = MergeReaders.season.league();
    LeagueData& eternal = MergeReaders.eternal.league();

    // Merged in the scratch copy of the eternal file itself: it is read anew
    // on every call, so a refused merge leaves nothing behind.
    ClubTable& merged = eternal.clubs;
    int n = eternal.count;
    for (int si = 0; si < season.count; ++si) {
        const ClubRecord& club = season.clubs[si];
        bool found = false;
        // Searches only the clubs read from the file, not those appended below: a new name that
        // occurs twice in the season gets two rows. The loop goes on after a hit, to reach eternal
        // clubs of the same name.
        for (int e = 0; e < eternal.count; ++e) {
            if (merged[e].Name != club.Name)
                continue;
            found = true;
            if (!addClub(merged[e], club))
                return Status::failure(
                    "Die Saison wird nicht eingearbeitet: Beim Verein „" + club.Name +
                    "“ überschreitet eine Zahl der Ewigen Tabelle 32767. Nichts wurde geändert.");
        }
        if (found)
            continue;
        if (n == TableSlots)
            return Status::failure("Die Saison wird nicht eingearbeitet: Mit „" + club.Name +
                                   "“ hätte die Ewige Tabelle mehr als " +
                                   std::to_string(TableSlots) + " Vereine. Nichts wurde geändert.");
        merged[n++] = club;
    }

    // No refusal is possible from here on. `eternal.count` is still the file's own number: 50
    // clubs and 3 new ones give EternalCount 50 and ClubCount 53.
    EternalCount = eternal.count;
    EternalClubs = merged;
    LeagueTitle = eternal.title;
    ClubCount = static_cast<std::int16_t>(n);
    // Slots from n upwards keep what they held; ClubCount marks the end of the valid ones.
    for (int i = 0; i < n; ++i)
        Clubs[i] = merged[i];
    return Status::success();
}
