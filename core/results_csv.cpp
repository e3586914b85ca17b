// The CSV results reader: one pass over the bytes, every field checked, the
// first fault reported with its line.
#include "core/results_csv.h"

#include "core/file_io.h"
#include "core/text1252.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

namespace results_csv {
namespace {

// Picks the encoding for Parse: a single malformed sequence makes the whole input count as
// Windows-1252. Lead bytes C0 and C1 are refused because they could only begin an overlong form of
// an ASCII character.
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int more = 0;
        if (c < 0x80)
            more = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            more = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            more = 3;
        else
            return false;
        // Guards the reads of the following bytes below. A lead byte E2 at index 5 of 7 bytes
        // needs indexes 6 and 7, and 5 + 2 >= 7 refuses it.
        if (i + static_cast<std::size_t>(more) >= s.size())
            return false; // cut off at the end
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80)
                return false;
        if (more == 2) {
            const auto d = static_cast<unsigned char>(s[i + 1]);
            if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F))
                return false; // overlong, surrogate
        } else if (more == 3) {
            const auto d = static_cast<unsigned char>(s[i + 1]);
            // After F0 a second byte below 90 would be an overlong form, after F4 one above 8F
            // would lie beyond U+10FFFF, the last code point.
            if ((c == 0xF0 && d < 0x90) || (c == 0xF4 && d > 0x8F))
                return false;
        }
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

// Strips blanks and tabs at both ends and returns a copy, so the result does not depend on the
// viewed text. A text of nothing else gives "", which splitRecords uses to detect empty lines.
std::string trimmed(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t'))
        --b;
    return std::string(s.substr(a, b - a));
}

// A column name as compared: lower case, without blanks and punctuation.
std::string columnKey(std::string_view s) {
    // "Home_Goals", "home goals" and "HomeGoals" all become "homegoals". Bytes from 0x80 up are
    // kept unchanged, so letters outside ASCII still count but their case is not folded.
    std::string out;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 'A' && c <= 'Z')
            out += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 0x80)
            out += ch;
    }
    return out;
}

// None stands for a heading the table below does not know. Such a column is ignored, yet it still
// counts towards the number of fields a row must have.
enum class Col { None, Home, Away, HomeGoals, AwayGoals, Score, Matchday, Date, Season };

Col columnOf(const std::string& key) {
    // Keys are looked up in the form columnKey produces, so a name added here must be lower case
    // without blanks, underscores or other ASCII punctuation, or it can never be found.
    static const std::map<std::string, Col> names = {
        {"home", Col::Home},           {"hometeam", Col::Home},
        {"team1", Col::Home},          {"heim", Col::Home},
        {"heimmannschaft", Col::Home}, {"heimverein", Col::Home},
        {"away", Col::Away},           {"awayteam", Col::Away},
        {"team2", Col::Away},          {"gast", Col::Away},
        {"gastmannschaft", Col::Away}, {"gastverein", Col::Away},
        {"homegoals", Col::HomeGoals}, {"homescore", Col::HomeGoals},
        {"fthg", Col::HomeGoals},      {"hg", Col::HomeGoals},
        {"toreheim", Col::HomeGoals},  {"heimtore", Col::HomeGoals},
        {"awaygoals", Col::AwayGoals}, {"awayscore", Col::AwayGoals},
        {"ftag", Col::AwayGoals},      {"ag", Col::AwayGoals},
        {"toregast", Col::AwayGoals},  {"gasttore", Col::AwayGoals},
        {"score", Col::Score},         {"ft", Col::Score},
        {"result", Col::Score},        {"ergebnis", Col::Score},
        {"matchday", Col::Matchday},   {"round", Col::Matchday},
        {"spieltag", Col::Matchday},   {"date", Col::Date},
        {"datum", Col::Date},          {"season", Col::Season},
        {"saison", Col::Season},       {"spielzeit", Col::Season},
    };
    const auto it = names.find(key);
    return it == names.end() ? Col::None : it->second;
}

// Filled either by splitRecords or by the callback it calls, whichever stops the reading. Parse
// turns it into the message, so whoever returns false has to set it first.
struct Fault {
    int line = 0;
    std::string what;
};

// Splits the text into records of fields, handing each to `take` as it is
// read (so that memory follows the rows kept, not the fields seen). Quoted
// fields ("" inside for a quote) end on their line; lines beginning with '#'
// before the header are comments; empty lines are skipped. Once `fieldLimit`
// is set (by `take`, after the header), a line with more fields stops at once.
struct Record {
    int line;
    std::vector<std::string> fields;
};

// `fieldLimit` is a reference because `take` sets it while this loop runs; a copy would stay 0 and
// the limit would never apply. The same Record is refilled for each line, so `take` must copy or
// move out what it wants to keep before it returns.
template <typename Take>
bool splitRecords(std::string_view text, char& delimiter, const std::size_t& fieldLimit,
                  Take&& take, Fault& fault) {
    Record rec{0, {}};
    int line = 1;
    std::size_t i = 0;
    bool header = true;
    while (i < text.size()) {
        // One physical line.
        std::size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view raw = text.substr(i, end - i);
        std::size_t next = end;
        // CR LF is stepped over as one line end, a lone CR or LF likewise, so that the three
        // styles give the same line numbers.
        if (next < text.size())
            next +=
                (text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n') ? 2 : 1;
        // Counted before the skips below, so blank and comment lines are included and a message
        // gives the line number an editor shows.
        const int here = line;
        ++line;
        i = next;
        if (trimmed(raw).empty())
            continue;
        if (header && !raw.empty() && raw.front() == '#')
            continue;
        if (header) {
            // The header decides the separator: whichever of ';' and ','
            // it holds more often outside quotes.
            int semis = 0, commas = 0;
            bool quoted = false;
            for (char c : raw) {
                if (c == '"')
                    quoted = !quoted;
                else if (!quoted && c == ';')
                    ++semis;
                else if (!quoted && c == ',')
                    ++commas;
            }
            // Decided once, for the whole file. "Heim;Gast;Tore Heim;Tore Gast" has three
            // semicolons and no comma, which gives ';'. A tie, also 0 to 0, gives the comma.
            delimiter = semis > commas ? ';' : ',';
        }
        rec.line = here;
        rec.fields.clear();
        std::size_t p = 0;
        // Each pass reads one field and leaves `p` on the separator behind it or at the end of the
        // line; the code after the field relies on that.
        for (;;) {
            std::string field;
            while (p < raw.size() && raw[p] == ' ')
                ++p;
            if (p < raw.size() && raw[p] == '"') {
                ++p;
                bool closed = false;
                while (p < raw.size()) {
                    if (raw[p] == '"') {
                        // A doubled quote stands for one and does not close the field: "a""b" in
                        // quotes is read as a"b.
                        if (p + 1 < raw.size() && raw[p + 1] == '"') {
                            field += '"';
                            p += 2;
                            continue;
                        }
                        ++p;
                        closed = true;
                        break;
                    }
                    // Inside quotes separators and blanks are kept as they stand, whereas an
                    // unquoted field is trimmed.
                    field += raw[p++];
                }
                if (!closed) {
                    fault = {here, "Ein Anführungszeichen wird in dieser Zeile nicht geschlossen."};
                    return false;
                }
                while (p < raw.size() && raw[p] == ' ')
                    ++p;
                if (p < raw.size() && raw[p] != delimiter) {
                    fault = {here, "Nach einem Anführungszeichen folgt kein Trennzeichen."};
                    return false;
                }
            } else {
                // An unquoted field runs to the next separator; a quote in the middle of it is an
                // ordinary character.
                const std::size_t stop = raw.find(delimiter, p);
                const std::size_t e = stop == std::string_view::npos ? raw.size() : stop;
                field = trimmed(raw.substr(p, e - p));
                p = e;
            }
            // The size is in bytes of the UTF-8 text, so an umlaut counts as two. Quoted fields
            // are measured without their quotes.
            if (field.size() > MaxFieldBytes) {
                fault = {here,
                         "Ein Feld ist länger als " + std::to_string(MaxFieldBytes) + " Zeichen."};
                return false;
            }
            rec.fields.push_back(std::move(field));
            // The limit is still 0 while the header is read, which lets the header have any number
            // of columns. Afterwards an overlong line stops here before its fields pile up in
            // memory.
            if (fieldLimit > 0 && rec.fields.size() > fieldLimit) {
                fault = {here, "Die Zeile hat mehr als " + std::to_string(fieldLimit) +
                                   " Felder, die Kopfzeile nennt " + std::to_string(fieldLimit) +
                                   "."};
                return false;
            }
            if (p >= raw.size())
                break;
            ++p; // the delimiter
            // "a;b;" has three fields, the last one empty. Without this a row whose last column is
            // blank would come out one field short and be refused. The added field is not held
            // against the limit here; the row callback compares the exact count.
            if (p >= raw.size()) {
                rec.fields.emplace_back(); // a last empty field
                break;
            }
        }
        header = false;
        if (!take(rec))
            return false;
    }
    return true;
}

// Accepts digits only, no sign or blank. Six digits at most keep `v` at 999999 or below, so the
// sum cannot overflow before it is compared with `max`. `out` is written only on success.
bool number(const std::string& s, int max, int& out) {
    if (s.empty() || s.size() > 6)
        return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v > max)
        return false;
    out = v;
    return true;
}

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

bool makeDate(int y, int m, int d, std::int32_t& out) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1800 || y > 2999 || m < 1 || m > 12 || d < 1)
        return false;
    const int last = days[m - 1] + (m == 2 && leapYear(y) ? 1 : 0);
    if (d > last)
        return false;
    // Packs the date as yyyymmdd, 6 August 1977 as 19770806, so that comparing the numbers
    // compares the dates.
    out = y * 10000 + m * 100 + d;
    return true;
}

// "1977-08-06", "6.8.1977", "06.08.1977", "06/08/1977", "06/08/77".
bool parseDate(const std::string& s, std::int32_t& out) {
    // An empty field is a valid "no date". The 0 cannot be mistaken for a real date, as makeDate
    // gives nothing below 18000101.
    if (s.empty()) {
        out = 0;
        return true;
    }
    std::vector<std::string> parts(1);
    char sep = 0;
    for (char c : s) {
        if (c == '-' || c == '.' || c == '/') {
            // One kind of separator per date: "6.8/1977" is refused, since the separator decides
            // the order of the parts below.
            if (sep && c != sep)
                return false;
            sep = c;
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    if (parts.size() != 3)
        return false;
    int a = 0, b = 0, c = 0;
    if (!number(parts[0], 9999, a) || !number(parts[1], 99, b) || !number(parts[2], 9999, c))
        return false;
    // A hyphen means year first, with four digits, so "6-8-1977" is refused. The point and the
    // slash both mean day first: "06/08/1977" is 6 August, not 8 June.
    if (sep == '-')
        return parts[0].size() == 4 && makeDate(a, b, c, out);
    // Two-digit years below 50 belong to the 2000s, the others to the 1900s: "49" gives 2049, "50"
    // gives 1950, "77" gives 1977.
    if (parts[2].size() == 2)
        c += c < 50 ? 2000 : 1900;
    else if (parts[2].size() != 4)
        return false;
    return makeDate(c, b, a, out);
}

bool hasControl(const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F)
            return true;
        // The second range of control characters, U+0080 to U+009F, is written in UTF-8 as C2
        // followed by 80 to 9F. The test therefore needs UTF-8 text, which Parse has made of the
        // bytes by then.
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(s[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

std::string cut(const std::string& s) {
    return s.size() <= 40 ? s : s.substr(0, 40) + "…";
}

Status fileFault(const std::string& name, const Fault& f) {
    return Status::failure("Die Datei " + file_io::quotedName(name) + " ist fehlerhaft (Zeile " +
                           std::to_string(f.line) + "): " + f.what);
}

} // namespace

Status Parse(std::string_view bytes, const std::string& name, File& out) {
    // The mark has to go before the header is read: columnKey keeps bytes from 0x80 up, so the
    // first heading would otherwise carry the mark and match no known name.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    // From here on the text is UTF-8 whatever the file held, so names, length checks and messages
    // deal with one encoding.
    const std::string text = validUtf8(bytes) ? std::string(bytes) : text1252::decode(bytes);

    char delimiter = ',';
    std::size_t fieldLimit = 0;
    Fault fault;
    File file;
    std::map<Col, std::size_t> at;
    bool score = false;
    std::set<std::string> seasons;
    bool seenHeader = false;

    // The header row: which column holds what.
    auto header = [&](const Record& head) {
        for (std::size_t i = 0; i < head.fields.size(); ++i) {
            const Col c = columnOf(columnKey(head.fields[i]));
            if (c != Col::None)
                at.emplace(c, i); // the first of a name counts
        }
        auto missing = [&](const char* what, const char* examples) {
            fault = {head.line, std::string("Die Kopfzeile nennt keine Spalte für ") + what + " (" +
                                    examples + ")."};
            return false;
        };
        if (!at.count(Col::Home))
            return missing("den Heimverein", "etwa „home“ oder „Heim“");
        if (!at.count(Col::Away))
            return missing("den Gastverein", "etwa „away“ oder „Gast“");
        // Separate goal columns win over a score column when both kinds are there. With only one
        // of the two goal columns the score column is needed, and that single goal column is not
        // read.
        score = !(at.count(Col::HomeGoals) && at.count(Col::AwayGoals));
        if (score && !at.count(Col::Score))
            return missing("die Tore", "etwa „home_goals“ und „away_goals“ oder „Tore Heim“ und "
                                       "„Tore Gast“");
        file.hasMatchday = at.count(Col::Matchday) > 0;
        file.hasDate = at.count(Col::Date) > 0;
        file.hasSeason = at.count(Col::Season) > 0;
        // Takes effect in splitRecords at once: a longer line is stopped there, a shorter one by
        // the row callback below.
        fieldLimit = head.fields.size();
        return true;
    };

    // One result row.
    auto row = [&](const Record& rec) {
        auto bad = [&](const std::string& what) {
            fault = {rec.line, what};
            return false;
        };
        // Must come before the first use of `field`, which indexes the record without a check of
        // its own.
        if (rec.fields.size() != fieldLimit)
            return bad("Die Zeile hat " + std::to_string(rec.fields.size()) +
                       " Felder, die Kopfzeile nennt " + std::to_string(fieldLimit) + ".");
        // `at.at` throws for a column the header lacks, so optional columns are asked for only
        // behind their `has...` flag and the goals only according to `score`.
        auto field = [&](Col c) -> const std::string& { return rec.fields[at.at(c)]; };
        Row r;
        r.line = rec.line;
        r.home = field(Col::Home);
        r.away = field(Col::Away);
        for (const std::string* club : {&r.home, &r.away}) {
            if (club->empty())
                return bad("Ein Vereinsname fehlt.");
            if (hasControl(*club))
                return bad("Ein Vereinsname enthält Steuerzeichen.");
        }
        std::string hg, ag;
        if (score) {
            const std::string& s = field(Col::Score);
            // Splits at the first '-' or ':', so "2 - 1" gives "2" and "1". A lone "-" leaves both
            // sides empty and is treated like an empty score. "2:1 (1:0)" leaves "1 (1:0)" on the
            // right, which `number` refuses.
            const std::size_t sep = s.find_first_of("-:");
            if (!s.empty()) {
                if (sep == std::string::npos)
                    return bad("„" + cut(s) + "“ ist kein Ergebnis wie 2:1 oder 2-1.");
                hg = trimmed(std::string_view(s).substr(0, sep));
                ag = trimmed(std::string_view(s).substr(sep + 1));
            }
        } else {
            hg = field(Col::HomeGoals);
            ag = field(Col::AwayGoals);
        }
        // Both sides must be empty; a row with just one goal count goes on and is refused below.
        // Since this returns early, the matchday and date of an unplayed game are not checked and
        // its season is not listed.
        if (hg.empty() && ag.empty())
            return true; // not played yet (a fixture list): nothing to book
        for (const auto& [text, goals] : {std::pair{&hg, &r.homeGoals}, {&ag, &r.awayGoals}})
            if (!number(*text, MaxGoals, *goals))
                return bad("„" + cut(*text) + "“ ist keine Torzahl von 0 bis " +
                           std::to_string(MaxGoals) + ".");
        if (file.hasMatchday) {
            const std::string& md = field(Col::Matchday);
            // 0 is refused because a Row uses it to say that there is no matchday column.
            if (!number(md, 32767, r.matchday) || r.matchday < 1)
                return bad("„" + cut(md) + "“ ist kein Spieltag von 1 bis 32767.");
        }
        if (file.hasDate && !parseDate(field(Col::Date), r.date))
            return bad("„" + cut(field(Col::Date)) +
                       "“ ist kein Datum (etwa 1977-08-06 oder 6.8.1977).");
        if (file.hasSeason) {
            r.season = field(Col::Season);
            // The set tells whether a season is new, the vector keeps the order of appearance. An
            // empty season field counts as a season of its own, "".
            if (seasons.insert(r.season).second)
                file.seasons.push_back(r.season);
        }
        // Only played games are counted, as unplayed ones have returned above.
        if (file.rows.size() >= MaxRows)
            return bad("Die Datei enthält mehr als " + std::to_string(MaxRows) +
                       " Ergebnisse; so viele werden nicht gelesen.");
        file.rows.push_back(std::move(r));
        return true;
    };

    // `delimiter` and `fieldLimit` are shared by reference: the splitter sets the first from the
    // header line, the header callback sets the second, and both hold for the lines that follow.
    const bool read = splitRecords(
        text, delimiter, fieldLimit,
        [&](const Record& rec) {
            if (!seenHeader) {
                seenHeader = true;
                return header(rec);
            }
            return row(rec);
        },
        fault);
    if (!read)
        return fileFault(name, fault);
    // Reached when the input is empty or holds only blank and comment lines: the splitter then
    // succeeds without having called back once.
    if (!seenHeader)
        return fileFault(name, {1, "Die Datei enthält keine Kopfzeile mit den Spaltennamen."});
    out = std::move(file);
    return Status::success();
}

Status Read(const std::string& path, File& out) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // An error while measuring is passed over here, since readAll below gets the same path and its
    // status is returned.
    if (!ec && size > MaxFileBytes)
        return Status::failure(
            "Die Datei " + file_io::quotedName(path) + " ist mit " +
            std::to_string(size / (1024 * 1024)) + " MB zu groß für eine Spielzeit; höchstens " +
            std::to_string(MaxFileBytes / (1024 * 1024)) + " MB werden gelesen.");
    std::string bytes;
    if (Status s = file_io::readAll(path, bytes, MaxFileBytes); !s)
        return s;
    if (bytes.size() > MaxFileBytes) // grown since it was measured
        return Status::failure("Die Datei " + file_io::quotedName(path) +
                               " ist zu groß für eine Spielzeit.");
    return Parse(bytes, path, out);
}

std::string DateText(std::int32_t date) {
    if (date == 0)
        return {};
    // 19940820 is taken apart from the right: % 100 gives 20, / 100 % 100 gives 8, / 10000 gives
    // 1994. Day and month get no leading zero.
    return std::to_string(date % 100) + "." + std::to_string(date / 100 % 100) + "." +
           std::to_string(date / 10000);
}

std::string LooseName(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            out += static_cast<char>(c);
        } else if (c == 0xC3 && i + 1 < name.size()) {
            // Upper-case letters of Latin-1 (À..Þ but ×) to lower case.
            auto d = static_cast<unsigned char>(name[i + 1]);
            // In UTF-8 these letters are C3 and a second byte, and the lower-case form lies 0x20
            // higher: Ö is C3 96, ö is C3 B6. So "1. FC Köln" and "1.FC KÖLN" both give "1fcköln".
            // ß (C3 9F) lies outside the range and stays.
            if (d >= 0x80 && d <= 0x9E && d != 0x97)
                d = static_cast<unsigned char>(d + 0x20);
            out += static_cast<char>(c);
            out += static_cast<char>(d);
            // The second byte is used up already; without this step the next pass would append it
            // once more.
            ++i;
        } else if (c >= 0x80) {
            out += static_cast<char>(c);
        }
        // blanks and ASCII punctuation are dropped
    }
    return out;
}

// The slot lists run parallel to `rows`, one entry per row even for unknown names. NumberMatchdays
// and PlanBooking use them by row index, so rows must not be removed or reordered in between.
NameMatch MatchNames(const std::vector<Row>& rows, const std::vector<std::string>& clubs) {
    std::vector<std::string> loose;
    loose.reserve(clubs.size());
    for (const std::string& c : clubs)
        loose.push_back(LooseName(c));
    // Remembers the answer for each name, -1 included. That saves repeated searches and also keeps
    // an unknown name from being listed once per row.
    std::map<std::string, int> known;
    NameMatch m;
    auto slotOf = [&](const std::string& name) {
        if (const auto it = known.find(name); it != known.end())
            return it->second;
        int slot = -1;
        for (std::size_t i = 0; i < clubs.size() && slot < 0; ++i)
            if (clubs[i] == name)
                slot = static_cast<int>(i);
        if (slot < 0) {
            const std::string l = LooseName(name);
            int found = 0;
            // Runs through all clubs, not just to the first hit, because two hits make the name
            // ambiguous and `found` then resets the slot to -1. A name of punctuation alone has an
            // empty loose form, which must not match a club with an equally empty one.
            for (std::size_t i = 0; i < clubs.size(); ++i)
                if (!l.empty() && loose[i] == l) {
                    slot = static_cast<int>(i);
                    ++found;
                }
            if (found != 1)
                slot = -1;
        }
        known.emplace(name, slot);
        if (slot < 0)
            m.unknown.push_back(name);
        return slot;
    };
    for (const Row& r : rows) {
        m.homeSlot.push_back(slotOf(r.home));
        m.awaySlot.push_back(slotOf(r.away));
    }
    return m;
}

void NumberMatchdays(std::vector<Row>& rows, const NameMatch& match, int firstMatchday) {
    // At least 1, so that the 0 in `playedOn`, meaning not played yet, can never equal the current
    // matchday.
    int matchday = std::max(1, firstMatchday);
    std::vector<int> playedOn; // slot -> the matchday it last played on
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int h = match.homeSlot[i], a = match.awaySlot[i];
        const int top = std::max(h, a);
        // Compared as int: with both clubs unknown `top` is -1, which as an unsigned number would
        // look like a huge index.
        if (top >= static_cast<int>(playedOn.size()))
            playedOn.resize(static_cast<std::size_t>(top) + 1, 0);
        // From matchday 5 on, the pairings 0-1, 2-3 and 0-2 get 5, 5 and 6, because club 0 has
        // already played on 5. Only the current matchday is compared, so the rows must come in
        // playing order. Unknown clubs do not start a new matchday.
        if ((h >= 0 && playedOn[static_cast<std::size_t>(h)] == matchday) ||
            (a >= 0 && playedOn[static_cast<std::size_t>(a)] == matchday))
            ++matchday;
        if (h >= 0)
            playedOn[static_cast<std::size_t>(h)] = matchday;
        if (a >= 0)
            playedOn[static_cast<std::size_t>(a)] = matchday;
        rows[i].matchday = matchday;
    }
}

Status PlanBooking(const std::vector<Row>& rows, const NameMatch& match,
                   const std::vector<Kept>& kept, const std::string& name, Plan& out) {
    // (matchday, home, away) -> goals, and the line of the file (0: kept).
    struct Seen {
        int homeGoals;
        int awayGoals;
        int line;
    };
    std::map<std::tuple<int, int, int>, Seen> seen;
    for (const Kept& k : kept)
        seen.emplace(std::tuple{k.matchday, k.home, k.away}, Seen{k.homeGoals, k.awayGoals, 0});
    Plan plan;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const int h = match.homeSlot[i], a = match.awaySlot[i];
        if (h < 0 || a < 0)
            continue; // MatchNames lists these; the caller refuses the file
        auto bad = [&](const std::string& what) {
            return Status::failure("Die Datei " + file_io::quotedName(name) +
                                   " wird nicht übernommen (Zeile " + std::to_string(r.line) +
                                   "): " + what);
        };
        if (h == a)
            return bad("Mannschaft kann nicht gegen sich selbst spielen!");
        // Home and away keep their order in the key, so the same two clubs with sides swapped are
        // a different game.
        const auto key = std::tuple{r.matchday, h, a};
        const auto it = seen.find(key);
        if (it == seen.end()) {
            // Recorded as well as planned, so that a later row for the same game is checked
            // against this one.
            seen.emplace(key, Seen{r.homeGoals, r.awayGoals, r.line});
            plan.book.push_back(i);
            continue;
        }
        // The same game with the same goals is a harmless repeat, which lets a file be imported
        // again after rows were added to it. Other goals fall through to the refusal below, since
        // nothing here tells which result is right.
        if (it->second.homeGoals == r.homeGoals && it->second.awayGoals == r.awayGoals) {
            ++plan.skipped;
            continue;
        }
        const std::string game =
            r.home + " – " + r.away + " am " + std::to_string(r.matchday) + ". Spieltag";
        const std::string other =
            std::to_string(it->second.homeGoals) + ":" + std::to_string(it->second.awayGoals);
        return bad("Das Spiel " + game + " steht mit " + std::to_string(r.homeGoals) + ":" +
                   std::to_string(r.awayGoals) +
                   (it->second.line == 0
                        ? " in der Datei, ist aber schon mit " + other + " gebucht."
                        : " in der Datei, in Zeile " + std::to_string(it->second.line) +
                              " aber mit " + other + "."));
    }
    // Handed over only after the last row has passed, so a refusal at any row leaves `out` as it
    // was.
    out = std::move(plan);
    return Status::success();
}

} // namespace results_csv
