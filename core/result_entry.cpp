#include "core/result_entry.h"

#include "core/file_io.h"
#include "core/read_limits.h"
#include "core/text1252.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr int CounterMax = std::numeric_limits<std::int16_t>::max();

struct Change {
    const ClubRecord* club;
    std::int16_t* counter;
    int amount;
    const char* what;
};

void padTo(std::string& line, std::size_t& length, std::size_t column) {
    // `column` counts from 1; the next item starts there.
    if (length + 1 < column) {
        line.append(column - 1 - length, ' ');
        length = column - 1;
    }
}

void appendText(std::string& line, std::size_t& length, const std::string& text) {
    line += text;
    length += text1252::length(text);
}

// " 7 " or " 12 ", placed so that the last digit stands in `lastDigitColumn`.
void appendGoals(std::string& line, std::size_t& length, int goals, std::size_t lastDigitColumn) {
    const std::string digits = std::to_string(goals);
    padTo(line, length, lastDigitColumn - digits.size());
    appendText(line, length, " " + digits + " ");
}

} // namespace

Status BookResult(ClubRecord& home, ClubRecord& away, int homeGoals, int awayGoals) {
    if (&home == &away)
        return Status::failure("Das Ergebnis wird nicht gebucht: Eine Mannschaft kann nicht gegen "
                               "sich selbst spielen.");
    if (homeGoals < 0 || awayGoals < 0)
        return Status::failure("Das Ergebnis wird nicht gebucht: Eine Torzahl ist negativ.");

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

    // Every counter is checked before the first one changes: a wrapped
    // counter would corrupt the league, half a booking would too.
    for (const Change& c : changes)
        if (int{*c.counter} + c.amount > CounterMax)
            return Status::failure("Das Ergebnis wird nicht gebucht: Die " + std::string(c.what) +
                                   " von „" + c.club->Name + "“ (" + std::to_string(*c.counter) +
                                   ") würden den größten speicherbaren Wert " +
                                   std::to_string(CounterMax) + " überschreiten.");
    for (const Change& c : changes)
        *c.counter = static_cast<std::int16_t>(*c.counter + c.amount);
    return Status::success();
}

std::string PairingListName(const std::string& leagueFile) {
    // Like the table text file: 8.3 names keep their first nine characters;
    // anything else has its extension replaced and stays beside the league.
    const std::size_t slash = leagueFile.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = leagueFile.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart)
        return leagueFile + ".par";
    return leagueFile.substr(0, dot + 1) + "par";
}

std::string PairingLine(const std::string& homeName, const std::string& awayName, int homeGoals,
                        int awayGoals) {
    std::string line;
    std::size_t length = 0;
    appendText(line, length, homeName);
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
    if (file_io::exists(pairingFile))
        if (Status s = file_io::readAll(pairingFile, list, read_limits::PairingListBytes); !s)
            return s;
    return file_io::replaceAtomically(pairingFile, list + *bytes);
}
