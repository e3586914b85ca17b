// Results file reader, writer and replay.
#include "core/results_file.h"

#include "core/data_file.h"
#include "core/file_io.h"
#include "core/read_limits.h"
#include "core/result_entry.h"
#include "core/text1252.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::string_view HeaderTag = "Tabuliga-Ergebnisse";
constexpr int FormatVersion = 1;

constexpr std::string_view StartTag = "Beginn";
constexpr std::string_view StandTag = "Stand";
constexpr std::string_view MatchTag = "Spiel";
constexpr std::string_view ChangeTag = "Berichtigung";
constexpr std::string_view DeductionTag = "Abzug";
constexpr std::string_view SaveTag = "Sicherung";

constexpr std::uint64_t HashFactor = 0x9E3779B97F4A7C15u;

inline std::uint64_t load64(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// Texts up to this size are compared as the words of their key alone.
constexpr std::size_t ShortText = 32;

// A text as the index compares it: its size, up to four words that hold
// every byte of a text of up to ShortText bytes (overlapping where it is
// shorter; under 8 bytes one word filled with zeros), and a hash of all its
// bytes.
struct TextKey {
    std::uint64_t words[4] = {0, 0, 0, 0};
    std::uint64_t hash = 0;
    std::size_t size = 0;
};

// The key of the `n` bytes at `p`. `Padded`: the 8 bytes at `p` may be read
// even where n < 8 (only the quick reader, which reads little-endian, says so).
template <bool Padded = false>
[[gnu::always_inline]] inline TextKey textKey(const char* p, std::size_t n) {
    TextKey k;
    k.size = n;
    std::uint64_t* w = k.words;
    if (n >= 16) {
        w[0] = load64(p);
        w[1] = load64(p + 8);
        w[2] = load64(p + n - 16);
        w[3] = load64(p + n - 8);
    } else if (n >= 8) {
        w[0] = load64(p);
        w[1] = load64(p + n - 8);
    } else if (n > 0) {
        if constexpr (Padded)
            w[0] = load64(p) & (~std::uint64_t{0} >> (8 * (8 - n)));
        else
            std::memcpy(&w[0], p, n);
    }
    if (n <= ShortText) {
        // The words turned apart and folded into one product: the index is
        // taken from its top bits, where every byte of every word counts.
        k.hash = (w[0] ^ std::rotl(w[1], 16) ^ std::rotl(w[2], 32) ^ std::rotl(w[3], 48) ^ n) *
                 HashFactor;
        return k;
    }
    std::uint64_t h = n;
    for (std::size_t i = 0; i + 8 <= n; i += 8)
        h = (h ^ load64(p + i)) * HashFactor;
    h = (h ^ load64(p + n - 8)) * HashFactor;
    h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9u;
    k.hash = h ^ (h >> 32);
    return k;
}
inline TextKey textKey(std::string_view s) {
    return textKey(s.data(), s.size());
}

// Texts -> small numbers, by open addressing on the hash's top bits (the
// tables stay small: a league has at most 56 clubs, a file a few more names).
class TextIndex {
public:
    explicit TextIndex(std::size_t expected = 64) {
        // Sparse, so that nearly every name is found at its first slot.
        std::size_t size = 512;
        m_shift = 55;
        while (size < expected * 8) {
            size *= 2;
            --m_shift;
        }
        m_slots.assign(size, -1);
        m_entries.reserve(expected);
        m_bytes.reserve(expected * 32);
    }
    // The id of the text `bytes` whose key is `key`, or -1; `at` is where it
    // would go.
    [[gnu::always_inline]] int find(const TextKey& key, const char* bytes, std::size_t& at) const {
        const std::size_t mask = m_slots.size() - 1;
        for (at = static_cast<std::size_t>(key.hash >> m_shift);; at = (at + 1) & mask) {
            const int id = m_slots[at];
            if (id < 0 || same(m_entries[static_cast<std::size_t>(id)], key, bytes))
                return id;
        }
    }
    int find(std::string_view text) const {
        std::size_t at;
        return find(textKey(text), text.data(), at);
    }
    // Adds a text that find() did not find; its id is the count so far.
    int add(const TextKey& key, std::string_view text, std::size_t at) {
        const int id = static_cast<int>(m_entries.size());
        m_slots[at] = id;
        Entry& e = m_entries.emplace_back();
        std::memcpy(e.words, key.words, sizeof e.words);
        e.hash = key.hash;
        e.size = static_cast<std::uint32_t>(text.size());
        e.offset = static_cast<std::uint32_t>(m_bytes.size());
        m_bytes.append(text);
        if (m_entries.size() * 8 > m_slots.size())
            grow();
        return id;
    }
    std::size_t size() const { return m_entries.size(); }

private:
    // A short text is told apart by its key's words alone (they hold all its
    // bytes); a longer one by its bytes, kept one after the other in m_bytes.
    struct Entry {
        std::uint64_t words[4];
        std::uint64_t hash;
        std::uint32_t size, offset;
    };
    [[gnu::always_inline]] bool same(const Entry& e, const TextKey& k, const char* bytes) const {
        if (e.size != k.size)
            return false;
        if (k.size <= ShortText)
            return ((e.words[0] ^ k.words[0]) | (e.words[1] ^ k.words[1]) |
                    (e.words[2] ^ k.words[2]) | (e.words[3] ^ k.words[3])) == 0;
        return e.hash == k.hash && std::memcmp(m_bytes.data() + e.offset, bytes, k.size) == 0;
    }
    void grow() {
        m_slots.assign(m_slots.size() * 2, -1);
        --m_shift;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t id = 0; id < m_entries.size(); ++id) {
            std::size_t at = static_cast<std::size_t>(m_entries[id].hash >> m_shift);
            while (m_slots[at] >= 0)
                at = (at + 1) & mask;
            m_slots[at] = static_cast<int>(id);
        }
    }
    std::vector<int> m_slots; // id or -1
    std::vector<Entry> m_entries;
    std::string m_bytes;
    int m_shift; // 64 - log2(slot count)
};

std::string shortened(std::string_view item) {
    constexpr std::size_t MaxShown = 40;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < item.size(); ++i) {
        if ((static_cast<unsigned char>(item[i]) & 0xC0) == 0x80)
            continue;
        if (chars++ == MaxShown)
            return std::string(item.substr(0, i)) + "…";
    }
    return std::string(item);
}

bool validDate(int year, int month, int day) {
    if (year < 1800 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day > days[month - 1])
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return !(month == 2 && day == 29 && !leap);
}

struct Item {
    std::string_view text;
    bool quoted = false;
};

// The league's names -> their slots; the first slot wins where the league
// has a name twice.
class LeagueSlots {
public:
    explicit LeagueSlots(const LeagueData& league)
        : m_index(static_cast<std::size_t>(std::max<int>(league.count, 0))) {
        m_slotOfId.reserve(static_cast<std::size_t>(std::max<int>(league.count, 0)));
        for (int i = 0; i < league.count; ++i) {
            std::size_t at;
            const std::string& name = league.clubs[static_cast<std::size_t>(i)].Name;
            const TextKey key = textKey(name);
            if (m_index.find(key, name.data(), at) < 0) {
                m_index.add(key, name, at);
                m_slotOfId.push_back(i);
            }
        }
    }
    // The slot of `name` (UTF-8), or -1.
    int slotOf(std::string_view name) const {
        const int id = m_index.find(name);
        return id >= 0 ? m_slotOfId[static_cast<std::size_t>(id)] : -1;
    }

private:
    TextIndex m_index;
    std::vector<int> m_slotOfId;
};

// The table of the current part, record by record in the file's order:
// every Start begins the table again, so what is left at the end is the
// current part, without looking for its start first. A club the league
// lacks fails the replay only in the current part; the first such record
// since the last Start is the one named. The reader books each record as it
// reads it (no second walk over the records); ReplayResults walks them.
class Tally {
public:
    // `names` are the results' names (they may still grow while the reader
    // reads); `slots` the league slot of each, -1 where the league lacks it.
    Tally(const ResultsFile& results, std::vector<int> slots)
        : m_results(results), m_slots(std::move(slots)) {
#if defined(__SSE2__)
        for (int d = -1; d <= 1; ++d)
            m_matchRows[d + 1] = {
                _mm_setr_epi32(d > 0, d == 0, d < 0, 0), _mm_setr_epi32(0, 1 + d, 1 - d, 0),
                _mm_setr_epi32(d<0, d == 0, d> 0, 0), _mm_setr_epi32(0, 1 - d, 1 + d, 0)};
#endif
    }
    // A name the reader met for the first time (its id is the count so far).
    void addName(int slot) {
        m_slots.push_back(slot);
    }
    bool inPart() const {
        return m_inPart;
    }
    // The league slot of a name's id; an id the names lack counts as a club
    // the league lacks.
    [[gnu::always_inline]] int slotOf(std::int16_t id) const {
        const std::size_t i = static_cast<std::uint16_t>(id);
        return i < m_slots.size() ? m_slots[i] : -1;
    }

    [[gnu::always_inline]] void book(const ResultsRecord& r) {
        if (r.kind == RecordKind::Start) {
            m_inPart = true;
            m_sum = {};
            m_missing = Status::success();
            return;
        }
        if (!m_inPart)
            return;
        if (r.kind == RecordKind::Match) {
            match(r);
            return;
        }
        const int home = slotOf(r.home);
        if (home < 0) {
            if (m_missing)
                m_missing = unknown(r, r.home);
            return;
        }
        std::int32_t* h = m_sum[static_cast<std::size_t>(home)].c;
        switch (r.kind) {
        case RecordKind::Start:
        case RecordKind::Match:
            break;
        case RecordKind::Stand:
            m_sum[static_cast<std::size_t>(home)] = Row{};
            add(h, ChangeOf(m_results, r).after, 1);
            break;
        case RecordKind::Change: {
            const FiguresChange& c = ChangeOf(m_results, r);
            add(h, c.after, 1);
            add(h, c.before, -1);
            break;
        }
        case RecordKind::Deduction:
            h[5] -= r.plusTaken;
            h[6] += r.minusAdded;
            break;
        }
    }

    // A result of the current part.
    [[gnu::always_inline]] void match(const ResultsRecord& r) {
        match(r, slotOf(r.home), slotOf(r.away));
    }
    // The same with the league slots of its clubs found already.
    [[gnu::always_inline]] void match(const ResultsRecord& r, int home, int away) {
        if (home < 0) {
            if (m_missing)
                m_missing = unknown(r, r.home);
            return;
        }
        if (away < 0) {
            if (m_missing)
                m_missing = unknown(r, r.away);
            return;
        }
        std::int32_t* h = m_sum[static_cast<std::size_t>(home)].c;
        std::int32_t* a = m_sum[static_cast<std::size_t>(away)].c;
        // By the two-point rule without branches: d is 1 for a home win, 0
        // for a draw, -1 for an away win.
        const std::int32_t hg = r.homeGoals, ag = r.awayGoals;
        const std::int32_t d = (hg > ag) - (hg < ag);
#if defined(__SSE2__)
        // Four counters an add: the part the sign gives from the table, the
        // goals put in.
        const MatchRows& m = m_matchRows[static_cast<std::size_t>(d + 1)];
        const __m128i hgv = _mm_cvtsi32_si128(hg), agv = _mm_cvtsi32_si128(ag);
        __m128i* const hv = reinterpret_cast<__m128i*>(h);
        __m128i* const av = reinterpret_cast<__m128i*>(a);
        _mm_store_si128(hv, _mm_add_epi32(_mm_load_si128(hv),
                                          _mm_add_epi32(m.homeLow, _mm_slli_si128(hgv, 12))));
        _mm_store_si128(hv + 1,
                        _mm_add_epi32(_mm_load_si128(hv + 1), _mm_add_epi32(m.homeHigh, agv)));
        _mm_store_si128(av, _mm_add_epi32(_mm_load_si128(av),
                                          _mm_add_epi32(m.awayLow, _mm_slli_si128(agv, 12))));
        _mm_store_si128(av + 1,
                        _mm_add_epi32(_mm_load_si128(av + 1), _mm_add_epi32(m.awayHigh, hgv)));
#else
        const std::int32_t win = d > 0, draw = d == 0, loss = d < 0;
        h[0] += win;
        h[1] += draw;
        h[2] += loss;
        h[3] += hg;
        h[4] += ag;
        h[5] += 1 + d;
        h[6] += 1 - d;
        a[0] += loss;
        a[1] += draw;
        a[2] += win;
        a[3] += ag;
        a[4] += hg;
        a[5] += 1 - d;
        a[6] += 1 + d;
#endif
    }

    // The table: the league's count, title and names, the counters summed;
    // fails for a club the league lacks or a counter outside 16 bits.
    Status finish(const LeagueData& league, LeagueData& out) const {
        if (!m_missing)
            return m_missing;
        static const char* const what[] = {"Siege",     "Unentschieden", "Niederlagen", "Tore",
                                           "Gegentore", "Pluspunkte",    "Minuspunkte"};
        LeagueData table;
        table.count = league.count;
        table.title = league.title;
        for (int i = 0; i < league.count; ++i) {
            const std::int32_t* const s = m_sum[static_cast<std::size_t>(i)].c;
            ClubRecord& c = table.clubs[static_cast<std::size_t>(i)];
            c.Name = league.clubs[static_cast<std::size_t>(i)].Name;
            for (int k = 0; k < 7; ++k)
                if (s[static_cast<std::size_t>(k)] < std::numeric_limits<std::int16_t>::min() ||
                    s[static_cast<std::size_t>(k)] > std::numeric_limits<std::int16_t>::max())
                    return Status::failure("Die " + std::string(what[k]) + " von „" +
                                           shortened(c.Name) + "“ (" +
                                           std::to_string(s[static_cast<std::size_t>(k)]) +
                                           ") liegen außerhalb des speicherbaren Bereichs.");
            c.Won = static_cast<std::int16_t>(s[0]);
            c.Drawn = static_cast<std::int16_t>(s[1]);
            c.Lost = static_cast<std::int16_t>(s[2]);
            c.GoalsFor = static_cast<std::int16_t>(s[3]);
            c.GoalsAgainst = static_cast<std::int16_t>(s[4]);
            c.PlusPoints = static_cast<std::int16_t>(s[5]);
            c.MinusPoints = static_cast<std::int16_t>(s[6]);
        }
        out = std::move(table);
        return Status::success();
    }

private:
    // Won, Drawn, Lost, GoalsFor, GoalsAgainst, PlusPoints, MinusPoints, in
    // wide counters (only the end result has to fit 16 bits), a row of eight
    // to a club.
    struct alignas(32) Row {
        std::int32_t c[8];
    };
#if defined(__SSE2__)
    // A result's counters by its sign d (-1, 0, 1 at 0, 1, 2), goals aside:
    // Won, Drawn, Lost, - and -, PlusPoints, MinusPoints, - of each club.
    struct MatchRows {
        __m128i homeLow, homeHigh, awayLow, awayHigh;
    };
    MatchRows m_matchRows[3];
#endif
    static void add(std::int32_t* s, const Figures& f, int sign) {
        s[0] += sign * f.Won;
        s[1] += sign * f.Drawn;
        s[2] += sign * f.Lost;
        s[3] += sign * f.GoalsFor;
        s[4] += sign * f.GoalsAgainst;
        s[5] += sign * f.PlusPoints;
        s[6] += sign * f.MinusPoints;
    }
    Status unknown(const ResultsRecord& r, std::int16_t id) const {
        const std::vector<std::string>& names = m_results.names;
        const std::string name = id >= 0 && static_cast<std::size_t>(id) < names.size()
                                     ? names[static_cast<std::size_t>(id)]
                                     : std::string();
        return Status::failure((r.line > 0 ? "Zeile " + std::to_string(r.line) + ": " : "") +
                               "Der Verein „" + shortened(name) + "“ gehört nicht zur Liga.");
    }

    const ResultsFile& m_results; // its names and figures may grow while the reader reads
    std::vector<int> m_slots;
    std::array<Row, TableSlots> m_sum{};
    bool m_inPart = false;
    Status m_missing;
};

// The names the quick reader has met, found again from their first eight
// bytes and checked against all of their bytes: a name seen before needs
// neither the search for its end nor its key. Only names of 8 to 32 bytes
// that the quick reader cut at their closing quote are kept, so a name found
// here ends where that search would have ended it.
class SeenNames {
public:
    SeenNames() {
        for (Entry& e : m_entries)
            e.id = -1;
    }
    struct alignas(64) Entry {
        char bytes[32];         // the name, zeros after it
        std::uint64_t first;    // its first eight bytes
        std::uint32_t sizeMask; // a bit for each of its bytes
        std::uint16_t size;
        std::int16_t id;   // -1: a free slot
        std::int16_t slot; // in the league, -1 where it lacks the club
    };
    // The name at `p` (32 bytes and the one after the name can be read),
    // when it is one of the kept ones followed by its closing quote.
    [[gnu::always_inline]] const Entry* find(const char* p) const {
        const std::uint64_t first = load64(p);
        for (std::size_t at = slotOf(first);; at = (at + 1) % Slots) {
            const Entry& e = m_entries[at];
            if (e.id < 0)
                return nullptr;
            if (e.first == first && same(e, p) && p[e.size] == '"')
                return &e;
        }
    }
    // A name the quick reader cut at its closing quote, with its id and its
    // league slot.
    void add(const char* p, std::size_t size, std::int16_t id, int slot) {
        if (size < 8 || size > sizeof(Entry::bytes) || m_count * 2 >= Slots)
            return;
        const std::uint64_t first = load64(p);
        std::size_t at = slotOf(first);
        while (m_entries[at].id >= 0)
            at = (at + 1) % Slots;
        Entry& e = m_entries[at];
        e.first = first;
        std::memset(e.bytes, 0, sizeof e.bytes);
        std::memcpy(e.bytes, p, size);
        e.sizeMask = size == 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << size) - 1;
        e.size = static_cast<std::uint16_t>(size);
        e.id = id;
        e.slot = static_cast<std::int16_t>(slot);
        ++m_count;
    }

private:
    static constexpr std::size_t Slots = 128;
    static std::size_t slotOf(std::uint64_t first) {
        return static_cast<std::size_t>((first * HashFactor) >> 57);
    }
    [[gnu::always_inline]] static bool same(const Entry& e, const char* p) {
#if defined(__SSE2__)
        const auto equal = [&](int at) {
            return static_cast<unsigned>(_mm_movemask_epi8(
                _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)),
                               _mm_load_si128(reinterpret_cast<const __m128i*>(e.bytes + at)))));
        };
        return (~(equal(0) | equal(16) << 16) & e.sizeMask) == 0;
#else
        // Bytes 8..31 (the first eight are compared already), the bytes past
        // the name's end masked off.
        std::uint64_t differ = 0;
        for (int at = 8; at < 32; at += 8) {
            const unsigned bits = e.sizeMask >> at & 0xFF;
            std::uint64_t mask = 0;
            for (int b = 0; b < 8; ++b)
                if (bits >> b & 1)
                    mask |= std::uint64_t{0xFF} << (8 * b);
            differ |= (load64(p + at) ^ load64(e.bytes + at)) & mask;
        }
        return differ == 0;
#endif
    }
    std::array<Entry, Slots> m_entries;
    std::size_t m_count = 0;
};

constexpr int MaxItems = 20;

// What the quick reader may read from the start of a line: a line of two
// names of MaxResultsName bytes and the longest numbers, and a round more of
// the search for a name's end.
constexpr std::size_t QuickWindow = 320;

// The line parser: the fast way for the usual result line, the careful way
// (with the messages) for everything else.
class Parser {
public:
    Parser(std::string_view bytes, const std::string& file, ResultsFile& out)
        : m_bytes(bytes), m_file(file), m_out(out) {}
    // Each record booked into `tally` as it is read, its names found among
    // `league`'s.
    Parser(std::string_view bytes, const std::string& file, ResultsFile& out, Tally& tally,
           const LeagueSlots& league)
        : m_bytes(bytes), m_file(file), m_out(out), m_tally(&tally), m_league(&league) {}

    Status run();

private:
    // The line at `p` read the quick way; the start of the next line, or
    // null when the line is anything but a plain result.
    const char* fastMatch(const char* p, const char* end, int line);
    // Plain result lines read the quick way one after the other, as long as
    // they start before `stop`; the start of the first line not read.
    const char* quickLines(const char* p, const char* stop, const char* end);
    Status parseLine(std::string_view line);
    Status splitItems(std::string_view line, int& count);
    Status fail(const std::string& what) const {
        return Status::failure("Die Datei " + file_io::quotedName(m_file) +
                               " ist fehlerhaft (Zeile " + std::to_string(m_line) + "): " + what);
    }
    Status number(const Item& item, std::int16_t& out, int low, int high, const char* what);
    Status text(const Item& item, std::string& out, const char* what);
    Status clubName(const Item& item, std::int16_t& id);
    Status date(const Item& item, ResultDate& out);
    Status figures(const Item* items, Figures& out);
    Status checksum(const Item& item, std::uint64_t& out);
    Status expectCount(std::string_view tag, int have, int want);
    // The id of a name as the file holds it; a new name is decoded once.
    [[gnu::always_inline]] std::int16_t rawNameId(std::string_view raw, const TextKey& key) {
        std::size_t at;
        const int id = m_raw.find(key, raw.data(), at);
        return id >= 0 ? static_cast<std::int16_t>(id) : addRawName(raw, at);
    }
    // A new name: its key taken again here, so that the caller's key stays
    // in registers.
    std::int16_t addRawName(std::string_view raw, std::size_t at);
    // The id of a name the quick reader cut at its closing quote and did
    // not find among the names it has seen; kept among them from now on.
    std::int16_t quickNameId(const char* p, std::size_t size) {
        const std::int16_t id = rawNameId(std::string_view(p, size), textKey<true>(p, size));
        if (id >= 0)
            m_seen.add(p, size, id, m_tally ? m_tally->slotOf(id) : -1);
        return id;
    }
    // The 11 bytes at `p` are the date text of the last quick line.
    bool sameDateText(const char* p) const {
        std::uint64_t a, b;
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + 3, 8);
        return a == m_lastDateWords[0] && b == m_lastDateWords[1];
    }
    // The line at `p` (32 bytes can be read) starts as the last quick line
    // did, up to its home club's name.
    [[gnu::always_inline]] bool sameHead(const char* p) const {
#if defined(__SSE2__)
        const auto equal = [&](int at) {
            return static_cast<unsigned>(_mm_movemask_epi8(
                _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)),
                               _mm_load_si128(reinterpret_cast<const __m128i*>(m_head + at)))));
        };
        return m_headMask != 0 && (~(equal(0) | equal(16) << 16) & m_headMask) == 0;
#else
        return m_headMask != 0 && std::memcmp(p, m_head, m_headSize) == 0;
#endif
    }
    ResultsRecord& addRecord() {
        return m_out.records.emplace_back();
    }
    // `r` with its figures kept beside the records.
    ResultsRecord withFigures(ResultsRecord r, const FiguresChange& c) {
        r.figures = static_cast<std::int32_t>(m_out.figures.size());
        m_out.figures.push_back(c);
        return r;
    }
    // A result of the quick reader, in a batch that quickLines adds to the
    // records at once: one copy of a few kilobytes costs less than adding
    // each record to the vector. Everything a quick result leaves as it is
    // keeps the value it has in every record of the batch.
    [[gnu::always_inline]] ResultsRecord& quickRecord() {
        if (m_batched == m_batch.size()) {
            m_out.records.insert(m_out.records.end(), m_batch.begin(), m_batch.end());
            m_batched = 0;
        }
        return m_batch[m_batched++];
    }

    std::string_view m_bytes;
    const std::string& m_file;
    ResultsFile& m_out;
    Tally* m_tally = nullptr;
    const LeagueSlots* m_league = nullptr;
    TextIndex m_raw; // names as the file holds them (Windows-1252) -> id
    SeenNames m_seen;
    std::array<ResultsRecord, 64> m_batch = quickBatch();
    std::size_t m_batched = 0;
    static std::array<ResultsRecord, 64> quickBatch() {
        std::array<ResultsRecord, 64> batch;
        for (ResultsRecord& r : batch)
            r.kind = RecordKind::Match;
        return batch;
    }
    std::array<Item, MaxItems> m_items;
    int m_line = 0;
    // "20.08.1994\"" of the last quick line, as bytes 0..7 and 3..10.
    std::uint64_t m_lastDateWords[2] = {~std::uint64_t{0}, ~std::uint64_t{0}};
    ResultDate m_lastDate = 0;
    // The start of the last quick line up to its home club's name
    // ("Spiel",12,"20.08.1994"," , at most 28 bytes), zeros after it, with
    // what it gave: the lines of a matchday mostly start alike.
    alignas(16) char m_head[32] = {};
    std::uint32_t m_headMask = 0; // a bit for each of its bytes; 0: none yet
    std::uint32_t m_headSize = 0;
    std::uint32_t m_headMatchday = 0;
    ResultDate m_headDate = 0;
    bool m_inPart = false;
    bool m_standAllowed = false;
};

Status Parser::run() {
    m_out.records.reserve(m_bytes.size() / 64 + 8);
    const char* p = m_bytes.data();
    const char* end = p + m_bytes.size();
    // The quick reader reads a whole window past the start of a line; the
    // last lines are read from a copy with line feeds after them (which read
    // as the file's end does).
    std::array<char, 2 * QuickWindow> tail;
    bool inTail = false;
    bool header = false;
    while (p < end) {
        if (!inTail && static_cast<std::size_t>(end - p) < QuickWindow) {
            const std::size_t rest = static_cast<std::size_t>(end - p);
            std::memcpy(tail.data(), p, rest);
            std::memset(tail.data() + rest, '\n', tail.size() - rest);
            p = tail.data();
            end = p + rest;
            inTail = true;
        }
        if (header && m_inPart && !m_standAllowed) {
            // Where the window reaches the end, the tail copy is read.
            p = quickLines(p, inTail ? end : end - QuickWindow + 1, end);
            if (p == end)
                break;
            if (!inTail && static_cast<std::size_t>(end - p) < QuickWindow)
                continue;
        }
        ++m_line;
        const char* nl =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* lineEnd = nl ? nl : end;
        const char* const next = nl ? nl + 1 : end;
        std::string_view line(p, static_cast<std::size_t>(lineEnd - p));
        p = next;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty() && line.front() == '\x1A')
            break; // DOS end-of-file mark: the rest is no content
        if (line.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        if (!header) {
            int count = 0;
            if (Status s = splitItems(line, count); !s)
                return s;
            std::int16_t version = 0;
            if (m_items[0].text != HeaderTag)
                return fail("Die erste Zeile muss „\"Tabuliga-Ergebnisse\"," +
                            std::to_string(FormatVersion) + "“ lauten.");
            if (Status s = expectCount(HeaderTag, count, 2); !s)
                return s;
            if (Status s = number(m_items[1], version, 0, 32767, "Die Formatnummer"); !s)
                return s;
            if (version != FormatVersion)
                return fail("Das Format " + std::to_string(version) +
                            " ist unbekannt; dieses Programm liest das Format " +
                            std::to_string(FormatVersion) + ".");
            header = true;
            continue;
        }
        const std::size_t had = m_out.records.size();
        if (Status s = parseLine(line); !s)
            return s;
        if (m_tally && m_out.records.size() > had)
            m_tally->book(m_out.records.back());
    }
    if (!header) {
        m_line = std::max(m_line, 1);
        return fail("Die Datei endet vorzeitig.");
    }
    return Status::success();
}

// Up to `most` digits (at least `least`) at `p`, then the byte `stop`.
inline bool digitsThen(const char*& p, const char* end, int least, int most, char stop,
                       int& value) {
    const char* const begin = p;
    int v = 0;
    while (p < end && p - begin < most) {
        const unsigned d = static_cast<unsigned>(static_cast<unsigned char>(*p)) - unsigned{'0'};
        if (d > 9)
            break;
        v = v * 10 + static_cast<int>(d);
        ++p;
    }
    if (p - begin < least || p == end || *p != stop)
        return false;
    ++p;
    value = v;
    return true;
}

// The number of 1 to `most` digits at `p` (of which `most` + 1 bytes can be
// read). A plain loop: the numbers of a file have the same few lengths, and
// a loop whose end the processor predicts costs less than arithmetic on the
// whole word.
[[gnu::always_inline]] inline bool quickNumber(const char* p, unsigned most, unsigned& digits,
                                               std::uint32_t& value) {
    std::uint32_t v = 0;
    unsigned i = 0;
    for (; i < most; ++i) {
        const unsigned d = static_cast<unsigned>(static_cast<unsigned char>(p[i])) - unsigned{'0'};
        if (d > 9)
            break;
        v = v * 10 + d;
    }
    if (i == 0 || static_cast<unsigned>(static_cast<unsigned char>(p[i])) - unsigned{'0'} <= 9)
        return false;
    digits = i;
    value = v;
    return true;
}

// The first double quote or line feed in the bytes from `p` on (at least
// 128 of them can be read), or null when none is in the first 128.
[[gnu::always_inline]] inline const char* nameEnd(const char* p) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), lineFeed = _mm_set1_epi8('\n');
    const auto marks = [&](const char* at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, lineFeed))));
    };
    // 32 bytes a round: most names end in the first.
    for (std::size_t at = 0; at < 128; at += 32)
        if (const unsigned found = marks(p + at) | marks(p + at + 16) << 16)
            return p + at + std::countr_zero(found);
    return nullptr;
#else
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    for (std::size_t at = 0; at < 128; at += 8) {
        const std::uint64_t w = load64(p + at);
        const std::uint64_t q = w ^ (ones * '"'), n = w ^ (ones * '\n');
        // The lowest marked byte (in memory order) is the first quote or line feed.
        if ((((q - ones) & ~q) | ((n - ones) & ~n)) & highs)
            for (std::size_t k = at;; ++k)
                if (p[k] == '"' || p[k] == '\n')
                    return p + k;
    }
    return nullptr;
#endif
}

// "Spiel",12,"20.08.1994","Home","Away",3,1 exactly so, ended by CR LF, LF
// or the end of the bytes; the start of the next line, or null for anything
// else (which the careful way reads). The window of QuickWindow bytes at `p`
// can be read, so nothing is checked against the end but the date.
const char* Parser::quickLines(const char* p, const char* stop, const char* end) {
    while (p < stop) {
        const char* const after = fastMatch(p, end, m_line + 1);
        if (!after)
            break;
        ++m_line;
        p = after;
    }
    // Before any other record is added, so that the records stay in order.
    m_out.records.insert(m_out.records.end(), m_batch.begin(),
                         m_batch.begin() + static_cast<std::ptrdiff_t>(m_batched));
    m_batched = 0;
    return std::min(p, end);
}

[[gnu::always_inline]] inline const char* Parser::fastMatch(const char* p, const char* end,
                                                            int line) {
    if constexpr (std::endian::native != std::endian::little)
        return nullptr;
    unsigned digits;
    std::uint32_t matchday, homeGoals, awayGoals;
    ResultDate date = 0;
    if (sameHead(p)) {
        matchday = m_headMatchday;
        date = m_headDate;
        p += m_headSize;
    } else {
        const char* const lineStart = p;
        static constexpr char prefix[8] = {'"', 'S', 'p', 'i', 'e', 'l', '"', ','};
        if (load64(p) != load64(prefix))
            return nullptr;
        p += 8;
        // A matchday of one to three digits and the comma and quote after it,
        // read from one word; longer ones by the digit loop.
        const std::uint64_t m = load64(p);
        const auto digitAt = [m](int i) {
            return static_cast<unsigned>(m >> (8 * i) & 0xFF) - unsigned{'0'};
        };
        const auto closedAt = [m](int i) { return (m >> (8 * i) & 0xFFFF) == 0x222C; };
        if (digitAt(0) <= 9 && closedAt(1)) {
            matchday = digitAt(0);
            p += 3;
        } else if (digitAt(0) <= 9 && digitAt(1) <= 9 && closedAt(2)) {
            matchday = digitAt(0) * 10 + digitAt(1);
            p += 4;
        } else if (digitAt(0) <= 9 && digitAt(1) <= 9 && digitAt(2) <= 9 && closedAt(3)) {
            matchday = digitAt(0) * 100 + digitAt(1) * 10 + digitAt(2);
            p += 5;
        } else {
            if (!quickNumber(p, 5, digits, matchday) || matchday > 32767 || p[digits] != ',' ||
                p[digits + 1] != '"')
                return nullptr;
            p += digits + 2;
        }
        if (matchday < 1)
            return nullptr;
        if (*p == '"') {
            ++p;
        } else if (sameDateText(p)) {
            // The date of the line before, as most lines of a matchday have it.
            date = m_lastDate;
            p += 11;
        } else {
            const char* const text = p;
            int day, month, year;
            if (!digitsThen(p, end, 1, 2, '.', day) || !digitsThen(p, end, 1, 2, '.', month) ||
                !digitsThen(p, end, 4, 4, '"', year) || !validDate(year, month, day))
                return nullptr;
            date = year * 10000 + month * 100 + day;
            if (p - text == 11) {
                std::memcpy(&m_lastDateWords[0], text, 8);
                std::memcpy(&m_lastDateWords[1], text + 3, 8);
                m_lastDate = date;
            }
        }
        if (p[0] != ',' || p[1] != '"')
            return nullptr;
        p += 2;
        // Kept for the lines after it; the same bytes give the same values.
        const std::size_t size = static_cast<std::size_t>(p - lineStart);
        std::memset(m_head, 0, sizeof m_head);
        std::memcpy(m_head, lineStart, size);
        m_headMask = (std::uint32_t{1} << size) - 1;
        m_headSize = static_cast<std::uint32_t>(size);
        m_headMatchday = matchday;
        m_headDate = date;
    }
    const char* const homeStart = p;
    // A name found among the seen ones ends at its closing quote already.
    const SeenNames::Entry* const homeSeen = m_seen.find(homeStart);
    const char* close;
    if (homeSeen) {
        close = homeStart + homeSeen->size;
    } else {
        close = nameEnd(homeStart);
        if (!close || *close != '"' || close - homeStart > std::ptrdiff_t{MaxResultsName})
            return nullptr;
    }
    if (close[1] != ',' || close[2] != '"')
        return nullptr;
    const std::size_t homeSize = static_cast<std::size_t>(close - homeStart);
    const char* const awayStart = close + 3;
    const SeenNames::Entry* const awaySeen = m_seen.find(awayStart);
    if (awaySeen) {
        close = awayStart + awaySeen->size;
    } else {
        close = nameEnd(awayStart);
        if (!close || *close != '"' || close - awayStart > std::ptrdiff_t{MaxResultsName})
            return nullptr;
    }
    if (close[1] != ',')
        return nullptr;
    const std::size_t awaySize = static_cast<std::size_t>(close - awayStart);
    p = close + 2;
    // The usual end, "3,1" and the line's end, read from one word; past the
    // end of the bytes the window holds line feeds.
    const std::uint64_t w = load64(p);
    const unsigned homeDigit = static_cast<unsigned>(w & 0xFF) - unsigned{'0'};
    const unsigned awayDigit = static_cast<unsigned>(w >> 16 & 0xFF) - unsigned{'0'};
    if (homeDigit <= 9 && (w >> 8 & 0xFF) == ',' && awayDigit <= 9 &&
        ((w >> 24 & 0xFF) == '\n' || (w >> 24 & 0xFFFF) == 0x0A0D)) {
        homeGoals = homeDigit;
        awayGoals = awayDigit;
        p += (w >> 24 & 0xFF) == '\n' ? 4 : 5;
    } else {
        if (!quickNumber(p, 5, digits, homeGoals) || homeGoals > 32767 || p[digits] != ',')
            return nullptr;
        p += digits + 1;
        if (!quickNumber(p, 5, digits, awayGoals) || awayGoals > 32767)
            return nullptr;
        p += digits;
        if (*p == '\n')
            ++p;
        else if (p[0] == '\r' && p[1] == '\n')
            p += 2;
        else
            return nullptr;
    }
    const std::int16_t home = homeSeen ? homeSeen->id : quickNameId(homeStart, homeSize);
    const std::int16_t away = awaySeen ? awaySeen->id : quickNameId(awayStart, awaySize);
    if (home < 0 || away < 0 || home == away)
        return nullptr;
    ResultsRecord& r = quickRecord();
    r.line = line;
    r.matchday = static_cast<std::int16_t>(matchday);
    r.date = date;
    r.home = home;
    r.away = away;
    r.homeGoals = static_cast<std::int16_t>(homeGoals);
    r.awayGoals = static_cast<std::int16_t>(awayGoals);
    // The quick reader reads only within a part, so the result counts.
    if (m_tally)
        m_tally->match(r, homeSeen ? homeSeen->slot : m_tally->slotOf(home),
                       awaySeen ? awaySeen->slot : m_tally->slotOf(away));
    return p;
}

std::int16_t Parser::addRawName(std::string_view raw, std::size_t at) {
    if (m_raw.size() >= 32767)
        return -1;
    m_raw.add(textKey(raw), raw, at);
    m_out.names.push_back(text1252::decode(raw));
    if (m_tally)
        m_tally->addName(m_league->slotOf(m_out.names.back()));
    return static_cast<std::int16_t>(m_out.names.size() - 1);
}

Status Parser::splitItems(std::string_view line, int& count) {
    count = 0;
    std::size_t pos = 0;
    const auto skipBlanks = [&] {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
    };
    for (;;) {
        if (count == MaxItems)
            return fail("Die Zeile hat mehr als " + std::to_string(MaxItems) + " Einträge.");
        Item& item = m_items[static_cast<std::size_t>(count++)];
        skipBlanks();
        if (pos < line.size() && line[pos] == '"') {
            const std::size_t close = line.find('"', pos + 1);
            if (close == std::string_view::npos)
                return fail("Ein Anführungszeichen wird in dieser Zeile nicht geschlossen.");
            item = {line.substr(pos + 1, close - pos - 1), true};
            pos = close + 1;
            skipBlanks();
            if (pos < line.size() && line[pos] != ',')
                return fail("Nach dem schließenden Anführungszeichen folgt weiterer Text.");
        } else {
            const std::size_t comma = std::min(line.find(',', pos), line.size());
            std::string_view bare = line.substr(pos, comma - pos);
            while (!bare.empty() && (bare.back() == ' ' || bare.back() == '\t'))
                bare.remove_suffix(1);
            item = {bare, false};
            pos = comma;
        }
        if (pos >= line.size())
            return Status::success();
        ++pos; // the comma
    }
}

Status Parser::expectCount(std::string_view tag, int have, int want) {
    if (have == want)
        return Status::success();
    return fail("Eine Zeile „" + std::string(tag) + "“ hat " + std::to_string(want) +
                " Einträge, diese hat " + std::to_string(have) + ".");
}

Status Parser::number(const Item& item, std::int16_t& out, int low, int high, const char* what) {
    const std::string shown = "„" + shortened(text1252::decode(item.text)) + "“";
    std::string_view t = item.text;
    if (t.empty() && !item.quoted)
        return fail(std::string(what) + " fehlt.");
    if (item.quoted || t.empty())
        return fail(std::string(what) + ": " + shown + " ist keine Zahl.");
    bool negative = false;
    if (t[0] == '-' || t[0] == '+') {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty())
        return fail(std::string(what) + ": " + shown + " ist keine ganze Zahl.");
    long value = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return fail(std::string(what) + ": " + shown + " ist keine ganze Zahl.");
        if (value <= 100000)
            value = value * 10 + (c - '0');
    }
    if (negative)
        value = -value;
    if (value < low || value > high)
        return fail(std::string(what) + " " + shown + " liegt nicht zwischen " +
                    std::to_string(low) + " und " + std::to_string(high) + ".");
    out = static_cast<std::int16_t>(value);
    return Status::success();
}

Status Parser::text(const Item& item, std::string& out, const char* what) {
    out = text1252::decode(item.text);
    if (text1252::length(out) > MaxResultsName)
        return fail(std::string(what) + " „" + shortened(out) + "“ ist länger als " +
                    std::to_string(MaxResultsName) + " Zeichen.");
    return Status::success();
}

Status Parser::clubName(const Item& item, std::int16_t& id) {
    std::string name;
    if (Status s = text(item, name, "Der Vereinsname"); !s)
        return s;
    id = rawNameId(item.text, textKey(item.text));
    if (id < 0)
        return fail("Die Datei nennt mehr als 32767 Vereine.");
    return Status::success();
}

Status Parser::date(const Item& item, ResultDate& out) {
    const std::string t = text1252::decode(item.text);
    if (!ParseDate(t, out))
        return fail("„" + shortened(t) + "“ ist kein Datum wie „20.08.1994“.");
    return Status::success();
}

Status Parser::figures(const Item* items, Figures& f) {
    std::int16_t* const fields[] = {&f.Won,          &f.Drawn,      &f.Lost,       &f.GoalsFor,
                                    &f.GoalsAgainst, &f.PlusPoints, &f.MinusPoints};
    static const char* const names[] = {"Die Zahl der Siege",       "Die Zahl der Unentschieden",
                                        "Die Zahl der Niederlagen", "Die Zahl der Tore",
                                        "Die Zahl der Gegentore",   "Die Zahl der Pluspunkte",
                                        "Die Zahl der Minuspunkte"};
    for (int i = 0; i < 7; ++i)
        if (Status s = number(items[i], *fields[i], -32768, 32767, names[i]); !s)
            return s;
    return Status::success();
}

Status Parser::checksum(const Item& item, std::uint64_t& out) {
    if (item.text.size() != 16)
        return fail("„" + shortened(text1252::decode(item.text)) +
                    "“ ist keine Prüfsumme aus 16 Hexadezimalziffern.");
    out = 0;
    for (char c : item.text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return fail("„" + shortened(text1252::decode(item.text)) +
                        "“ ist keine Prüfsumme aus 16 Hexadezimalziffern.");
        out = out << 4 | static_cast<unsigned>(d);
    }
    return Status::success();
}

Status Parser::parseLine(std::string_view line) {
    int count = 0;
    if (Status s = splitItems(line, count); !s)
        return s;
    const std::string_view tag = m_items[0].text;
    const bool wasStandAllowed = m_standAllowed;
    m_standAllowed = false;
    if (tag == SaveTag) {
        if (Status s = expectCount(tag, count, 3); !s)
            return s;
        SaveMark mark;
        if (Status s = checksum(m_items[1], mark.before); !s)
            return s;
        if (Status s = checksum(m_items[2], mark.after); !s)
            return s;
        m_out.save = mark;
        m_standAllowed = wasStandAllowed;
        return Status::success();
    }
    if (tag == StartTag) {
        if (Status s = expectCount(tag, count, 2); !s)
            return s;
        ResultDate d = 0;
        if (Status s = date(m_items[1], d); !s)
            return s;
        ResultsRecord& r = addRecord();
        r.kind = RecordKind::Start;
        r.line = m_line;
        r.date = d;
        m_inPart = true;
        m_standAllowed = true;
        return Status::success();
    }
    const bool known =
        tag == StandTag || tag == MatchTag || tag == ChangeTag || tag == DeductionTag;
    if (!known)
        return fail("„" + shortened(text1252::decode(tag)) + "“ ist keine bekannte Zeilenart.");
    if (!m_inPart)
        return fail("Vor dieser Zeile fehlt die Zeile „Beginn“.");
    if (tag == StandTag) {
        if (!wasStandAllowed)
            return fail("Eine Zeile „Stand“ steht nur direkt nach „Beginn“ und anderen Zeilen "
                        "„Stand“.");
        if (Status s = expectCount(tag, count, 9); !s)
            return s;
        ResultsRecord r;
        FiguresChange c;
        if (Status s = clubName(m_items[1], r.home); !s)
            return s;
        if (Status s = figures(&m_items[2], c.after); !s)
            return s;
        r.kind = RecordKind::Stand;
        r.line = m_line;
        addRecord() = withFigures(r, c);
        m_standAllowed = true;
        return Status::success();
    }
    if (tag == MatchTag) {
        if (Status s = expectCount(tag, count, 7); !s)
            return s;
        ResultsRecord r;
        if (Status s = number(m_items[1], r.matchday, 1, 32767, "Der Spieltag"); !s)
            return s;
        if (Status s = date(m_items[2], r.date); !s)
            return s;
        if (Status s = clubName(m_items[3], r.home); !s)
            return s;
        if (Status s = clubName(m_items[4], r.away); !s)
            return s;
        if (r.home == r.away)
            return fail("„" + shortened(m_out.names[static_cast<std::size_t>(r.home)]) +
                        "“ kann nicht gegen sich selbst spielen.");
        if (Status s = number(m_items[5], r.homeGoals, 0, 32767, "Die Torzahl"); !s)
            return s;
        if (Status s = number(m_items[6], r.awayGoals, 0, 32767, "Die Torzahl"); !s)
            return s;
        r.kind = RecordKind::Match;
        r.line = m_line;
        addRecord() = r;
        return Status::success();
    }
    if (tag == ChangeTag) {
        if (Status s = expectCount(tag, count, 16); !s)
            return s;
        ResultsRecord r;
        FiguresChange c;
        if (Status s = clubName(m_items[1], r.home); !s)
            return s;
        if (Status s = figures(&m_items[2], c.before); !s)
            return s;
        if (Status s = figures(&m_items[9], c.after); !s)
            return s;
        r.kind = RecordKind::Change;
        r.line = m_line;
        addRecord() = withFigures(r, c);
        return Status::success();
    }
    // Deduction
    if (Status s = expectCount(tag, count, 5); !s)
        return s;
    ResultsRecord r;
    if (Status s = clubName(m_items[1], r.home); !s)
        return s;
    if (Status s = number(m_items[2], r.plusTaken, -32768, 32767, "Die Zahl der Pluspunkte"); !s)
        return s;
    if (Status s = number(m_items[3], r.minusAdded, -32768, 32767, "Die Zahl der Minuspunkte"); !s)
        return s;
    std::string reason;
    if (Status s = text(m_items[4], reason, "Der Grund"); !s)
        return s;
    r.kind = RecordKind::Deduction;
    r.line = m_line;
    r.reason = static_cast<std::int32_t>(m_out.reasons.size());
    m_out.reasons.push_back(std::move(reason));
    addRecord() = r;
    return Status::success();
}

void appendFigures(std::string& out, const Figures& f) {
    for (std::int16_t v :
         {f.Won, f.Drawn, f.Lost, f.GoalsFor, f.GoalsAgainst, f.PlusPoints, f.MinusPoints}) {
        out += ',';
        out += std::to_string(v);
    }
}

std::string hex16(std::uint64_t v) {
    static const char digits[] = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4)
        s[static_cast<std::size_t>(i)] = digits[v & 15];
    return s;
}

} // namespace

std::string ResultsFileName(const std::string& leagueFile) {
    const std::size_t slash = leagueFile.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = leagueFile.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart)
        return leagueFile + ".erg";
    return leagueFile.substr(0, dot + 1) + "erg";
}

std::string DateText(ResultDate date) {
    if (date <= 0)
        return {};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", date % 100, date / 100 % 100,
                  date / 10000);
    return buffer;
}

bool ParseDate(std::string_view text, ResultDate& date) {
    if (text.empty()) {
        date = 0;
        return true;
    }
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    for (char c : text) {
        if (c == '.') {
            if (++part > 2)
                return false;
        } else if (c >= '0' && c <= '9') {
            if (++digits[part] > 4)
                return false;
            parts[part] = parts[part] * 10 + (c - '0');
        } else {
            return false;
        }
    }
    if (part != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 ||
        digits[2] != 4 || !validDate(parts[2], parts[1], parts[0]))
        return false;
    date = parts[2] * 10000 + parts[1] * 100 + parts[0];
    return true;
}

Figures FiguresOf(const ClubRecord& c) {
    return {c.Won, c.Drawn, c.Lost, c.GoalsFor, c.GoalsAgainst, c.PlusPoints, c.MinusPoints};
}

void SetFigures(ClubRecord& c, const Figures& f) {
    c.Won = f.Won;
    c.Drawn = f.Drawn;
    c.Lost = f.Lost;
    c.GoalsFor = f.GoalsFor;
    c.GoalsAgainst = f.GoalsAgainst;
    c.PlusPoints = f.PlusPoints;
    c.MinusPoints = f.MinusPoints;
}

std::int16_t ResultsFile::nameId(std::string_view name) {
    const int id = findName(name);
    if (id >= 0)
        return static_cast<std::int16_t>(id);
    names.emplace_back(name);
    return static_cast<std::int16_t>(names.size() - 1);
}

int ResultsFile::findName(std::string_view name) const {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    return -1;
}

std::uint64_t LeagueChecksum(std::string_view bytes) {
    std::uint64_t h = 0xCBF29CE484222325u;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3u;
    }
    return h;
}

namespace {

// The bytes of a results file, within its size bound, read into `buffer`.
Status readResultsBytes(const std::string& file, std::string& buffer, std::string_view& bytes) {
    const auto tooLarge = [&](unsigned long long size) {
        return Status::failure("Die Datei " + file_io::quotedName(file) +
                               " wird nicht gelesen: Sie ist " + std::to_string(size) +
                               " Bytes groß, eine Ergebnisdatei höchstens " +
                               std::to_string(MaxResultsFileBytes) + ".");
    };
    std::size_t read = 0;
    if (Status s = file_io::readAllInto(file, buffer, read, MaxResultsFileBytes); !s) {
        // The reading refuses a file above the bound before it reads; the
        // size is asked for only then, so that a usual read costs no call
        // more, and the message names the file as a results file.
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        if (!ec && size > MaxResultsFileBytes)
            return tooLarge(size);
        return s;
    }
    if (read > MaxResultsFileBytes)
        return tooLarge(read);
    bytes = std::string_view(buffer.data(), read);
    return Status::success();
}

// The check reads into a buffer kept for the next one (an opening reads
// the same file again), so that it is neither allocated nor cleared each
// time, nor taken fresh from the system after the heap was trimmed; a
// buffer above this is given back.
constexpr std::size_t KeptReadBuffer = 1024 * 1024;

} // namespace

Status ReadResultsFile(const std::string& file, ResultsFile& out) {
    std::string buffer;
    std::string_view bytes;
    if (Status s = readResultsBytes(file, buffer, bytes); !s)
        return s;
    return ParseResultsFile(bytes, file, out);
}

Status ParseResultsFile(std::string_view bytes, const std::string& file, ResultsFile& out) {
    ResultsFile read;
    Parser parser(bytes, file, read);
    if (Status s = parser.run(); !s)
        return s;
    out = std::move(read);
    return Status::success();
}

Status FormatResultsFile(const std::string& file, const ResultsFile& results, std::string& bytes) {
    std::string text;
    text.reserve(80 + 72 * results.records.size());
    const auto quoted = [&](const std::string& s, const char* what) -> Status {
        if (s.find('"') != std::string::npos || s.find_first_of("\r\n") != std::string::npos)
            return Status::failure("Die Datei " + file_io::quotedName(file) +
                                   " wird nicht geschrieben: " + what + " „" + s +
                                   "“ enthält ein Anführungszeichen oder einen Zeilenumbruch.");
        text += '"';
        text += s;
        text += '"';
        return Status::success();
    };
    const auto name = [&](std::int16_t id) -> Status {
        if (id < 0 || static_cast<std::size_t>(id) >= results.names.size())
            return Status::failure("Die Datei " + file_io::quotedName(file) +
                                   " wird nicht geschrieben: Ein Eintrag nennt keinen Verein.");
        return quoted(results.names[static_cast<std::size_t>(id)], "Der Vereinsname");
    };
    text += "\"Tabuliga-Ergebnisse\",";
    text += std::to_string(FormatVersion);
    text += "\r\n";
    for (const ResultsRecord& r : results.records) {
        Status s;
        switch (r.kind) {
        case RecordKind::Start:
            text += "\"Beginn\",\"" + DateText(r.date) + "\"";
            break;
        case RecordKind::Stand:
            text += "\"Stand\",";
            s = name(r.home);
            appendFigures(text, ChangeOf(results, r).after);
            break;
        case RecordKind::Match:
            text += "\"Spiel\",";
            text += std::to_string(r.matchday);
            text += ",\"" + DateText(r.date) + "\",";
            if (s = name(r.home); s) {
                text += ',';
                s = name(r.away);
            }
            text += ',';
            text += std::to_string(r.homeGoals);
            text += ',';
            text += std::to_string(r.awayGoals);
            break;
        case RecordKind::Change:
            text += "\"Berichtigung\",";
            s = name(r.home);
            appendFigures(text, ChangeOf(results, r).before);
            appendFigures(text, ChangeOf(results, r).after);
            break;
        case RecordKind::Deduction:
            text += "\"Abzug\",";
            s = name(r.home);
            text += ',' + std::to_string(r.plusTaken) + ',' + std::to_string(r.minusAdded) + ',';
            if (s) {
                const bool has =
                    r.reason >= 0 && static_cast<std::size_t>(r.reason) < results.reasons.size();
                s = quoted(has ? results.reasons[static_cast<std::size_t>(r.reason)]
                               : std::string(),
                           "Der Grund");
            }
            break;
        }
        if (!s)
            return s;
        text += "\r\n";
    }
    if (results.save)
        text += "\"Sicherung\",\"" + hex16(results.save->before) + "\",\"" +
                hex16(results.save->after) + "\"\r\n";
    std::string bad;
    auto encoded = text1252::encode(text, &bad);
    if (!encoded)
        return Status::failure("Die Datei " + file_io::quotedName(file) +
                               " wird nicht geschrieben: Das Zeichen „" + bad +
                               "“ kann in der Datei nicht gespeichert werden.");
    bytes = std::move(*encoded);
    return Status::success();
}

Status WriteResultsFile(const std::string& file, const ResultsFile& results) {
    std::string bytes;
    if (Status s = FormatResultsFile(file, results, bytes); !s)
        return s;
    return file_io::replaceAtomically(file, bytes);
}

std::size_t CurrentPartStart(const ResultsFile& results) {
    for (std::size_t i = results.records.size(); i-- > 0;)
        if (results.records[i].kind == RecordKind::Start)
            return i;
    return results.records.size();
}

void StartPart(ResultsFile& results, const LeagueData& league, ResultDate date) {
    ResultsRecord start;
    start.kind = RecordKind::Start;
    start.date = date;
    results.records.push_back(start);
    for (int i = 0; i < league.count; ++i) {
        const ClubRecord& c = league.clubs[static_cast<std::size_t>(i)];
        const Figures f = FiguresOf(c);
        if (f == Figures{})
            continue;
        ResultsRecord r;
        r.kind = RecordKind::Stand;
        r.home = results.nameId(c.Name);
        r.figures = static_cast<std::int32_t>(results.figures.size());
        results.figures.push_back(FiguresChange{Figures{}, f});
        results.records.push_back(r);
    }
}

void AddMatch(ResultsFile& results, int matchday, ResultDate date, const std::string& home,
              const std::string& away, int homeGoals, int awayGoals) {
    ResultsRecord r;
    r.kind = RecordKind::Match;
    r.matchday = static_cast<std::int16_t>(matchday);
    r.date = date;
    r.home = results.nameId(home);
    r.away = results.nameId(away);
    r.homeGoals = static_cast<std::int16_t>(homeGoals);
    r.awayGoals = static_cast<std::int16_t>(awayGoals);
    results.records.push_back(r);
}

void AddChange(ResultsFile& results, const ClubRecord& before, const ClubRecord& after) {
    ResultsRecord r;
    r.kind = RecordKind::Change;
    r.home = results.nameId(after.Name);
    r.figures = static_cast<std::int32_t>(results.figures.size());
    results.figures.push_back(FiguresChange{FiguresOf(before), FiguresOf(after)});
    results.records.push_back(r);
}

void AddDeduction(ResultsFile& results, const std::string& club, int plusTaken, int minusAdded,
                  const std::string& reason) {
    ResultsRecord r;
    r.kind = RecordKind::Deduction;
    r.home = results.nameId(club);
    r.plusTaken = static_cast<std::int16_t>(plusTaken);
    r.minusAdded = static_cast<std::int16_t>(minusAdded);
    r.reason = static_cast<std::int32_t>(results.reasons.size());
    results.reasons.push_back(reason);
    results.records.push_back(r);
}

const FiguresChange& ChangeOf(const ResultsFile& results, const ResultsRecord& record) {
    static const FiguresChange none;
    return record.figures >= 0 && static_cast<std::size_t>(record.figures) < results.figures.size()
               ? results.figures[static_cast<std::size_t>(record.figures)]
               : none;
}

std::vector<int> MapClubSlots(const ResultsFile& results, const LeagueData& league) {
    const LeagueSlots index(league);
    std::vector<int> slots(results.names.size(), -1);
    for (std::size_t n = 0; n < results.names.size(); ++n)
        slots[n] = index.slotOf(results.names[n]);
    return slots;
}

Status ReplayResults(const ResultsFile& results, const LeagueData& league, LeagueData& out,
                     const std::function<bool(const ResultsRecord&)>& keep) {
    Tally tally(results, MapClubSlots(results, league));
    if (keep) {
        for (const ResultsRecord& r : results.records)
            if (r.kind == RecordKind::Start || (tally.inPart() && keep(r)))
                tally.book(r);
    } else {
        for (const ResultsRecord& r : results.records)
            tally.book(r);
    }
    return tally.finish(league, out);
}

int LastMatchday(const ResultsFile& results) {
    int last = 0;
    for (std::size_t i = CurrentPartStart(results); i < results.records.size(); ++i)
        if (results.records[i].kind == RecordKind::Match)
            last = std::max<int>(last, results.records[i].matchday);
    return last;
}

int SeasonMatchdays(int clubCount) {
    if (clubCount < 2)
        return 1;
    return clubCount % 2 == 0 ? 2 * (clubCount - 1) : 2 * clubCount;
}

ResultDate Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

namespace {

// Points and goals, or, where those agree, the games won, drawn and lost,
// so that the message always names what differs.
std::string figuresText(const ClubRecord& c, const ClubRecord& other) {
    if (c.PlusPoints == other.PlusPoints && c.MinusPoints == other.MinusPoints &&
        c.GoalsFor == other.GoalsFor && c.GoalsAgainst == other.GoalsAgainst)
        return std::to_string(c.Won) + (c.Won == 1 ? " Sieg, " : " Siege, ") +
               std::to_string(c.Drawn) + " Unentschieden und " + std::to_string(c.Lost) +
               (c.Lost == 1 ? " Niederlage" : " Niederlagen");
    return std::to_string(c.PlusPoints) + ":" + std::to_string(c.MinusPoints) + " Punkte und " +
           std::to_string(c.GoalsFor) + ":" + std::to_string(c.GoalsAgainst) + " Tore";
}

// "„A“ 12:4 statt 10:4 Punkte" for the first few clubs that differ.
std::string describeDifference(const LeagueData& league, const LeagueData& replayed) {
    std::string text;
    int shown = 0, more = 0;
    if (league.count != replayed.count)
        return "Die Zahl der Vereine weicht ab.";
    for (int i = 0; i < league.count; ++i) {
        const ClubRecord& a = league.clubs[static_cast<std::size_t>(i)];
        const ClubRecord& b = replayed.clubs[static_cast<std::size_t>(i)];
        if (FiguresOf(a) == FiguresOf(b))
            continue;
        if (shown == 3) {
            ++more;
            continue;
        }
        ++shown;
        if (!text.empty())
            text += "; ";
        text += "„" + shortened(a.Name) + "“ hat in der Ligadatei " + figuresText(a, b) +
                ", nach den Ergebnissen " + figuresText(b, a);
    }
    if (more > 0)
        text += "; dazu " + std::to_string(more) +
                (more == 1 ? " weiterer Verein" : " weitere Vereine");
    return text.empty() ? text : text + ".";
}

bool sameTable(const LeagueData& a, std::int16_t count, const ClubTable& clubs) {
    if (a.count != count)
        return false;
    for (int i = 0; i < count; ++i)
        if (!(a.clubs[static_cast<std::size_t>(i)] == clubs[static_cast<std::size_t>(i)]))
            return false;
    return true;
}

} // namespace

Status CheckResults(const std::string& leagueFile, ResultsCheck& out) {
    ResultsCheck check;
    std::string leagueBytes;
    // As LoadLeague reads it: a league file saved as UTF-8 is offered for conversion.
    if (Status s = ReadDataFile(leagueFile, leagueBytes, read_limits::LeagueFileBytes); !s)
        return s;
    if (Status s = ParseLeagueFile(leagueBytes, leagueFile, check.league); !s)
        return s;
    const std::string resultsFile = ResultsFileName(leagueFile);
    // Read and replayed in one pass: each record is booked as it is read.
    // `check` is this function's own, so a broken file leaves `out` as it was.
    std::string& buffer = file_io::keptReadBuffer();
    std::string_view bytes;
    Status read = readResultsBytes(resultsFile, buffer, bytes);
    // Only a file that cannot be read is looked for: one that is not there
    // (or is a folder) is no fault, the first save creates it.
    if (!read && !file_io::exists(resultsFile)) {
        StartPart(check.results, check.league, Today());
        check.replayed = check.league;
        check.state = ResultsState::Missing;
        out = std::move(check);
        return Status::success();
    }
    const LeagueSlots slots(check.league);
    // Room for the names a file of this league usually holds, so that they
    // are not moved again and again as they come.
    const std::size_t usualNames =
        static_cast<std::size_t>(std::max<int>(check.league.count, 0)) + 8;
    check.results.names.reserve(usualNames);
    std::vector<int> nameSlots;
    nameSlots.reserve(usualNames);
    Tally tally(check.results, std::move(nameSlots));
    if (read)
        read = Parser(bytes, resultsFile, check.results, tally, slots).run();
    if (buffer.size() > KeptReadBuffer)
        std::string().swap(buffer);
    if (!read)
        return read;
    if (Status s = tally.finish(check.league, check.replayed); !s) {
        check.state = ResultsState::HandEdit;
        check.difference = s.message;
        check.replayed = check.league;
        out = std::move(check);
        return Status::success();
    }
    if (sameTable(check.replayed, check.league.count, check.league.clubs)) {
        check.state = ResultsState::Agrees;
    } else {
        check.state = ResultsState::HandEdit;
        if (check.results.save && LeagueChecksum(leagueBytes) == check.results.save->before) {
            std::string expected;
            if (FormatLeagueFile(leagueFile, check.replayed.count, check.replayed.title,
                                 check.replayed.clubs, expected) &&
                LeagueChecksum(expected) == check.results.save->after)
                check.state = ResultsState::CutSave;
        }
        if (check.state == ResultsState::HandEdit)
            check.difference = describeDifference(check.league, check.replayed);
    }
    out = std::move(check);
    return Status::success();
}

Status SaveLeagueAndResults(const std::string& leagueFile, ResultsFile& results, std::int16_t count,
                            const std::string& title, const ClubTable& clubs) {
    std::string leagueBytes;
    if (Status s = FormatLeagueFile(leagueFile, count, title, clubs, leagueBytes); !s)
        return s;
    LeagueData now;
    now.count = count;
    now.title = title;
    for (int i = 0; i < count; ++i)
        now.clubs[static_cast<std::size_t>(i)] = clubs[static_cast<std::size_t>(i)];
    LeagueData replayed;
    const Status replay = ReplayResults(results, now, replayed);
    if (!replay || !sameTable(replayed, count, clubs))
        return Status::failure("Die Datei " + file_io::quotedName(leagueFile) +
                               " wird nicht geschrieben: Die Tabelle stimmt nicht mit den "
                               "Ergebnissen überein" +
                               (replay ? std::string(".") : " (" + replay.message + ")."));

    std::string oldLeague;
    const bool hadLeague = file_io::exists(leagueFile);
    if (hadLeague)
        if (Status s = file_io::readAll(leagueFile, oldLeague, read_limits::LeagueFileBytes); !s)
            return s;
    const std::string resultsFile = ResultsFileName(leagueFile);
    std::string oldResults;
    const bool hadResults = file_io::exists(resultsFile);
    if (hadResults)
        if (Status s = file_io::readAll(resultsFile, oldResults, MaxResultsFileBytes); !s)
            return s;

    const std::optional<SaveMark> previous = results.save;
    results.save = SaveMark{LeagueChecksum(oldLeague), LeagueChecksum(leagueBytes)};
    if (Status s = WriteResultsFile(resultsFile, results); !s) {
        results.save = previous;
        return s;
    }
    if (Status s = file_io::replaceAtomically(leagueFile, leagueBytes); !s) {
        // Both files back as they were; where the old results file cannot be
        // put back, the next opening finds the cut and offers to complete it.
        if (hadResults)
            (void)file_io::replaceAtomically(resultsFile, oldResults);
        else
            (void)file_io::remove(resultsFile);
        results.save = previous;
        return s;
    }
    return Status::success();
}

Status CompleteCutSave(const std::string& leagueFile, ResultsCheck& check) {
    if (Status s = WriteLeagueFile(leagueFile, check.replayed.count, check.replayed.title,
                                   check.replayed.clubs);
        !s)
        return s;
    check.league = check.replayed;
    check.state = ResultsState::Agrees;
    return Status::success();
}

Status StartFromLeagueFile(const std::string& leagueFile, ResultsCheck& check) {
    ResultsFile results = check.results;
    StartPart(results, check.league, Today());
    if (Status s = SaveLeagueAndResults(leagueFile, results, check.league.count, check.league.title,
                                        check.league.clubs);
        !s)
        return s;
    check.results = std::move(results);
    check.replayed = check.league;
    check.state = ResultsState::Agrees;
    check.difference.clear();
    return Status::success();
}

void AddChanges(ResultsFile& results, const LeagueData& was, std::int16_t count,
                const ClubTable& now) {
    for (int i = 0; i < count && i < was.count; ++i) {
        const ClubRecord& before = was.clubs[static_cast<std::size_t>(i)];
        const ClubRecord& after = now[static_cast<std::size_t>(i)];
        if (!(FiguresOf(before) == FiguresOf(after)))
            AddChange(results, before, after);
    }
}

namespace {

// Takes a booked result off the two clubs, the reverse of BookResult.
// Refused, nothing changed, when a counter would become negative (a
// correction must not leave a club below zero).
Status unbookNotBelowZero(ClubRecord& home, ClubRecord& away, int homeGoals, int awayGoals) {
    if (&home == &away)
        return Status::failure("Eine Mannschaft kann nicht gegen sich selbst spielen.");
    struct Step {
        ClubRecord* club;
        std::int16_t ClubRecord::*counter;
        int amount;
        const char* what;
    };
    std::vector<Step> steps = {{&home, &ClubRecord::GoalsFor, homeGoals, "Tore"},
                               {&home, &ClubRecord::GoalsAgainst, awayGoals, "Gegentore"},
                               {&away, &ClubRecord::GoalsFor, awayGoals, "Tore"},
                               {&away, &ClubRecord::GoalsAgainst, homeGoals, "Gegentore"}};
    if (homeGoals == awayGoals) {
        for (ClubRecord* c : {&home, &away}) {
            steps.push_back({c, &ClubRecord::Drawn, 1, "Unentschieden"});
            steps.push_back({c, &ClubRecord::PlusPoints, 1, "Pluspunkte"});
            steps.push_back({c, &ClubRecord::MinusPoints, 1, "Minuspunkte"});
        }
    } else {
        ClubRecord* winner = homeGoals > awayGoals ? &home : &away;
        ClubRecord* loser = homeGoals > awayGoals ? &away : &home;
        steps.push_back({winner, &ClubRecord::Won, 1, "Siege"});
        steps.push_back({winner, &ClubRecord::PlusPoints, 2, "Pluspunkte"});
        steps.push_back({loser, &ClubRecord::Lost, 1, "Niederlagen"});
        steps.push_back({loser, &ClubRecord::MinusPoints, 2, "Minuspunkte"});
    }
    for (const Step& s : steps)
        if (int{s.club->*s.counter} - s.amount < 0)
            return Status::failure("Die " + std::string(s.what) + " von „" + s.club->Name + "“ (" +
                                   std::to_string(s.club->*s.counter) + ") würden negativ.");
    for (const Step& s : steps)
        s.club->*s.counter = static_cast<std::int16_t>(s.club->*s.counter - s.amount);
    return Status::success();
}

} // namespace

namespace {

int slotByName(const ClubTable& clubs, int count, const std::string& name) {
    for (int i = 0; i < count; ++i)
        if (clubs[static_cast<std::size_t>(i)].Name == name)
            return i;
    return -1;
}

Status takeOff(const ResultsFile& results, const ResultsRecord& r, ClubTable& work, int count) {
    const std::string& home = results.names[static_cast<std::size_t>(r.home)];
    const std::string& away = results.names[static_cast<std::size_t>(r.away)];
    const int h = slotByName(work, count, home), a = slotByName(work, count, away);
    if (h < 0 || a < 0)
        return Status::failure("Der Verein „" + (h < 0 ? home : away) + "“ gehört nicht zur Liga.");
    return unbookNotBelowZero(work[static_cast<std::size_t>(h)], work[static_cast<std::size_t>(a)],
                              r.homeGoals, r.awayGoals);
}

bool isMatch(const ResultsFile& results, std::size_t index) {
    return index < results.records.size() && index >= CurrentPartStart(results) &&
           results.records[index].kind == RecordKind::Match;
}

} // namespace

Status CorrectMatch(ResultsFile& results, std::size_t index, const MatchEdit& to, ClubTable& clubs,
                    int count) {
    const std::string refused = "Die Berichtigung wird nicht ausgeführt: ";
    if (!isMatch(results, index))
        return Status::failure(refused + "Das Ergebnis ist nicht mehr vorhanden.");
    if (to.home == to.away)
        return Status::failure(refused + "Eine Mannschaft kann nicht gegen sich selbst spielen.");
    if (to.matchday < 1 || to.matchday > 32767)
        return Status::failure(refused + "Der Spieltag liegt nicht zwischen 1 und 32767.");
    if (to.homeGoals < 0 || to.awayGoals < 0 || to.homeGoals > 32767 || to.awayGoals > 32767)
        return Status::failure(refused + "Eine Torzahl liegt nicht zwischen 0 und 32767.");
    ClubTable work = clubs;
    if (Status s = takeOff(results, results.records[index], work, count); !s)
        return Status::failure(refused + s.message);
    const int h = slotByName(work, count, to.home), a = slotByName(work, count, to.away);
    if (h < 0 || a < 0)
        return Status::failure(refused + "Der Verein „" + (h < 0 ? to.home : to.away) +
                               "“ gehört nicht zur Liga.");
    if (Status s = BookResult(work[static_cast<std::size_t>(h)], work[static_cast<std::size_t>(a)],
                              to.homeGoals, to.awayGoals);
        !s) {
        std::string why = s.message;
        const std::string prefix = "Das Ergebnis wird nicht gebucht: ";
        if (why.rfind(prefix, 0) == 0)
            why.erase(0, prefix.size());
        return Status::failure(refused + why);
    }
    ResultsRecord& r = results.records[index];
    r.matchday = static_cast<std::int16_t>(to.matchday);
    r.date = to.date;
    r.home = results.nameId(to.home);
    r.away = results.nameId(to.away);
    r.homeGoals = static_cast<std::int16_t>(to.homeGoals);
    r.awayGoals = static_cast<std::int16_t>(to.awayGoals);
    r.line = 0;
    for (int i = 0; i < count; ++i)
        clubs[static_cast<std::size_t>(i)] = work[static_cast<std::size_t>(i)];
    return Status::success();
}

Status DeleteMatch(ResultsFile& results, std::size_t index, ClubTable& clubs, int count) {
    const std::string refused = "Das Ergebnis wird nicht gelöscht: ";
    if (!isMatch(results, index))
        return Status::failure(refused + "Es ist nicht mehr vorhanden.");
    ClubTable work = clubs;
    if (Status s = takeOff(results, results.records[index], work, count); !s)
        return Status::failure(refused + s.message);
    results.records.erase(results.records.begin() + static_cast<std::ptrdiff_t>(index));
    for (int i = 0; i < count; ++i)
        clubs[static_cast<std::size_t>(i)] = work[static_cast<std::size_t>(i)];
    return Status::success();
}

namespace {

bool isDeduction(const ResultsFile& results, std::size_t index) {
    return index < results.records.size() && index >= CurrentPartStart(results) &&
           results.records[index].kind == RecordKind::Deduction;
}

// The deduction's counts on the club's plus and minus points, `sign` 1 to
// take them, -1 to give them back; refused when a count leaves 0..32767.
Status applyDeduction(ClubRecord& club, int plusTaken, int minusAdded, int sign) {
    const int plus = club.PlusPoints - sign * plusTaken;
    const int minus = club.MinusPoints + sign * minusAdded;
    if (plus < 0)
        return Status::failure("Die Pluspunkte von „" + club.Name + "“ (" +
                               std::to_string(club.PlusPoints) + ") würden negativ.");
    if (minus < 0)
        return Status::failure("Die Minuspunkte von „" + club.Name + "“ (" +
                               std::to_string(club.MinusPoints) + ") würden negativ.");
    if (plus > 32767 || minus > 32767)
        return Status::failure("Die " + std::string(plus > 32767 ? "Pluspunkte" : "Minuspunkte") +
                               " von „" + club.Name + "“ (" +
                               std::to_string(plus > 32767 ? club.PlusPoints : club.MinusPoints) +
                               ") würden den größten speicherbaren Wert 32767 überschreiten.");
    club.PlusPoints = static_cast<std::int16_t>(plus);
    club.MinusPoints = static_cast<std::int16_t>(minus);
    return Status::success();
}

// The entered deduction itself, before the table is looked at.
Status checkDeduction(const DeductionEdit& to) {
    if (to.plusTaken < 0 || to.minusAdded < 0 || to.plusTaken > 32767 || to.minusAdded > 32767)
        return Status::failure("Die Zahl der Punkte liegt nicht zwischen 0 und 32767.");
    if (to.plusTaken == 0 && to.minusAdded == 0)
        return Status::failure("Ein Punktabzug nimmt mindestens einen Pluspunkt oder gibt "
                               "mindestens einen Minuspunkt.");
    if (to.reason.find_first_not_of(" \t") == std::string::npos)
        return Status::failure("Bitte den Grund des Punktabzugs angeben.");
    if (text1252::length(to.reason) > MaxResultsName)
        return Status::failure("Der Grund ist länger als " + std::to_string(MaxResultsName) +
                               " Zeichen.");
    if (to.reason.find_first_of("\"\r\n\t") != std::string::npos)
        return Status::failure("Der Grund darf kein Anführungszeichen, keinen Tabulator und "
                               "keinen Zeilenumbruch enthalten.");
    std::string bad;
    if (!text1252::encode(to.reason, &bad))
        return Status::failure("Das Zeichen „" + bad +
                               "“ im Grund kann in der Datei nicht gespeichert werden.");
    return Status::success();
}

} // namespace

Status BookDeduction(ResultsFile& results, const DeductionEdit& to, ClubTable& clubs, int count) {
    const std::string refused = "Der Punktabzug wird nicht eingetragen: ";
    if (Status s = checkDeduction(to); !s)
        return Status::failure(refused + s.message);
    const int slot = slotByName(clubs, count, to.club);
    if (slot < 0)
        return Status::failure(refused + "Der Verein „" + to.club + "“ gehört nicht zur Liga.");
    ClubRecord club = clubs[static_cast<std::size_t>(slot)];
    if (Status s = applyDeduction(club, to.plusTaken, to.minusAdded, 1); !s)
        return Status::failure(refused + s.message);
    AddDeduction(results, to.club, to.plusTaken, to.minusAdded, to.reason);
    clubs[static_cast<std::size_t>(slot)] = club;
    return Status::success();
}

Status CorrectDeduction(ResultsFile& results, std::size_t index, const DeductionEdit& to,
                        ClubTable& clubs, int count) {
    const std::string refused = "Der Punktabzug wird nicht geändert: ";
    if (!isDeduction(results, index))
        return Status::failure(refused + "Er ist nicht mehr vorhanden.");
    if (Status s = checkDeduction(to); !s)
        return Status::failure(refused + s.message);
    const ResultsRecord& old = results.records[index];
    const std::string& oldClub = results.names[static_cast<std::size_t>(old.home)];
    ClubTable work = clubs;
    const int was = slotByName(work, count, oldClub), now = slotByName(work, count, to.club);
    if (was < 0 || now < 0)
        return Status::failure(refused + "Der Verein „" + (was < 0 ? oldClub : to.club) +
                               "“ gehört nicht zur Liga.");
    if (Status s =
            applyDeduction(work[static_cast<std::size_t>(was)], old.plusTaken, old.minusAdded, -1);
        !s)
        return Status::failure(refused + s.message);
    if (Status s =
            applyDeduction(work[static_cast<std::size_t>(now)], to.plusTaken, to.minusAdded, 1);
        !s)
        return Status::failure(refused + s.message);
    ResultsRecord& r = results.records[index];
    r.home = results.nameId(to.club);
    r.plusTaken = static_cast<std::int16_t>(to.plusTaken);
    r.minusAdded = static_cast<std::int16_t>(to.minusAdded);
    if (r.reason >= 0 && static_cast<std::size_t>(r.reason) < results.reasons.size()) {
        results.reasons[static_cast<std::size_t>(r.reason)] = to.reason;
    } else {
        r.reason = static_cast<std::int32_t>(results.reasons.size());
        results.reasons.push_back(to.reason);
    }
    r.line = 0;
    for (int i = 0; i < count; ++i)
        clubs[static_cast<std::size_t>(i)] = work[static_cast<std::size_t>(i)];
    return Status::success();
}

Status DeleteDeduction(ResultsFile& results, std::size_t index, ClubTable& clubs, int count) {
    const std::string refused = "Der Punktabzug wird nicht gelöscht: ";
    if (!isDeduction(results, index))
        return Status::failure(refused + "Er ist nicht mehr vorhanden.");
    const ResultsRecord& r = results.records[index];
    const std::string& name = results.names[static_cast<std::size_t>(r.home)];
    const int slot = slotByName(clubs, count, name);
    if (slot < 0)
        return Status::failure(refused + "Der Verein „" + name + "“ gehört nicht zur Liga.");
    ClubRecord club = clubs[static_cast<std::size_t>(slot)];
    if (Status s = applyDeduction(club, r.plusTaken, r.minusAdded, -1); !s)
        return Status::failure(refused + s.message);
    results.records.erase(results.records.begin() + static_cast<std::ptrdiff_t>(index));
    clubs[static_cast<std::size_t>(slot)] = club;
    return Status::success();
}
