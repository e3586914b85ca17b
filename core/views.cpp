#include "core/views.h"

#include "core/layouts.h"
#include "core/ranking.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <string_view>
#include <unordered_map>

namespace {

// The current part of a results file: where it starts, and the last point
// (a start table or a direct change) from which results are known one by one.
struct PartScan {
    std::size_t start = 0;
    std::size_t base = 0;
    bool split = false;
};

PartScan scanPart(const ResultsFile& results) {
    PartScan scan;
    scan.start = CurrentPartStart(results);
    scan.base = scan.start;
    for (std::size_t i = scan.start; i < results.records.size(); ++i) {
        const RecordKind k = results.records[i].kind;
        if (k == RecordKind::Stand || k == RecordKind::Change) {
            scan.base = i;
            scan.split = true;
        }
    }
    return scan;
}

struct Match {
    int matchday, home, away, homeGoals, awayGoals, line;
};

// The results after the base point, with league slots for the clubs.
Status matchesAfter(const LeagueData& league, const ResultsFile& results, std::size_t from,
                    std::vector<Match>& out) {
    const std::vector<int> slots = MapClubSlots(results, league);
    out.reserve(out.size() + results.records.size() - std::min(from, results.records.size()));
    for (std::size_t i = from; i < results.records.size(); ++i) {
        const ResultsRecord& r = results.records[i];
        if (r.kind != RecordKind::Match)
            continue;
        const int h = slots[static_cast<std::size_t>(r.home)];
        const int a = slots[static_cast<std::size_t>(r.away)];
        if (h < 0 || a < 0) {
            const std::string& name =
                results.names[static_cast<std::size_t>(h < 0 ? r.home : r.away)];
            return Status::failure("Die Spielergebnisse nennen den Verein „" + name +
                                   "“, den die Liga nicht hat (Zeile " + std::to_string(r.line) +
                                   ").");
        }
        out.push_back(Match{r.matchday, h, a, r.homeGoals, r.awayGoals, r.line});
    }
    return Status::success();
}

// Counters in int while summing; checked against the 16-bit range once.
struct Sums {
    std::array<int, 7> v{}; // Won, Drawn, Lost, GoalsFor, GoalsAgainst, Plus, Minus
};

void addSide(Sums& s, int goalsFor, int goalsAgainst) {
    s.v[3] += goalsFor;
    s.v[4] += goalsAgainst;
    if (goalsFor > goalsAgainst) {
        ++s.v[0];
        s.v[5] += 2;
    } else if (goalsFor < goalsAgainst) {
        ++s.v[2];
        s.v[6] += 2;
    } else {
        ++s.v[1];
        ++s.v[5];
        ++s.v[6];
    }
}

Sums sumsOf(const ClubRecord& c) {
    return Sums{{c.Won, c.Drawn, c.Lost, c.GoalsFor, c.GoalsAgainst, c.PlusPoints, c.MinusPoints}};
}

// One side of a result booked straight onto the 16-bit counters; false where
// a counter would leave their range (the record is then left as it was).
bool bookSide(ClubRecord& c, int goalsFor, int goalsAgainst) {
    const int gf = c.GoalsFor + goalsFor, ga = c.GoalsAgainst + goalsAgainst;
    const int won = goalsFor > goalsAgainst, lost = goalsFor < goalsAgainst, drawn = !won && !lost;
    const int plus = c.PlusPoints + 2 * won + drawn, minus = c.MinusPoints + 2 * lost + drawn;
    const int w = c.Won + won, l = c.Lost + lost, d = c.Drawn + drawn;
    for (int x : {gf, ga, plus, minus, w, l, d})
        if (x < -32768 || x > 32767)
            return false;
    c.GoalsFor = static_cast<std::int16_t>(gf);
    c.GoalsAgainst = static_cast<std::int16_t>(ga);
    c.PlusPoints = static_cast<std::int16_t>(plus);
    c.MinusPoints = static_cast<std::int16_t>(minus);
    c.Won = static_cast<std::int16_t>(w);
    c.Lost = static_cast<std::int16_t>(l);
    c.Drawn = static_cast<std::int16_t>(d);
    return true;
}

Status overflow(const ClubRecord& c) {
    return Status::failure("Die Summe für „" + c.Name +
                           "“ überschreitet den Zahlenbereich (32767).");
}

Status storeSums(const Sums& s, ClubRecord& c) {
    for (int x : s.v)
        if (x < -32768 || x > 32767)
            return overflow(c);
    c.Won = static_cast<std::int16_t>(s.v[0]);
    c.Drawn = static_cast<std::int16_t>(s.v[1]);
    c.Lost = static_cast<std::int16_t>(s.v[2]);
    c.GoalsFor = static_cast<std::int16_t>(s.v[3]);
    c.GoalsAgainst = static_cast<std::int16_t>(s.v[4]);
    c.PlusPoints = static_cast<std::int16_t>(s.v[5]);
    c.MinusPoints = static_cast<std::int16_t>(s.v[6]);
    return Status::success();
}

// The table at the base point: the replay of every record up to it, or all
// zero when the part starts from zero and has no direct change.
Status baseTable(const LeagueData& league, const ResultsFile& results, const PartScan& scan,
                 LeagueData& out) {
    const ResultsRecord* first = results.records.data();
    const std::size_t base = scan.base;
    return ReplayResults(results, league, out, [first, base](const ResultsRecord& r) {
        return static_cast<std::size_t>(&r - first) <= base;
    });
}

int firstMatchday(const std::vector<Match>& matches) {
    int first = 0;
    for (const Match& m : matches)
        if (first == 0 || m.matchday < first)
            first = m.matchday;
    return first;
}

int lastMatchday(const std::vector<Match>& matches) {
    int last = 0;
    for (const Match& m : matches)
        last = std::max(last, m.matchday);
    return last;
}

std::string deductionNote(const ResultsFile& results, const ResultsRecord& r) {
    std::string note = "Punktabzug " + results.names[static_cast<std::size_t>(r.home)] + ": " +
                       std::to_string(r.plusTaken) + " Pluspunkte, " +
                       std::to_string(r.minusAdded) + " Minuspunkte";
    if (r.reason >= 0 && static_cast<std::size_t>(r.reason) < results.reasons.size() &&
        !results.reasons[static_cast<std::size_t>(r.reason)].empty())
        note += " (" + results.reasons[static_cast<std::size_t>(r.reason)] + ")";
    return note;
}

// The first `n` characters (not bytes) of a UTF-8 text.
std::string utf8Prefix(std::string_view s, std::size_t n) {
    std::size_t i = 0, chars = 0;
    while (i < s.size()) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (chars == n)
                break;
            ++chars;
        }
        ++i;
    }
    return std::string(s.substr(0, i));
}

bool isHeadWord(std::string_view w) {
    int letters = 0;
    bool lower = false;
    for (unsigned char c : w) {
        if (c >= 0x80) {
            if ((c & 0xC0) != 0x80) {
                ++letters;
                lower = true; // umlauts and ß: counted as small letters
            }
        } else if (c >= 'a' && c <= 'z') {
            ++letters;
            lower = true;
        } else if (c >= 'A' && c <= 'Z') {
            ++letters;
        }
    }
    return letters >= 3 && lower;
}

std::string headWord(const std::string& name) {
    std::vector<std::string_view> words;
    std::string_view rest(name);
    while (!rest.empty()) {
        const std::size_t b = rest.find(' ');
        const std::string_view w = rest.substr(0, b);
        if (!w.empty())
            words.push_back(w);
        if (b == std::string_view::npos)
            break;
        rest.remove_prefix(b + 1);
    }
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        if (isHeadWord(*it))
            return std::string(*it);
    return name;
}

std::string macrons(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "\u00AF";
    return s;
}

constexpr int kCrossFirstCell = 27;
constexpr int kCrossCellWidth = 6;
constexpr std::size_t kCrossNameWidth = 24;

} // namespace

std::string ViewName(ViewKind kind, int matchday) {
    switch (kind) {
    case ViewKind::AfterMatchday:
        return "nach dem " + std::to_string(matchday) + ". Spieltag";
    case ViewKind::Home:
        return "Heimtabelle";
    case ViewKind::Away:
        return "Auswärtstabelle";
    case ViewKind::FirstHalf:
        return "Hinrunde";
    case ViewKind::SecondHalf:
        return "Rückrunde";
    case ViewKind::Form:
        return "Formtabelle";
    }
    return {};
}

Status ComputeView(const LeagueData& league, const ResultsFile& results, ViewKind kind,
                   int matchday, ViewTable& out) {
    const PartScan scan = scanPart(results);
    std::vector<Match> matches;
    if (Status s = matchesAfter(league, results, scan.base + (scan.split ? 1 : 0), matches); !s)
        return s;

    ViewTable view;
    view.table.count = league.count;
    view.table.title = league.title + ", " + ViewName(kind, matchday);
    if (scan.split)
        view.fromMatchday = std::max(1, firstMatchday(matches));

    std::vector<Sums> sums(static_cast<std::size_t>(league.count));
    if (kind == ViewKind::AfterMatchday && scan.split) {
        LeagueData base;
        if (Status s = baseTable(league, results, scan, base); !s)
            return s;
        for (int i = 0; i < league.count; ++i)
            sums[static_cast<std::size_t>(i)] = sumsOf(base.clubs[static_cast<std::size_t>(i)]);
    }

    const int half = SeasonMatchdays(league.count) / 2;
    const int last = lastMatchday(matches);
    for (const Match& m : matches) {
        bool counts = true, home = true, away = true;
        switch (kind) {
        case ViewKind::AfterMatchday:
            counts = m.matchday <= matchday;
            break;
        case ViewKind::Home:
            away = false;
            break;
        case ViewKind::Away:
            home = false;
            break;
        case ViewKind::FirstHalf:
            counts = m.matchday <= half;
            break;
        case ViewKind::SecondHalf:
            counts = m.matchday > half;
            break;
        case ViewKind::Form:
            counts = m.matchday > last - 5;
            break;
        }
        if (!counts)
            continue;
        if (home)
            addSide(sums[static_cast<std::size_t>(m.home)], m.homeGoals, m.awayGoals);
        if (away)
            addSide(sums[static_cast<std::size_t>(m.away)], m.awayGoals, m.homeGoals);
    }

    // Point deductions count in the whole table; the split views name them.
    const std::vector<int> slots = MapClubSlots(results, league);
    for (std::size_t i = scan.start; i < results.records.size(); ++i) {
        const ResultsRecord& r = results.records[i];
        if (r.kind != RecordKind::Deduction)
            continue;
        view.notes.push_back(deductionNote(results, r));
        if (kind == ViewKind::AfterMatchday && (!scan.split || i > scan.base)) {
            const int slot = slots[static_cast<std::size_t>(r.home)];
            if (slot < 0)
                return Status::failure("Die Spielergebnisse nennen den Verein „" +
                                       results.names[static_cast<std::size_t>(r.home)] +
                                       "“, den die Liga nicht hat (Zeile " +
                                       std::to_string(r.line) + ").");
            sums[static_cast<std::size_t>(slot)].v[5] -= r.plusTaken;
            sums[static_cast<std::size_t>(slot)].v[6] += r.minusAdded;
        }
    }

    for (int i = 0; i < league.count; ++i) {
        ClubRecord& c = view.table.clubs[static_cast<std::size_t>(i)];
        c.Name = league.clubs[static_cast<std::size_t>(i)].Name;
        if (Status s = storeSums(sums[static_cast<std::size_t>(i)], c); !s)
            return s;
    }
    view.table.tieBreak = league.tieBreak;
    SortClubs(view.table.clubs, view.table.count, view.table.tieBreak);

    if (kind == ViewKind::Form && last > 0)
        view.notes.insert(view.notes.begin(), "Spieltage " + std::to_string(std::max(1, last - 4)) +
                                                  " bis " + std::to_string(last));
    if (view.fromMatchday > 0) {
        const std::string from = "ab Spieltag " + std::to_string(view.fromMatchday);
        view.notes.insert(view.notes.begin(),
                          kind == ViewKind::AfterMatchday
                              ? "Einzelergebnisse " + from + "; davor direkt eingegebene Zahlen"
                              : "Gezählt " + from + "; davor sind nur Summen bekannt");
    }
    out = std::move(view);
    return Status::success();
}

namespace {

std::string baseName(const std::string& leagueFile) {
    const std::string text = textFileName(leagueFile); // "...ligaeins.txt"
    return text.substr(0, text.size() - 4);
}

} // namespace

std::string ViewFileName(const std::string& leagueFile, ViewKind kind, int matchday) {
    const char* suffix = "";
    switch (kind) {
    case ViewKind::AfterMatchday:
        return baseName(leagueFile) + "-spieltag" + std::to_string(matchday) + ".txt";
    case ViewKind::Home:
        suffix = "-heim";
        break;
    case ViewKind::Away:
        suffix = "-auswaerts";
        break;
    case ViewKind::FirstHalf:
        suffix = "-hinrunde";
        break;
    case ViewKind::SecondHalf:
        suffix = "-rueckrunde";
        break;
    case ViewKind::Form:
        suffix = "-form";
        break;
    }
    return baseName(leagueFile) + suffix + ".txt";
}

std::string CrosstableFileName(const std::string& leagueFile) {
    return baseName(leagueFile) + "-kreuz.txt";
}

void renderView(ColumnMedium& medium, LayoutId id, const ViewTable& view, const std::string& date) {
    renderTable(medium, layoutFor(id), view.table.clubs, 0, view.table.count - 1,
                TableText{view.table.title, date});
    if (view.notes.empty())
        return;
    int column = 1;
    for (const RowItem& item : layoutFor(id).row)
        if (item.field == RowItem::Name)
            column = item.base;
    ColumnWriter out(medium);
    out.endLine();
    for (const std::string& note : view.notes) {
        out.tab(column);
        out.text(note);
        out.endLine();
    }
}

std::string renderViewText(const ViewTable& view, const std::string& date) {
    TextMedium medium;
    renderView(medium, LayoutId::LeagueText, view, date);
    return medium.content();
}

std::vector<std::string> ShortNames(const std::vector<std::string>& names) {
    std::vector<std::string> words, out;
    words.reserve(names.size());
    out.reserve(names.size());
    for (const std::string& n : names) {
        words.push_back(headWord(n));
        out.push_back(utf8Prefix(words.back(), 4));
    }
    // How many clubs bear each short name, kept up to date: a league of 56
    // clubs is not compared name by name.
    std::unordered_map<std::string, int> count;
    for (const std::string& s : out)
        ++count[s];
    const auto rename = [&](std::size_t i, std::string name) {
        --count[out[i]];
        ++count[name];
        out[i] = std::move(name);
    };
    std::vector<bool> clash(out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        clash[i] = count[out[i]] > 1;
    for (std::size_t i = 0; i < out.size(); ++i)
        if (clash[i])
            rename(i, utf8Prefix(words[i], 3) + utf8Prefix(names[i], 1));
    for (std::size_t i = 0; i < out.size(); ++i)
        if (count[out[i]] > 1) {
            const std::string stem = utf8Prefix(words[i], 3);
            int k = 1;
            for (std::size_t j = i + 1; j < out.size(); ++j)
                if (out[j] == out[i])
                    rename(j, stem + std::to_string(++k));
            rename(i, stem + "1");
        }
    return out;
}

namespace {

// "2:1" into `text`; returns its end.
char* scoreText(const Crosstable::Score& score, char (&text)[24]) {
    char* p = std::to_chars(text, text + 11, score.home).ptr;
    *p++ = ':';
    return std::to_chars(p, text + sizeof text, score.away).ptr;
}

} // namespace

std::string Crosstable::cell(std::size_t home, std::size_t away) const {
    const Score& s = scores[home * names.size() + away];
    if (!s.played)
        return {};
    char text[24];
    return std::string(text, scoreText(s, text));
}

Status ComputeCrosstable(const LeagueData& league, const ResultsFile& results, Crosstable& out) {
    std::vector<Match> matches;
    if (Status s = matchesAfter(league, results, CurrentPartStart(results), matches); !s)
        return s;
    const std::vector<int> order = RankedOrder(league.clubs, league.count, league.tieBreak);
    std::vector<std::size_t> row(static_cast<std::size_t>(league.count));
    Crosstable cross;
    cross.title = league.title + ", Kreuztabelle";
    cross.names.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        row[static_cast<std::size_t>(order[i])] = i;
        cross.names.push_back(league.clubs[static_cast<std::size_t>(order[i])].Name);
    }
    cross.shortNames = ShortNames(cross.names);
    const std::size_t n = order.size();
    cross.scores.assign(n * n, Crosstable::Score{});
    // The last result of a pairing booked twice wins: matches in file order.
    for (const Match& m : matches)
        if (m.home != m.away)
            cross.scores[row[static_cast<std::size_t>(m.home)] * n +
                         row[static_cast<std::size_t>(m.away)]] = {m.homeGoals, m.awayGoals, true};
    out = std::move(cross);
    return Status::success();
}

int CrosstableColumns(const Crosstable& cross) {
    return kCrossFirstCell + kCrossCellWidth * static_cast<int>(cross.names.size());
}

void renderCrosstable(ColumnMedium& medium, const Crosstable& cross, const std::string& date,
                      bool withFileHeading) {
    ColumnWriter out(medium);
    const int width = CrosstableColumns(cross) - 1;
    if (withFileHeading) {
        out.endLine();
        out.text(cross.title);
        out.tab(32);
        out.text("Stand:");
        out.tab(41);
        out.text(date);
        out.endLine();
        out.text(macrons(50));
        out.endLine();
        out.endLine();
    }
    for (std::size_t j = 0; j < cross.shortNames.size(); ++j) {
        out.tab(kCrossFirstCell + kCrossCellWidth * static_cast<int>(j));
        out.text(cross.shortNames[j]);
    }
    out.endLine();
    if (withFileHeading) {
        out.text(macrons(width));
        out.endLine();
    }
    const std::size_t n = cross.names.size();
    for (std::size_t i = 0; i < n; ++i) {
        out.text(utf8Prefix(cross.names[i], kCrossNameWidth));
        for (std::size_t j = 0; j < n; ++j) {
            const Crosstable::Score& score = cross.scores[i * n + j];
            if (!score.played)
                continue;
            char cell[24];
            const char* end = scoreText(score, cell);
            // The colon of every cell in the same column: the home goals end
            // right before it.
            const auto colon =
                static_cast<int>(std::find(static_cast<const char*>(cell), end, ':') - cell);
            const int colonColumn = kCrossFirstCell + kCrossCellWidth * static_cast<int>(j) + 2;
            out.tabText(colonColumn - colon,
                        std::string_view(cell, static_cast<std::size_t>(end - cell)));
        }
        out.endLine();
    }
}

std::string renderCrosstableText(const Crosstable& cross, const std::string& date) {
    TextMedium medium;
    // Every line as wide as the table at most, and a few heading lines.
    medium.reserve((cross.names.size() + 6) *
                   (static_cast<std::size_t>(CrosstableColumns(cross)) + 2 * kCrossNameWidth));
    renderCrosstable(medium, cross, date, true);
    return medium.content();
}

Status ComputePositionChart(const LeagueData& league, const ResultsFile& results,
                            PositionChart& out) {
    const PartScan scan = scanPart(results);
    std::vector<Match> matches;
    if (Status s = matchesAfter(league, results, scan.base + (scan.split ? 1 : 0), matches); !s)
        return s;
    PositionChart chart;
    LeagueData table;
    if (scan.split) {
        if (Status s = baseTable(league, results, scan, table); !s)
            return s;
        chart.fromMatchday = std::max(1, firstMatchday(matches));
    } else {
        table.count = league.count;
    }
    const auto count = static_cast<std::size_t>(league.count);
    for (std::size_t i = 0; i < count; ++i) {
        chart.names.push_back(league.clubs[i].Name);
        table.clubs[i].Name = league.clubs[i].Name;
    }
    chart.positions.assign(count, {});
    chart.plusPoints.assign(count, {});

    // Results are mostly booked matchday after matchday: sorted already.
    const auto byMatchday = [](const Match& a, const Match& b) { return a.matchday < b.matchday; };
    if (!std::is_sorted(matches.begin(), matches.end(), byMatchday))
        std::stable_sort(matches.begin(), matches.end(), byMatchday);
    const std::size_t days = static_cast<std::size_t>(lastMatchday(matches));
    for (std::size_t i = 0; i < count; ++i) {
        chart.positions[i].reserve(days);
        chart.plusPoints[i].reserve(days);
    }
    RepeatedRanking ranking(league.count, league.tieBreak);
    std::vector<int> position(count);
    std::size_t next = 0;
    while (next < matches.size()) {
        const int day = matches[next].matchday;
        for (; next < matches.size() && matches[next].matchday == day; ++next) {
            const Match& m = matches[next];
            ClubRecord& home = table.clubs[static_cast<std::size_t>(m.home)];
            ClubRecord& away = table.clubs[static_cast<std::size_t>(m.away)];
            if (!bookSide(home, m.homeGoals, m.awayGoals))
                return overflow(home);
            if (!bookSide(away, m.awayGoals, m.homeGoals))
                return overflow(away);
        }
        const std::vector<int>& order = ranking.rank(table.clubs);
        chart.matchdays.push_back(day);
        for (std::size_t r = 0; r < order.size(); ++r)
            position[static_cast<std::size_t>(order[r])] = static_cast<int>(r) + 1;
        for (std::size_t i = 0; i < count; ++i) {
            chart.positions[i].push_back(position[i]);
            chart.plusPoints[i].push_back(table.clubs[i].PlusPoints);
        }
    }
    out = std::move(chart);
    return Status::success();
}
