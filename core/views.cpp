#include "core/views.h"

#include "core/layouts.h"
#include "core/ranking.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
std::string_view utf8Prefix(std::string_view s, std::size_t n) {
    std::size_t i = 0, chars = 0;
    while (i < s.size()) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (chars == n)
                break;
            ++chars;
        }
        ++i;
    }
    return s.substr(0, i);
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

// The last word that isHeadWord takes, else the whole name.
std::string_view headWord(std::string_view name) {
    for (std::size_t end = name.size(); end > 0;) {
        const std::size_t blank = name.rfind(' ', end - 1);
        const std::size_t start = blank == std::string_view::npos ? 0 : blank + 1;
        if (isHeadWord(name.substr(start, end - start)))
            return name.substr(start, end - start);
        if (blank == std::string_view::npos)
            break;
        end = blank;
    }
    return name;
}

std::string macrons(int n) {
    std::string s;
    s.reserve(2 * static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        s.append("\u00AF", 2);
    return s;
}

// The first `n` of a line of macrons kept for the run (a crosstable's rule
// is as wide as its 56 columns of cells).
std::string_view macronLine(int n) {
    static const std::string line = macrons(512);
    return std::string_view(line).substr(0, 2 * static_cast<std::size_t>(std::clamp(n, 0, 512)));
}

// A record of the current part naming a club the league lacks.
Status unknownClub(const ResultsFile& results, const ResultsRecord& r, bool homeMissing) {
    const auto id =
        static_cast<std::size_t>(static_cast<std::uint16_t>(homeMissing ? r.home : r.away));
    const std::string name = id < results.names.size() ? results.names[id] : std::string();
    return Status::failure("Die Spielergebnisse nennen den Verein „" + name +
                           "“, den die Liga nicht hat (Zeile " + std::to_string(r.line) + ").");
}

// The league slot of a record's club; -1 where the league lacks it.
int slotOf(std::span<const int> slots, std::int16_t id) {
    const auto i = static_cast<std::size_t>(static_cast<std::uint16_t>(id));
    return i < slots.size() ? slots[i] : -1;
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

namespace {

// The short names of a league under numbers: open addressing over the few
// dozen names, each kept once, with how many clubs bear it.
class NameIds {
public:
    explicit NameIds(std::size_t names) {
        std::size_t size = 16;
        while (size < 4 * names)
            size *= 2;
        m_table.assign(size, -1);
        m_names.reserve(3 * names);
        m_hashes.reserve(3 * names);
        m_counts.reserve(3 * names);
    }
    int id(std::string_view name) {
        if (2 * (m_names.size() + 1) > m_table.size())
            grow();
        const std::size_t h = hash(name), mask = m_table.size() - 1;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            const int at = m_table[i];
            if (at < 0) {
                m_table[i] = static_cast<int>(m_names.size());
                m_names.emplace_back(name);
                m_hashes.push_back(h);
                m_counts.push_back(0);
                return m_table[i];
            }
            if (m_hashes[static_cast<std::size_t>(at)] == h &&
                m_names[static_cast<std::size_t>(at)] == name)
                return at;
        }
    }
    int& count(int id) { return m_counts[static_cast<std::size_t>(id)]; }
    const std::string& name(int id) const { return m_names[static_cast<std::size_t>(id)]; }

private:
    static std::size_t hash(std::string_view s) {
        std::uint64_t h = 0xcbf29ce484222325u;
        for (char c : s)
            h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
    void grow() {
        m_table.assign(2 * m_table.size(), -1);
        const std::size_t mask = m_table.size() - 1;
        for (std::size_t n = 0; n < m_names.size(); ++n) {
            std::size_t i = m_hashes[n] & mask;
            while (m_table[i] >= 0)
                i = (i + 1) & mask;
            m_table[i] = static_cast<int>(n);
        }
    }
    std::vector<int> m_table;
    std::vector<std::string> m_names;
    std::vector<std::size_t> m_hashes;
    std::vector<int> m_counts;
};

} // namespace

std::vector<std::string> ShortNames(const std::vector<std::string>& names) {
    const std::size_t n = names.size();
    std::vector<std::string_view> words;
    words.reserve(n);
    // Each club's short name by its number, and how many clubs bear it, kept
    // up to date: a league of 56 clubs is not compared name by name.
    NameIds ids(n);
    std::vector<int> out;
    out.reserve(n);
    for (const std::string& name : names) {
        words.push_back(headWord(name));
        out.push_back(ids.id(utf8Prefix(words.back(), 4)));
        ++ids.count(out.back());
    }
    const auto rename = [&](std::size_t i, const std::string& name) {
        --ids.count(out[i]);
        out[i] = ids.id(name);
        ++ids.count(out[i]);
    };
    std::vector<bool> clash(n);
    for (std::size_t i = 0; i < n; ++i)
        clash[i] = ids.count(out[i]) > 1;
    for (std::size_t i = 0; i < n; ++i)
        if (clash[i])
            rename(i, std::string(utf8Prefix(words[i], 3)).append(utf8Prefix(names[i], 1)));
    for (std::size_t i = 0; i < n; ++i)
        if (ids.count(out[i]) > 1) {
            const std::string stem(utf8Prefix(words[i], 3));
            int k = 1;
            for (std::size_t j = i + 1; j < n; ++j)
                if (out[j] == out[i])
                    rename(j, stem + std::to_string(++k));
            rename(i, stem + "1");
        }
    std::vector<std::string> shortNames;
    shortNames.reserve(n);
    for (int id : out)
        shortNames.push_back(ids.name(id));
    return shortNames;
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
    // RankedOrder's order (from the keys, as the position chart ranks).
    RepeatedRanking ranking(league.count, league.tieBreak);
    const std::vector<int>& order = ranking.rank(league.clubs);
    const std::size_t n = order.size();
    // The cell row (and column) of each league slot.
    std::array<std::uint8_t, TableSlots> row{};
    Crosstable cross;
    cross.title = league.title + ", Kreuztabelle";
    cross.names.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        row[static_cast<std::size_t>(order[i])] = static_cast<std::uint8_t>(i);
        cross.names.push_back(league.clubs[static_cast<std::size_t>(order[i])].Name);
    }
    // One pass from the front, every Start beginning the table again. The
    // last result of a pairing booked twice wins: matches in file order.
    const std::vector<int> slots = MapClubSlots(results, league);
    cross.scores.assign(n * n, Crosstable::Score{});
    Crosstable::Score* scores = cross.scores.data();
    const ResultsRecord* unknown = nullptr;
    bool inPart = false;
    for (const ResultsRecord& r : results.records) {
        if (r.kind == RecordKind::Start) {
            if (inPart)
                std::fill(cross.scores.begin(), cross.scores.end(), Crosstable::Score{});
            inPart = true;
            unknown = nullptr;
            continue;
        }
        if (r.kind != RecordKind::Match || !inPart)
            continue;
        const int h = slotOf(slots, r.home), a = slotOf(slots, r.away);
        if (h < 0 || a < 0) {
            if (!unknown)
                unknown = &r;
            continue;
        }
        if (h != a)
            scores[row[static_cast<std::size_t>(h)] * n + row[static_cast<std::size_t>(a)]] = {
                r.homeGoals, r.awayGoals, true};
    }
    if (unknown)
        return unknownClub(results, *unknown, slotOf(slots, unknown->home) < 0);
    cross.shortNames = ShortNames(cross.names);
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

namespace {

// The text medium's rules (a tab past the column ends the line; a column is
// a character, not a byte) for one large text written straight into one
// buffer: a crosstable of 56 clubs is thousands of items.
class TextBuffer {
public:
    explicit TextBuffer(std::size_t expected) : m_bytes(expected + kSpare, ' ') {}
    void endLine() {
        char* p = room(2);
        p[0] = '\r';
        p[1] = '\n';
        m_size += 2;
        m_column = 1;
    }
    void tab(int c) {
        c = std::max(c, 1);
        if (m_column > c)
            endLine();
        if (c > m_column) {
            const auto blanks = static_cast<std::size_t>(c - m_column);
            if (blanks <= kSpare)
                std::memcpy(room(0), "                ", kSpare);
            else
                std::memset(room(blanks), ' ', blanks);
            m_size += blanks;
            m_column = c;
        }
    }
    void text(std::string_view utf8) {
        std::memcpy(room(utf8.size()), utf8.data(), utf8.size());
        m_size += utf8.size();
        for (char c : utf8)
            m_column += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    // At most 16 bytes of plain ASCII (a cell's score).
    void shortAscii(const char* ascii, std::size_t n) {
        std::memcpy(room(kSpare), ascii, kSpare);
        m_size += n;
        m_column += static_cast<int>(n);
    }
    std::string take() {
        m_bytes.resize(m_size);
        return std::move(m_bytes);
    }

private:
    static constexpr std::size_t kSpare = 16;
    // Room for `n` bytes and kSpare more at the end.
    char* room(std::size_t n) {
        if (m_size + n + kSpare > m_bytes.size())
            m_bytes.resize(std::max(2 * m_bytes.size(), m_size + n + kSpare), ' ');
        return m_bytes.data() + m_size;
    }
    std::string m_bytes;
    std::size_t m_size = 0;
    int m_column = 1;
};

} // namespace

// renderCrosstable on a text medium, byte for byte, without the medium.
std::string renderCrosstableText(const Crosstable& cross, const std::string& date) {
    const std::size_t n = cross.names.size();
    const int width = CrosstableColumns(cross) - 1;
    // Every line as wide as the table at most, and a few heading lines.
    TextBuffer out((n + 6) * (static_cast<std::size_t>(width) + 1 + 2 * kCrossNameWidth));
    out.endLine();
    out.text(cross.title);
    out.tab(32);
    out.text("Stand:");
    out.tab(41);
    out.text(date);
    out.endLine();
    out.text(macronLine(50));
    out.endLine();
    out.endLine();
    for (std::size_t j = 0; j < cross.shortNames.size(); ++j) {
        out.tab(kCrossFirstCell + kCrossCellWidth * static_cast<int>(j));
        out.text(cross.shortNames[j]);
    }
    out.endLine();
    const std::string wide = width > 512 ? macrons(width) : std::string();
    out.text(width > 512 ? std::string_view(wide) : macronLine(width));
    out.endLine();
    for (std::size_t i = 0; i < n; ++i) {
        out.text(utf8Prefix(cross.names[i], kCrossNameWidth));
        const Crosstable::Score* row = cross.scores.data() + i * n;
        for (std::size_t j = 0; j < n; ++j) {
            if (!row[j].played)
                continue;
            char cell[24] = {};
            char* colon = cell + 1;
            const char* end = cell + 3;
            if (static_cast<unsigned>(row[j].home) < 10 &&
                static_cast<unsigned>(row[j].away) < 10) {
                cell[0] = static_cast<char>('0' + row[j].home);
                cell[2] = static_cast<char>('0' + row[j].away);
            } else {
                colon = std::to_chars(cell, cell + 11, row[j].home).ptr;
                end = std::to_chars(colon + 1, cell + sizeof cell, row[j].away).ptr;
            }
            *colon = ':';
            // The colon of every cell in the same column.
            out.tab(kCrossFirstCell + kCrossCellWidth * static_cast<int>(j) + 2 -
                    static_cast<int>(colon - cell));
            out.shortAscii(cell, static_cast<std::size_t>(end - cell));
        }
        out.endLine();
    }
    return out.take();
}

namespace {

// A club's counters while the chart books its results, eight to a row so
// that a result adds to all of them at once. The first four are RankKey's
// fields (goals scored, goal difference, minus points, plus points; biased
// and 16 bits wide as RankKey has them), so the row's first eight bytes are
// the club's key; then GoalsAgainst, Won, Lost and Drawn.
struct alignas(16) CounterRow {
    std::array<std::uint16_t, 8> v{};
    std::int16_t plusPoints() const { return static_cast<std::int16_t>(v[3] ^ 0x8000u); }
};
// The ranking reads each row's first eight bytes as its key.
static_assert(std::endian::native == std::endian::little, "the key is the row's first word");
static_assert(offsetof(CounterRow, v) == 0);

CounterRow rowOf(const ClubRecord& c) {
    const auto biased = [](int x) { return static_cast<std::uint16_t>((x + 0x8000) & 0xFFFF); };
    CounterRow row;
    row.v = {biased(c.GoalsFor),
             biased(c.GoalsFor - c.GoalsAgainst),
             static_cast<std::uint16_t>(0xFFFFu - biased(c.MinusPoints)),
             biased(c.PlusPoints),
             static_cast<std::uint16_t>(c.GoalsAgainst),
             static_cast<std::uint16_t>(c.Won),
             static_cast<std::uint16_t>(c.Lost),
             static_cast<std::uint16_t>(c.Drawn)};
    return row;
}

void storeRow(const CounterRow& row, ClubRecord& c) {
    c.GoalsFor = static_cast<std::int16_t>(row.v[0] ^ 0x8000u);
    c.GoalsAgainst = static_cast<std::int16_t>(row.v[4]);
    c.PlusPoints = row.plusPoints();
    c.MinusPoints = static_cast<std::int16_t>((0xFFFFu - row.v[2]) ^ 0x8000u);
    c.Won = static_cast<std::int16_t>(row.v[5]);
    c.Lost = static_cast<std::int16_t>(row.v[6]);
    c.Drawn = static_cast<std::int16_t>(row.v[7]);
}

// What one side of a result adds to a row: the goals, and what a loss, a
// draw or a win adds besides.
struct RowAdd {
    alignas(16) std::array<std::uint16_t, 8> v{};
};

constexpr RowAdd rowAdd(int goalsFor, int goalsAgainst) {
    const int d = (goalsFor > goalsAgainst) - (goalsFor < goalsAgainst);
    RowAdd add;
    add.v[0] = static_cast<std::uint16_t>(goalsFor);
    add.v[1] = static_cast<std::uint16_t>(goalsFor - goalsAgainst);
    add.v[2] = static_cast<std::uint16_t>(d < 0 ? 0xFFFE : d == 0 ? 0xFFFF : 0);
    add.v[3] = static_cast<std::uint16_t>(d + 1);
    add.v[4] = static_cast<std::uint16_t>(goalsAgainst);
    add.v[5] = d > 0;
    add.v[6] = d < 0;
    add.v[7] = d == 0;
    return add;
}

// The usual scores, 0 to 15 goals a side, looked up.
constexpr auto kRowAdds = [] {
    std::array<RowAdd, 256> adds{};
    for (int gf = 0; gf < 16; ++gf)
        for (int ga = 0; ga < 16; ++ga)
            adds[static_cast<std::size_t>(gf * 16 + ga)] = rowAdd(gf, ga);
    return adds;
}();

void addToRow(CounterRow& row, const RowAdd& add) {
#if defined(__SSE2__)
    auto* v = reinterpret_cast<__m128i*>(row.v.data());
    _mm_store_si128(v,
                    _mm_add_epi16(_mm_load_si128(v),
                                  _mm_load_si128(reinterpret_cast<const __m128i*>(add.v.data()))));
#else
    for (std::size_t k = 0; k < 8; ++k)
        row.v[k] = static_cast<std::uint16_t>(row.v[k] + add.v[k]);
#endif
}

// One side of a result where no counter can leave the 16-bit range. The
// fields add as 16-bit numbers, the goal difference wrapping as RankKey's.
void bookQuick(CounterRow& row, int goalsFor, int goalsAgainst) {
    if (static_cast<unsigned>(goalsFor | goalsAgainst) < 16)
        addToRow(row, kRowAdds[static_cast<std::size_t>(goalsFor * 16 + goalsAgainst)]);
    else
        addToRow(row, rowAdd(goalsFor, goalsAgainst));
}

// The largest magnitude of any counter of slots 0..count-1.
int counterBound(const ClubTable& table, std::size_t count) {
    int bound = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const ClubRecord& c = table[i];
        for (int x :
             {c.GoalsFor, c.GoalsAgainst, c.PlusPoints, c.MinusPoints, c.Won, c.Lost, c.Drawn})
            bound = std::max(bound, x < 0 ? -x : x);
    }
    return bound;
}

} // namespace

Status ComputePositionChart(const LeagueData& league, const ResultsFile& results,
                            PositionChart& out) {
    const std::vector<int> slots = MapClubSlots(results, league);
    // A result as the chart needs it: league slots (below TableSlots) and goals.
    struct ChartMatch {
        std::int16_t matchday;
        std::uint8_t home, away;
        std::int16_t homeGoals, awayGoals;
    };
    // One pass from the front: a Start begins the part again, and a start
    // table or a direct change the results counted one by one.
    PartScan scan;
    // In locals: the results' byte fields could alias the vectors' own.
    const ResultsRecord* const records = results.records.data();
    const std::size_t recordCount = results.records.size();
    const std::span<const int> slotOfId(slots);
    scan.start = scan.base = recordCount;
    const auto matches = std::make_unique_for_overwrite<ChartMatch[]>(recordCount);
    std::size_t matchCount = 0;
    const ResultsRecord* unknown = nullptr;
    bool inPart = false, sorted = true;
    // Matchdays (in the order booked), and the bits of every goal count
    // (a negative one sets the top bit): a result moves the counters of its
    // clubs by at most its larger goal count or 2.
    int days = 0, lastDay = 0;
    unsigned goals = 0;
    for (std::size_t i = 0; i < recordCount; ++i) {
        const ResultsRecord& r = records[i];
        if (r.kind == RecordKind::Match) {
            if (!inPart)
                continue;
            const int h = slotOf(slotOfId, r.home), a = slotOf(slotOfId, r.away);
            if (h < 0 || a < 0) {
                if (!unknown)
                    unknown = &r;
                continue;
            }
            const int day = r.matchday;
            sorted = sorted && lastDay <= day;
            days += day != lastDay;
            lastDay = day;
            goals |=
                static_cast<std::uint16_t>(r.homeGoals) | static_cast<std::uint16_t>(r.awayGoals);
            matches[matchCount++] =
                ChartMatch{r.matchday, static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(a),
                           r.homeGoals, r.awayGoals};
        } else if (r.kind == RecordKind::Start ||
                   (inPart && (r.kind == RecordKind::Stand || r.kind == RecordKind::Change))) {
            if (r.kind == RecordKind::Start)
                scan.start = i;
            scan.base = i;
            scan.split = r.kind != RecordKind::Start;
            inPart = true;
            sorted = true;
            matchCount = 0;
            days = lastDay = 0;
            goals = 0;
            unknown = nullptr;
        }
    }
    if (unknown)
        return unknownClub(results, *unknown, slotOf(slots, unknown->home) < 0);
    // Results are mostly booked matchday after matchday: sorted already.
    ChartMatch* const first = matches.get();
    ChartMatch* const last = first + matchCount;
    if (!sorted) {
        std::stable_sort(first, last, [](const ChartMatch& a, const ChartMatch& b) {
            return a.matchday < b.matchday;
        });
        days = 0;
        for (const ChartMatch* m = first; m != last; ++m)
            days += m == first || m->matchday != m[-1].matchday;
    }
    const int firstDay = matchCount > 0 ? first->matchday : 0;

    PositionChart chart;
    LeagueData table;
    if (scan.split) {
        if (Status s = baseTable(league, results, scan, table); !s)
            return s;
        chart.fromMatchday = std::max(1, firstDay);
    } else {
        table.count = league.count;
    }
    const auto count = static_cast<std::size_t>(league.count);
    chart.names.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        chart.names.push_back(league.clubs[i].Name);

    chart.matchdays.reserve(static_cast<std::size_t>(days));
    chart.positions.assign(count, std::vector<int>(static_cast<std::size_t>(days)));
    chart.plusPoints.assign(count, std::vector<int>(static_cast<std::size_t>(days)));
    std::array<int*, TableSlots> positions{}, plusPoints{};
    for (std::size_t i = 0; i < count; ++i) {
        positions[i] = chart.positions[i].data();
        plusPoints[i] = chart.plusPoints[i].data();
    }

    std::array<CounterRow, TableSlots> rows{};
    for (std::size_t i = 0; i < count; ++i)
        rows[i] = rowOf(table.clubs[i]);
    RepeatedRanking ranking(league.count, league.tieBreak);
    const bool quotient = league.tieBreak == TieBreak::GoalQuotient;
    // No counter is further from 0 than `bound`, so mostly no result needs
    // a check of the range: where the whole part cannot take a counter past
    // it, none; else only the matchdays that might.
    std::int64_t bound = counterBound(table.clubs, count);
    const bool inRange =
        bound + static_cast<std::int64_t>(matchCount) * std::max(goals, 2u) <= 32767;
    // A matchday that might leave the range books club by club with the
    // check; the message names the club whose counter would leave it.
    const auto bookChecked = [&](const ChartMatch*& next, int day) -> Status {
        const ChartMatch* end = next;
        std::int64_t step = 0;
        for (; end != last && end->matchday == day; ++end)
            step += std::max({std::abs(end->homeGoals), std::abs(end->awayGoals), 2});
        if (bound + step <= 32767) {
            for (; next != end; ++next) {
                bookQuick(rows[next->home], next->homeGoals, next->awayGoals);
                bookQuick(rows[next->away], next->awayGoals, next->homeGoals);
            }
            bound += step;
            return Status::success();
        }
        for (; next != end; ++next) {
            for (const auto [slot, goalsFor, goalsAgainst] :
                 {std::array<int, 3>{next->home, next->homeGoals, next->awayGoals},
                  std::array<int, 3>{next->away, next->awayGoals, next->homeGoals}}) {
                ClubRecord c;
                storeRow(rows[static_cast<std::size_t>(slot)], c);
                if (!bookSide(c, goalsFor, goalsAgainst))
                    return overflow(league.clubs[static_cast<std::size_t>(slot)]);
                rows[static_cast<std::size_t>(slot)] = rowOf(c);
            }
        }
        for (std::size_t i = 0; i < count; ++i)
            storeRow(rows[i], table.clubs[i]);
        bound = counterBound(table.clubs, count);
        return Status::success();
    };
    const ChartMatch* next = first;
    for (std::size_t d = 0; d < static_cast<std::size_t>(days); ++d) {
        const int day = next->matchday;
        if (inRange) {
            for (; next != last && next->matchday == day; ++next) {
                bookQuick(rows[next->home], next->homeGoals, next->awayGoals);
                bookQuick(rows[next->away], next->awayGoals, next->homeGoals);
            }
        } else if (Status s = bookChecked(next, day); !s) {
            return s;
        }
        if (quotient)
            for (std::size_t i = 0; i < count; ++i)
                storeRow(rows[i], table.clubs[i]);
        const std::vector<int>& order =
            quotient
                ? ranking.rank(table.clubs)
                : ranking.rank(reinterpret_cast<const std::byte*>(rows.data()), sizeof(CounterRow));
        chart.matchdays.push_back(day);
        for (std::size_t r = 0; r < order.size(); ++r)
            positions[static_cast<std::size_t>(order[r])][d] = static_cast<int>(r) + 1;
        for (std::size_t i = 0; i < count; ++i)
            plusPoints[i][d] = rows[i].plusPoints();
    }
    out = std::move(chart);
    return Status::success();
}
