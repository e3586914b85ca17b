// Round-robin generation, the edits of a schedule and its file.
#include "core/schedule.h"

#include "core/file_io.h"
#include "core/text1252.h"
#include "core/text_lines.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

namespace {

// Rounds of the canonical factorisation of K(N), N even: club N-1 stays put,
// the others turn one place per round. In round r, r meets N-1 and r+k meets
// r-k; the home side alternates with k and with r, which leaves every club at
// most one break (two home or two away games in a row) in a half.
std::vector<std::vector<Pairing>> canonicalRounds(int N) {
    // With N-1 as the fixed club, the other m clubs sit on a circle numbered 0 to m-1, so all
    // index arithmetic below is modulo m. N must be even, otherwise one club of a round would be
    // left without an opponent; GenerateSchedule rounds an odd count up before it calls this.
    const int m = N - 1;
    std::vector<std::vector<Pairing>> rounds(static_cast<std::size_t>(m));
    for (int r = 0; r < m; ++r) {
        // Worked round for N = 6, r = 3: r is odd, so the fixed club is at home with 5-3; k = 1
        // gives a = 4, b = 2 and 4-2; k = 2 gives a = 0, b = 1, turned round to 1-0. All six clubs
        // appear exactly once.
        auto& round = rounds[static_cast<std::size_t>(r)];
        if (r % 2 == 0)
            round.push_back({r, N - 1});
        else
            round.push_back({N - 1, r});
        for (int k = 1; k < N / 2; ++k) {
            const int a = (r + k) % m;
            // r - k can be negative, and % would keep the sign; adding m first keeps the index in
            // 0..m-1. For m = 5, r = 0, k = 2 this gives 3 instead of -2.
            const int b = (r - k + m) % m;
            if (k % 2 == 1)
                round.push_back({a, b});
            else
                round.push_back({b, a});
        }
    }
    return rounds;
}

// Message for a fault found while reading; line counts from 1, as an editor shows it.
std::string fileFault(const std::string& file, int line, const std::string& what) {
    return "Die Datei " + file_io::quotedName(file) + " ist fehlerhaft (Zeile " +
           std::to_string(line) + "): " + what;
}

// Message for a schedule refused before writing. There is no line to name, because the fault lies
// in the schedule in memory.
std::string notWritten(const std::string& file, const std::string& why) {
    return "Die Datei " + file_io::quotedName(file) + " wird nicht geschrieben: " + why;
}

// quoted is kept beside the text because the parser needs it: a bare 18 is a count and "18" a club
// name, and a bare Spieltag opens a matchday while "Spieltag" in quotes can be a club.
struct Field {
    std::string text;
    bool quoted = false;
};

// One line into its comma-separated fields: a field in double quotes holds
// everything up to the next quote; a bare field loses its outer blanks.
bool splitFields(std::string_view line, std::vector<Field>& fields, std::string& why) {
    // On success there is at least one field: an empty line gives one empty bare field, and a
    // comma at the end of the line gives an empty last one. On failure, fields holds what was read
    // so far and why holds the cause; why is left alone on success.
    fields.clear();
    std::size_t pos = 0;
    for (;;) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
        Field field;
        if (pos < line.size() && line[pos] == '"') {
            const std::size_t close = line.find('"', pos + 1);
            if (close == std::string_view::npos) {
                why = "Ein Anführungszeichen wird nicht geschlossen.";
                return false;
            }
            field.text = std::string(line.substr(pos + 1, close - pos - 1));
            field.quoted = true;
            pos = close + 1;
            // Blanks between the closing quote and the comma are allowed, anything else there is
            // refused. Afterwards pos stands on a comma or at the end of the line, which the
            // common step at the end of the loop relies on.
            while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
                ++pos;
            if (pos < line.size() && line[pos] != ',') {
                why = "Nach dem Anführungszeichen fehlt ein Komma.";
                return false;
            }
        } else {
            // find gives npos when no comma follows; min turns that into the end of the line, so
            // the last field needs no case of its own.
            const std::size_t comma = std::min(line.find(',', pos), line.size());
            std::string_view bare = line.substr(pos, comma - pos);
            while (!bare.empty() && (bare.back() == ' ' || bare.back() == '\t'))
                bare.remove_suffix(1);
            if (bare.find('"') != std::string_view::npos) {
                why = "Ein Anführungszeichen steht mitten in einem Eintrag.";
                return false;
            }
            field.text = std::string(bare);
            pos = comma;
        }
        fields.push_back(std::move(field));
        if (pos >= line.size())
            return true;
        ++pos; // the comma
    }
}

// Digits only: a sign, a blank or an empty text is refused. Four digits at most keep the value at
// 9999 or below, so the multiplication cannot overflow. After a failure value may hold a partial
// number and must not be used.
bool parseCount(const std::string& text, int& value) {
    if (text.empty() || text.size() > 4)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool hasControl(const std::string& text) {
    // The cast matters where char is signed: the bytes of an umlaut in UTF-8 would be negative
    // there and count as control characters.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

} // namespace

// Days of a double round robin. 18 clubs need 2 * 17 = 34; 5 clubs need 2 * 5 = 10, because one of
// them is idle each day. Fewer than two clubs give 0.
int RoundRobinDays(int clubs) {
    if (clubs < 2)
        return 0;
    return clubs % 2 == 0 ? 2 * (clubs - 1) : 2 * clubs;
}

// The first n-1 or n days (even or odd count) are the first half; the second half repeats them in
// the same order with the sides exchanged. With a club count out of range the result has the clubs
// but no days. All days start without a date.
Schedule GenerateSchedule(const std::vector<std::string>& clubs) {
    Schedule schedule;
    schedule.clubs = clubs;
    const int n = static_cast<int>(clubs.size());
    if (n < MinScheduleClubs || n > MaxScheduleClubs)
        return schedule;
    // An odd count gets a ghost club; whoever meets it has the day off.
    const int N = n % 2 == 0 ? n : n + 1;
    const auto rounds = canonicalRounds(N);
    const int m = N - 1;
    // Started at round 2 (when there are more than three rounds), no club has
    // its break of the first half at either end of it, so the turn to the
    // second half never makes three in a row.
    const int start = m > 3 ? 2 : 0;
    std::vector<std::vector<Pairing>> half;
    // Starting later only rotates the order: the modulo brings the skipped rounds in at the end,
    // so each round is still used once. The ghost of an odd count has index n, so the test below
    // drops its game. With 5 clubs, round 3 loses 5-3 and club 3 is idle.
    for (int r = 0; r < m; ++r) {
        std::vector<Pairing> day;
        for (const Pairing& p : rounds[static_cast<std::size_t>((r + start) % m)])
            if (p.home < n && p.away < n)
                day.push_back(p);
        // The fixed club's game is listed first; a stable order by home
        // club reads better on paper.
        std::stable_sort(day.begin(), day.end(),
                         [](const Pairing& a, const Pairing& b) { return a.home < b.home; });
        half.push_back(std::move(day));
    }
    // The days are copied, not moved, because the second half is built from the same list.
    for (const auto& day : half)
        schedule.days.push_back({std::string(), day});
    for (const auto& day : half) {
        ScheduleDay back;
        for (const Pairing& p : day)
            back.pairings.push_back({p.away, p.home});
        // Exchanging the sides destroys the order by home club, so each return day is sorted
        // again.
        std::stable_sort(back.pairings.begin(), back.pairings.end(),
                         [](const Pairing& a, const Pairing& b) { return a.home < b.home; });
        schedule.days.push_back(std::move(back));
    }
    return schedule;
}

// Gives the clubs without a game on the day in ascending order, or an empty list for a day outside
// the schedule. An empty list therefore does not by itself mean that everyone plays.
std::vector<int> IdleClubs(const Schedule& schedule, int day) {
    std::vector<int> idle;
    if (day < 0 || day >= static_cast<int>(schedule.days.size()))
        return idle;
    // One flag per club, set by the day's pairings. Indexes outside the club list are skipped so
    // that they cannot write past the flags.
    std::vector<bool> plays(schedule.clubs.size(), false);
    for (const Pairing& p : schedule.days[static_cast<std::size_t>(day)].pairings) {
        if (p.home >= 0 && p.home < static_cast<int>(plays.size()))
            plays[static_cast<std::size_t>(p.home)] = true;
        if (p.away >= 0 && p.away < static_cast<int>(plays.size()))
            plays[static_cast<std::size_t>(p.away)] = true;
    }
    for (std::size_t i = 0; i < plays.size(); ++i)
        if (!plays[i])
            idle.push_back(static_cast<int>(i));
    return idle;
}

// The sides count: 3 at home to 7 is a different pairing from 7 at home to 3. The search goes day
// by day and stops at the first hit; day and index are left alone when there is none.
bool FindPairing(const Schedule& schedule, int home, int away, int& day, int& index) {
    for (std::size_t d = 0; d < schedule.days.size(); ++d) {
        const auto& pairings = schedule.days[d].pairings;
        for (std::size_t i = 0; i < pairings.size(); ++i)
            if (pairings[i].home == home && pairings[i].away == away) {
                day = static_cast<int>(d);
                index = static_cast<int>(i);
                return true;
            }
    }
    return false;
}

// Exchanges the sides of a game and of its return game together. If 3-7 is on day 0 and 7-3 on day
// 17, turning only the first would leave 7-3 in the plan twice, which FormatScheduleFile refuses.
// Without a return game just the one pairing is turned.
bool SwapHomeAway(Schedule& schedule, int day, int index) {
    if (day < 0 || day >= static_cast<int>(schedule.days.size()))
        return false;
    auto& pairings = schedule.days[static_cast<std::size_t>(day)].pairings;
    if (index < 0 || index >= static_cast<int>(pairings.size()))
        return false;
    Pairing& p = pairings[static_cast<std::size_t>(index)];
    int backDay = 0;
    int backIndex = 0;
    // The search must come before the swap. Afterwards the pairing itself would match the sides
    // being looked for, could be found as its own return game and be turned back.
    const bool hasReturn = FindPairing(schedule, p.away, p.home, backDay, backIndex);
    std::swap(p.home, p.away);
    if (hasReturn) {
        Pairing& back = schedule.days[static_cast<std::size_t>(backDay)]
                            .pairings[static_cast<std::size_t>(backIndex)];
        std::swap(back.home, back.away);
    }
    return true;
}

// toDay may equal the number of days, which appends a new day as long as MaxScheduleDays allows
// it. The day a game leaves stays in the schedule even when it becomes empty, so the numbers of
// the other days do not shift.
bool MovePairing(Schedule& schedule, int day, int index, int toDay) {
    const int days = static_cast<int>(schedule.days.size());
    if (day < 0 || day >= days || toDay < 0 || toDay > days || toDay >= MaxScheduleDays)
        return false;
    auto& from = schedule.days[static_cast<std::size_t>(day)].pairings;
    if (index < 0 || index >= static_cast<int>(from.size()))
        return false;
    // Tested after the index check, so a bad index fails even when the target is the same day.
    if (toDay == day)
        return true;
    // The pairing is copied and erased before a day is appended: the append can reallocate days,
    // after which the reference from would point to freed memory.
    const Pairing p = from[static_cast<std::size_t>(index)];
    from.erase(from.begin() + index);
    if (toDay == days)
        schedule.days.push_back({});
    schedule.days[static_cast<std::size_t>(toDay)].pairings.push_back(p);
    return true;
}

// Accepts day, month and year with '.', '/' or '-', the same sign in both places: 12.8.1995 and
// 12/08/1995 pass, 12.8/1995 does not. The three results are set only on success.
bool ParseDate(std::string_view text, int& day, int& month, int& year) {
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    char separator = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            // The limit is tested before the digit is added, so no part can pass 9999.
            if (++digits[part] > 4)
                return false;
            parts[part] = parts[part] * 10 + (c - '0');
        } else if ((c == '.' || c == '/' || c == '-') && part < 2 && digits[part] > 0 &&
                   (separator == 0 || separator == c)) {
            separator = c;
            ++part;
        } else {
            return false;
        }
    }
    // Day and month have one or two digits and the year exactly four, so 12.8.95 is refused. This
    // test also keeps the values small enough for the chrono types built next.
    if (part != 2 || digits[0] > 2 || digits[1] > 2 || digits[2] != 4)
        return false;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{parts[2]},
                              std::chrono::month{static_cast<unsigned>(parts[1])},
                              std::chrono::day{static_cast<unsigned>(parts[0])}};
    // ok() knows the length of the months and leap years: 29.2.1996 passes, 29.2.1995 does not.
    if (!date.ok() || parts[2] < 1900 || parts[2] > 2199)
        return false;
    day = parts[0];
    month = parts[1];
    year = parts[2];
    return true;
}

// No leading zeros: a date read as 05.08.1995 is kept and written as 5.8.1995.
std::string FormatDate(int day, int month, int year) {
    return std::to_string(day) + '.' + std::to_string(month) + '.' + std::to_string(year);
}

// Counts in days from the epoch, so ends of months, leap days and turns of the year need no
// special case: 26.8.1995 plus one week is 2.9.1995. The date passed in must be a valid one.
std::string AddWeeks(int day, int month, int year, int weeks) {
    using namespace std::chrono;
    const sys_days start{std::chrono::year{year} /
                         std::chrono::month{static_cast<unsigned>(month)} /
                         std::chrono::day{static_cast<unsigned>(day)}};
    const year_month_day d{start + std::chrono::days{7 * weeks}};
    return FormatDate(static_cast<int>(static_cast<unsigned>(d.day())),
                      static_cast<int>(static_cast<unsigned>(d.month())),
                      static_cast<int>(d.year()));
}

// Day i gets the start date plus i weeks; dates already set are replaced.
void SpreadDatesWeekly(Schedule& schedule, int day, int month, int year) {
    for (std::size_t i = 0; i < schedule.days.size(); ++i) {
        // ParseDate serves only as the test for the allowed years; d, m and y are not used
        // further. From 24.12.2199 the second day gets 31.12.2199, and the third, 7.1.2200, stays
        // empty.
        std::string date = AddWeeks(day, month, year, static_cast<int>(i));
        int d = 0;
        int m = 0;
        int y = 0;
        // Past the years a file holds, the days stay without a date.
        schedule.days[i].date = ParseDate(date, d, m, y) ? std::move(date) : std::string();
    }
}

// Replaces the extension and keeps the folder: "anliga01.dat" gives "anliga01.spl".
std::string ScheduleFileName(const std::string& leagueFile) {
    const std::size_t slash = leagueFile.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = leagueFile.find_last_of('.');
    // A dot before the file name belongs to a folder: "liga.alt/eins" has no extension and gives
    // "liga.alt/eins.spl".
    if (dot == std::string::npos || dot < nameStart)
        return leagueFile + ".spl";
    return leagueFile.substr(0, dot + 1) + "spl";
}

Status ReadScheduleFile(const std::string& file, Schedule& out) {
    // A look at the size first: a huge file is refused before it is read.
    std::error_code ec;
    // If the size cannot be found out, ec is set and this check is passed over; a file that cannot
    // be read is then reported by readAll.
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > MaxScheduleFileBytes)
        return Status::failure("Die Datei " + file_io::quotedName(file) +
                               " ist zu groß für einen Spielplan (mehr als 1 MB).");
    std::string bytes;
    if (Status s = file_io::readAll(file, bytes, MaxScheduleFileBytes); !s)
        return s;
    return ParseScheduleFile(bytes, file, out);
}

Status ParseScheduleFile(std::string_view bytes, const std::string& file, Schedule& out) {
    // Checked here as well, because this function can be called with bytes that did not come
    // through ReadScheduleFile.
    if (bytes.size() > MaxScheduleFileBytes)
        return Status::failure("Die Datei " + file_io::quotedName(file) +
                               " ist zu groß für einen Spielplan (mehr als 1 MB).");
    // A DOS end-of-file mark ends the text.
    if (const std::size_t eof = bytes.find('\x1A'); eof != std::string_view::npos)
        bytes = bytes.substr(0, eof);
    const std::vector<std::string> lines = SplitTextLines(text1252::decode(bytes));

    // Everything is collected in this local schedule and moved to out at the very end, so a fault
    // on any line leaves out as it was.
    Schedule schedule;
    std::vector<Field> fields;
    std::string why;
    std::size_t i = 0;
    // Moves at on to the next line that is not blank and tells whether there is one. Blank lines
    // stay in lines, so the line numbers in messages still match the file.
    auto nextLine = [&](std::size_t& at) {
        while (at < lines.size() &&
               lines[at].find_first_not_of(" \t") == std::string::npos) // empty lines are skipped
            ++at;
        return at < lines.size();
    };
    auto lineNo = [&](std::size_t at) { return static_cast<int>(at) + 1; };

    if (!nextLine(i))
        return Status::failure(fileFault(file, 1, "Die Datei ist leer."));
    int count = 0;
    if (!splitFields(lines[i], fields, why))
        return Status::failure(fileFault(file, lineNo(i), why));
    // The size is tested first because fields[0] alone may be looked at; a count in quotes is
    // refused like any other text.
    if (fields.size() != 1 || fields[0].quoted || !parseCount(fields[0].text, count))
        return Status::failure(
            fileFault(file, lineNo(i), "Die erste Zeile muss die Anzahl der Vereine enthalten."));
    if (count < MinScheduleClubs || count > MaxScheduleClubs)
        return Status::failure(fileFault(file, lineNo(i),
                                         "Die Anzahl der Vereine " + std::to_string(count) +
                                             " liegt nicht zwischen 2 und 56."));
    ++i;
    for (int c = 0; c < count; ++c, ++i) {
        // The count line was read, so lines is not empty and the last line exists. c is the number
        // of clubs read before the end came.
        if (!nextLine(i))
            return Status::failure(fileFault(file, lineNo(lines.size() - 1),
                                             "Die Datei endet nach " + std::to_string(c) + " von " +
                                                 std::to_string(count) + " Vereinen."));
        if (!splitFields(lines[i], fields, why))
            return Status::failure(fileFault(file, lineNo(i), why));
        if (fields.size() != 1 || !fields[0].quoted)
            return Status::failure(fileFault(
                file, lineNo(i), "Hier wird ein Vereinsname in Anführungszeichen erwartet."));
        if (hasControl(fields[0].text))
            return Status::failure(
                fileFault(file, lineNo(i), "Der Vereinsname enthält ein Steuerzeichen."));
        // Pairings name their clubs, and clubIndex takes the first match; a second club of the
        // same name could never be reached.
        if (std::find(schedule.clubs.begin(), schedule.clubs.end(), fields[0].text) !=
            schedule.clubs.end())
            return Status::failure(fileFault(file, lineNo(i),
                                             "Der Verein „" + fields[0].text +
                                                 "“ steht zweimal in der Liste der Vereine."));
        schedule.clubs.push_back(fields[0].text);
    }

    // Holds (home, away) over the whole plan, not per day: A-B and B-A may both occur, A-B twice
    // may not.
    std::set<std::pair<int, int>> seen;
    auto clubIndex = [&](const std::string& name) {
        const auto it = std::find(schedule.clubs.begin(), schedule.clubs.end(), name);
        return it == schedule.clubs.end() ? -1 : static_cast<int>(it - schedule.clubs.begin());
    };
    for (; nextLine(i); ++i) {
        if (!splitFields(lines[i], fields, why))
            return Status::failure(fileFault(file, lineNo(i), why));
        // Only the bare word opens a matchday; in quotes it is taken as a club name.
        if (!fields.empty() && !fields[0].quoted && fields[0].text == "Spieltag") {
            int number = 0;
            if (fields.size() != 3 || !parseCount(fields[1].text, number) || fields[1].quoted)
                return Status::failure(fileFault(
                    file, lineNo(i),
                    "Eine Spieltagszeile lautet Spieltag,Nummer,\"Datum\" (z. B. Spieltag,1,"
                    "\"12.8.1995\")."));
            // Matchdays must run 1, 2, 3 without gaps or repeats, because a day's number is not
            // stored but follows from its place in days.
            const int expected = static_cast<int>(schedule.days.size()) + 1;
            if (number != expected)
                return Status::failure(
                    fileFault(file, lineNo(i),
                              "Hier wird der Spieltag " + std::to_string(expected) +
                                  " erwartet, nicht " + std::to_string(number) + "."));
            // number equals expected here, so this limits the size days would have after the
            // append.
            if (number > MaxScheduleDays)
                return Status::failure(
                    fileFault(file, lineNo(i),
                              "Mehr als " + std::to_string(MaxScheduleDays) + " Spieltage."));
            ScheduleDay day;
            // An empty date is allowed and leaves the day undated.
            if (!fields[2].text.empty()) {
                int d = 0;
                int m = 0;
                int y = 0;
                if (!ParseDate(fields[2].text, d, m, y))
                    return Status::failure(
                        fileFault(file, lineNo(i),
                                  "„" + fields[2].text +
                                      "“ ist kein Datum der Form Tag.Monat.Jahr (1900 bis 2199)."));
                // Stored in the form FormatDate gives, whatever separator or leading zeros the
                // file used.
                day.date = FormatDate(d, m, y);
            }
            schedule.days.push_back(std::move(day));
            continue;
        }
        if (fields.size() != 2 || !fields[0].quoted || !fields[1].quoted)
            return Status::failure(fileFault(
                file, lineNo(i),
                "Hier wird eine Spieltagszeile oder eine Paarung \"Heim\",\"Gast\" erwartet."));
        if (schedule.days.empty())
            return Status::failure(
                fileFault(file, lineNo(i), "Die Paarung steht vor dem ersten Spieltag."));
        const int home = clubIndex(fields[0].text);
        const int away = clubIndex(fields[1].text);
        // Must come before the comparison of home and away: two unknown names both give -1 and
        // would be reported as a club playing itself. When both are unknown, the home club is the
        // one named.
        for (const auto& [index, name] :
             {std::pair{home, &fields[0].text}, std::pair{away, &fields[1].text}})
            if (index < 0)
                return Status::failure(
                    fileFault(file, lineNo(i),
                              "Der Verein „" + *name + "“ steht nicht in der Liste der Vereine."));
        if (home == away)
            return Status::failure(
                fileFault(file, lineNo(i), "Mannschaft kann nicht gegen sich selbst spielen!"));
        if (!seen.insert({home, away}).second)
            return Status::failure(fileFault(file, lineNo(i),
                                             "Die Paarung „" + fields[0].text + "“ gegen „" +
                                                 fields[1].text + "“ steht zweimal im Plan."));
        // A pairing belongs to the last matchday line above it.
        schedule.days.back().pairings.push_back({home, away});
    }
    if (schedule.days.empty())
        return Status::failure(fileFault(file, lineNo(lines.empty() ? 0 : lines.size() - 1),
                                         "Die Datei enthält keinen Spieltag."));
    out = std::move(schedule);
    return Status::success();
}

// Checks the schedule while building the text, then encodes the whole text at once. bytes is set
// only when everything has passed.
Status FormatScheduleFile(const std::string& file, const Schedule& schedule, std::string& bytes) {
    const int n = static_cast<int>(schedule.clubs.size());
    if (n < MinScheduleClubs || n > MaxScheduleClubs)
        return Status::failure(notWritten(file, "Ein Spielplan braucht 2 bis 56 Vereine."));
    if (schedule.days.empty() || schedule.days.size() > MaxScheduleDays)
        return Status::failure(notWritten(file, "Die Zahl der Spieltage ist ungültig."));
    std::string text = std::to_string(n) + "\r\n";
    for (const std::string& name : schedule.clubs) {
        // A quote inside a name would end the field early when the file is read back, and a line
        // break would split the record.
        if (name.find('"') != std::string::npos || hasControl(name))
            return Status::failure(
                notWritten(file, "Der Vereinsname „" + name + "“ enthält ein Anführungszeichen."));
        // The name itself is counted once, so a count above 1 means a duplicate.
        if (std::count(schedule.clubs.begin(), schedule.clubs.end(), name) > 1)
            return Status::failure(
                notWritten(file, "Zwei Vereine heißen „" + name +
                                     "“; der Plan könnte sie nicht unterscheiden."));
        text += '"' + name + "\"\r\n";
    }
    std::set<std::pair<int, int>> seen;
    for (std::size_t d = 0; d < schedule.days.size(); ++d) {
        const ScheduleDay& day = schedule.days[d];
        // The number comes from the position, as reading expects it. An undated third day gives
        // Spieltag,3,"".
        text += "Spieltag," + std::to_string(d + 1) + ",\"" + day.date + "\"\r\n";
        for (const Pairing& p : day.pairings) {
            // The range tests stand first, so the indexes are known to be valid before they are
            // used to fetch the names below.
            if (p.home < 0 || p.home >= n || p.away < 0 || p.away >= n || p.home == p.away ||
                !seen.insert({p.home, p.away}).second)
                return Status::failure(notWritten(file, "Der Spielplan enthält eine ungültige "
                                                        "Paarung."));
            text += '"' + schedule.clubs[static_cast<std::size_t>(p.home)] + "\",\"" +
                    schedule.clubs[static_cast<std::size_t>(p.away)] + "\"\r\n";
        }
    }
    std::string bad;
    auto encoded = text1252::encode(text, &bad);
    if (!encoded)
        return Status::failure(notWritten(
            file, "Das Zeichen „" + bad + "“ kann in der Datei nicht gespeichert werden."));
    bytes = std::move(*encoded);
    return Status::success();
}

// Formatting comes first, so a refused schedule leaves the existing file untouched.
Status WriteScheduleFile(const std::string& file, const Schedule& schedule) {
    std::string bytes;
    if (Status s = FormatScheduleFile(file, schedule, bytes); !s)
        return s;
    return file_io::replaceAtomically(file, bytes);
}

// Names, count and order must all match: pairings are indexes into the club list, so the same
// clubs in another order would give other games.
bool ScheduleFitsLeague(const Schedule& schedule, const std::vector<std::string>& names) {
    return schedule.clubs == names;
}
