/*
 * Books a match result into the counters of both clubs, takes it back again, and keeps a text list
 * of the pairings in step with a log the caller owns. BookPairing moves the counters, then appends
 * the line, then records in the log which of the two was done. UnbookLastPairing reads those flags
 * to undo just that, taking the line out before the counters. Both directions build their changes
 * with the same function, so one is the exact inverse of the other.
 */
#include "core/result_entry.h"

#include "core/file_io.h"
#include "core/read_limits.h"
#include "core/text1252.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr int CounterMax = std::numeric_limits<std::int16_t>::max();
constexpr int CounterMin = std::numeric_limits<std::int16_t>::min();

// One counter to move. The pointers lead into the caller's records, so a Change must not outlive
// them; `what` is the counter's name in a refusal.
struct Change {
    const ClubRecord* club;
    std::int16_t* counter;
    int amount;
    const char* what;
};

// `length` is the line's width in characters so far. At length 10, column 26 takes 15 spaces and
// leaves 25; a line already at or past the column stays as it is.
void padTo(std::string& line, std::size_t& length, std::size_t column) {
    // `column` counts from 1; the next item starts there.
    if (length + 1 < column) {
        line.append(column - 1 - length, ' ');
        length = column - 1;
    }
}

// The width grows by characters while the string grows by bytes; otherwise each umlaut in a name
// would shift the columns after it.
void appendText(std::string& line, std::size_t& length, const std::string& text) {
    line += text;
    length += text1252::length(text);
}

// " 7 " or " 12 ", placed so that the last digit stands in `lastDigitColumn`.
void appendGoals(std::string& line, std::size_t& length, int goals, std::size_t lastDigitColumn) {
    const std::string digits = std::to_string(goals);
    // One column is left for the leading space: for column 52, a 7 pads to 51 and a 12 to 50, and
    // both end in 52.
    padTo(line, length, lastDigitColumn - digits.size());
    appendText(line, length, " " + digits + " ");
}

} // namespace

namespace {

// The counters a result moves, each by a positive amount.
std::vector<Change> resultChanges(ClubRecord& home, ClubRecord& away, int homeGoals,
                                  int awayGoals) {
    // The order matters for messages: the first counter in this list that would leave its range is
    // the one a refusal names.
    std::vector<Change> changes = {
        {&home, &home.GoalsFor, homeGoals, "Tore"},
        {&home, &home.GoalsAgainst, awayGoals, "Gegentore"},
        {&away, &away.GoalsFor, awayGoals, "Tore"},
        {&away, &away.GoalsAgainst, homeGoals, "Gegentore"},
    };
    auto win = [&](ClubRecord& winner, ClubRecord& loser) {
        changes.push_back({&winner, &winner.PlusPoints, 2, "Pluspunkte"});
        changes.push_back({&winner, &winner.Won, 1, "Siege"});
        changes.push_back({&loser, &loser.MinusPoints, 2, "Minuspunkte"});
        changes.push_back({&loser, &loser.Lost, 1, "Niederlagen"});
    };
    if (homeGoals == awayGoals) {
        // Pointers, not copies: the changes must hold the addresses of the real counters.
        for (ClubRecord* c : {&home, &away}) {
            changes.push_back({c, &c->PlusPoints, 1, "Pluspunkte"});
            changes.push_back({c, &c->MinusPoints, 1, "Minuspunkte"});
            changes.push_back({c, &c->Drawn, 1, "Unentschieden"});
        }
    } else if (homeGoals > awayGoals) {
        win(home, away);
    } else {
        win(away, home);
    }
    return changes;
}

// Compares addresses, so two slots with the same name are still two clubs. With distinct records
// no counter appears twice in the changes, which lets the callers check each amount on its own.
// Goals of zero or more mean that booking only has to watch the upper limit and taking back only
// the lower one.
Status checkPairing(const ClubRecord& home, const ClubRecord& away, int homeGoals, int awayGoals,
                    const char* refused) {
    if (&home == &away)
        return Status::failure(std::string(refused) +
                               ": Eine Mannschaft kann nicht gegen sich selbst spielen.");
    if (homeGoals < 0 || awayGoals < 0)
        return Status::failure(std::string(refused) + ": Eine Torzahl ist negativ.");
    return Status::success();
}

} // namespace

// A 2:1 gives home 2 goals for, 1 against, 2 plus points and a win; away gets 1 for, 2 against, 2
// minus points and a defeat.
Status BookResult(ClubRecord& home, ClubRecord& away, int homeGoals, int awayGoals) {
    const char* refused = "Das Ergebnis wird nicht gebucht";
    if (Status s = checkPairing(home, away, homeGoals, awayGoals, refused); !s)
        return s;
    const std::vector<Change> changes = resultChanges(home, away, homeGoals, awayGoals);
    // Every counter is checked before the first one changes: a wrapped
    // counter would corrupt the league, half a booking would too.
    for (const Change& c : changes)
        if (int{*c.counter} + c.amount > CounterMax)
            return Status::failure(std::string(refused) + ": Die " + c.what + " von „" +
                                   c.club->Name + "“ (" + std::to_string(*c.counter) +
                                   ") würden den größten speicherbaren Wert " +
                                   std::to_string(CounterMax) + " überschreiten.");
    for (const Change& c : changes)
        *c.counter = static_cast<std::int16_t>(*c.counter + c.amount);
    return Status::success();
}

// Nothing here remembers what was booked: the caller must pass the same clubs and goals again. The
// floor is that of the 16-bit type, not zero, so 2 taken from 1 leaves -1.
Status UnbookResult(ClubRecord& home, ClubRecord& away, int homeGoals, int awayGoals) {
    const char* refused = "Das Ergebnis wird nicht zurückgenommen";
    if (Status s = checkPairing(home, away, homeGoals, awayGoals, refused); !s)
        return s;
    const std::vector<Change> changes = resultChanges(home, away, homeGoals, awayGoals);
    for (const Change& c : changes)
        if (int{*c.counter} - c.amount < CounterMin)
            return Status::failure(std::string(refused) + ": Die " + c.what + " von „" +
                                   c.club->Name + "“ (" + std::to_string(*c.counter) +
                                   ") würden den kleinsten speicherbaren Wert " +
                                   std::to_string(CounterMin) + " unterschreiten.");
    for (const Change& c : changes)
        *c.counter = static_cast<std::int16_t>(*c.counter - c.amount);
    return Status::success();
}

std::string PairingListName(const std::string& leagueFile) {
    // Like the table text file: 8.3 names keep their first nine characters;
    // anything else has its extension replaced and stays beside the league.
    const std::size_t slash = leagueFile.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = leagueFile.find_last_of('.');
    // A dot before the file name belongs to a folder: "a.b/liga" becomes "a.b/liga.par", while
    // "a.b/liga.dat" has its extension replaced.
    if (dot == std::string::npos || dot < nameStart)
        return leagueFile + ".par";
    return leagueFile.substr(0, dot + 1) + "par";
}

// Home name from column 1, away name from 26, goals ending in 52 and 58 around a colon in 54. The
// same input must always give the same line, since RemoveLastPairingLine looks for it byte for
// byte.
std::string PairingLine(const std::string& homeName, const std::string& awayName, int homeGoals,
                        int awayGoals) {
    std::string line;
    std::size_t length = 0;
    appendText(line, length, homeName);
    // A name of 25 or more characters leaves no gap before column 26; the space keeps the two
    // names apart and the away name moves right.
    if (length >= 25)
        appendText(line, length, " ");
    padTo(line, length, 26);
    appendText(line, length, awayName);
    appendGoals(line, length, homeGoals, 52);
    appendText(line, length, ":");
    appendGoals(line, length, awayGoals, 58);
    line += "\r\n";
    return line;
}

Status AppendPairingLine(const std::string& pairingFile, const std::string& line) {
    std::string bad;
    const auto bytes = text1252::encode(line, &bad);
    if (!bytes)
        return Status::failure("Die Datei " + file_io::quotedName(pairingFile) +
                               " wird nicht geschrieben: Das Zeichen „" + bad +
                               "“ kann in der Datei nicht gespeichert werden.");
    // The list is written anew beside the old one and put in its place: a
    // crash or a full disk in the middle of a line leaves no half line behind.
    std::string list;
    // No list yet means this is its first line. A list that exists but can't be read stops here,
    // or the new line alone would replace it.
    if (file_io::exists(pairingFile))
        if (Status s = file_io::readAll(pairingFile, list, read_limits::PairingListBytes); !s)
            return s;
    return file_io::replaceAtomically(pairingFile, list + *bytes);
}

Status RemoveLastPairingLine(const std::string& pairingFile, const std::string& line) {
    const auto bytes = text1252::encode(line);
    std::string list;
    if (Status s = file_io::readAll(pairingFile, list, read_limits::PairingListBytes); !s)
        return s;
    // The size is compared first because the subtraction is unsigned and would wrap for a list
    // shorter than the line.
    if (!bytes || list.size() < bytes->size() ||
        list.compare(list.size() - bytes->size(), bytes->size(), *bytes) != 0)
        return Status::failure("Die Datei " + file_io::quotedName(pairingFile) +
                               " endet nicht mit der zurückgenommenen Spielpaarung; sie wurde "
                               "außerhalb des Programms geändert und bleibt, wie sie ist.");
    list.resize(list.size() - bytes->size());
    // The last line gone, the file goes too; the next append starts a new one.
    if (list.empty())
        return file_io::remove(pairingFile);
    return file_io::replaceAtomically(pairingFile, list);
}

namespace {

// Uses the names as they stand now: a club renamed after its booking gives another line, and
// taking the pairing back is then refused.
std::string lineOf(const ClubTable& clubs, const BookedPairing& p) {
    return PairingLine(clubs[p.home].Name, clubs[p.away].Name, p.homeGoals, p.awayGoals);
}

bool validSlots(const BookedPairing& p) {
    return p.home >= 0 && p.home < TableSlots && p.away >= 0 && p.away < TableSlots;
}

} // namespace

// The returned status speaks for the booking alone, `lineFailure` for the list. A line that can't
// be written doesn't undo the booking; the pairing is logged with `listed` false, so taking it
// back leaves the file alone.
Status BookPairing(MatchdayLog& log, ClubTable& clubs, BookedPairing p, Status& lineFailure) {
    lineFailure = Status::success();
    if (!validSlots(p))
        return Status::failure("Das Ergebnis wird nicht gebucht: Die Mannschaft ist unbekannt.");
    // The counters come first because they can refuse, and a refusal must leave neither a line nor
    // a log entry.
    if (p.counted)
        if (Status s = BookResult(clubs[p.home], clubs[p.away], p.homeGoals, p.awayGoals); !s)
            return s;
    p.listed = false;
    if (log.pairingListUsable) {
        lineFailure = AppendPairingLine(log.pairingFile, lineOf(clubs, p));
        p.listed = lineFailure.ok();
    }
    log.pairings.push_back(p);
    return Status::success();
}

Status UnbookLastPairing(MatchdayLog& log, ClubTable& clubs) {
    if (log.pairings.empty())
        return Status::failure("Es gibt keine Spielpaarung, die zurückgenommen werden kann.");
    const BookedPairing& p = log.pairings.back();
    // The line goes first: if the list was changed elsewhere, this fails while counters and log
    // are still untouched.
    if (p.listed)
        if (Status s = RemoveLastPairingLine(log.pairingFile, lineOf(clubs, p)); !s)
            return s;
    if (p.counted)
        if (Status s = UnbookResult(clubs[p.home], clubs[p.away], p.homeGoals, p.awayGoals); !s) {
            // The line is out already; put it back so that list and table agree.
            if (p.listed)
                (void)AppendPairingLine(log.pairingFile, lineOf(clubs, p));
            return s;
        }
    log.pairings.pop_back();
    return Status::success();
}

// Counts the log entries before `index` in which the club played at home or away, whether or not
// they were counted in the table. An index past the end takes in the whole log.
int EarlierBookings(const MatchdayLog& log, std::size_t index, int club) {
    int n = 0;
    for (std::size_t i = 0; i < index && i < log.pairings.size(); ++i)
        if (log.pairings[i].home == club || log.pairings[i].away == club)
            ++n;
    return n;
}
