/*
 * Keeps an archive of league seasons: lists its folder, reads entries back, gathers clubs and
 * matches across seasons, and turns the running league into a new entry or its next season.
 * Queries go through archivedLeague and archivedResults, which read a file again only when its
 * stamp changed, so a listing also warms the files that later queries use. The count of changes in
 * keptLeagues ties the kept listing and the kept club list to the values they were built from.
 * This state is global and has no lock, so calls that use it must not overlap. Archiving has two
 * steps: BuildArchivedSeason makes the bytes in memory, then WriteArchivedSeason puts them on
 * disk.
 */
#include "core/archive.h"

#include "core/column_writer.h"
#include "core/file_io.h"
#include "core/name_list.h"
#include "core/ranking.h"
#include "core/read_limits.h"
#include "core/schedule.h"
#include "core/table_output.h"
#include "core/text1252.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <time.h>

namespace {

// The archive as read: a file is read again only when its stamp changed. The
// inode catches a file replaced through the safe replace within one tick of
// the clock with the same size, the device a relative name in another folder.
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    // The change time moves even when a program sets the modification time back, so a file
    // restored with its old date still differs.
    timespec modified{}, changed{};
    bool operator==(const Stamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

// On failure `out` is left as it was, so callers must look at the result before they use the
// stamp.
bool stampOf(const std::string& file, Stamp& out) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return false;
    out = Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    return true;
}

template <class T> struct Kept {
    Stamp stamp;
    T value;
};

// What is kept of an archived league file: its heading and its clubs, without
// the empty slots of the table (room for 56, where most seasons have 18), so
// that a large archive kept in memory costs a third as much.
struct KeptLeague {
    KeptLeague() = default;
    // The clamp keeps the end iterator inside the table: a count of 18 moves slots 0 to 17, a
    // negative count moves none.
    explicit KeptLeague(LeagueData&& d)
        : count(d.count), title(std::move(d.title)),
          clubs(
              std::make_move_iterator(d.clubs.begin()),
              std::make_move_iterator(d.clubs.begin() + std::clamp<int>(d.count, 0, TableSlots))) {}
    std::int16_t count = 0;
    std::string title;
    std::vector<ClubRecord> clubs;
};

// The files kept, and a count of the changes to them: what is built from the
// kept values (the listing, the archive's clubs) is taken again only while
// the count is the same.
template <class T> struct KeptFiles {
    // Map nodes stay where they are while others come and go, so pointers to a value hold until
    // that very entry is erased or replaced. readKept and Listing rely on this.
    std::map<std::string, Kept<T>> files;
    std::uint64_t changes = 0;
};

KeptFiles<KeptLeague> keptLeagues;
KeptFiles<ResultsFile> keptResults;

// The file's content from the last read when its stamp is the same; else read
// into a `Read` (and kept as a `T` on success). A failure keeps nothing.
template <class T, class Read, class ReadFile>
Status readKept(KeptFiles<T>& kept, const std::string& file, ReadFile read, const T*& out) {
    Stamp stamp;
    // Taken before the read: if the file changes while it is being read, the older stamp is kept
    // and the next look reads the file again.
    const bool stamped = stampOf(file, stamp);
    if (auto it = kept.files.find(file); it != kept.files.end()) {
        if (stamped && it->second.stamp == stamp) {
            out = &it->second.value;
            return Status::success();
        }
        // Dropped before the read, so that a failed read leaves no outdated value behind. The
        // count goes up here as well, because a listing may still point to the erased entry; a
        // successful read raises it once more, which does no harm as counts are only compared for
        // equality.
        kept.files.erase(it);
        ++kept.changes;
    }
    Read value;
    if (Status s = read(file, value); !s)
        return s;
    // Without a stamp (the file went between the two looks) the kept value
    // is never taken again: the next look reads the file.
    out =
        &kept.files.insert_or_assign(file, Kept<T>{stamped ? stamp : Stamp{}, T(std::move(value))})
             .first->second.value;
    ++kept.changes;
    return Status::success();
}

// Reads a full LeagueData and keeps it shortened to a KeptLeague. The pointer handed out belongs
// to keptLeagues and ends when the file is read again after a change or dropped by keepOnly.
Status archivedLeague(const std::string& file, const KeptLeague*& out) {
    return readKept<KeptLeague, LeagueData>(keptLeagues, file, ReadLeagueFile, out);
}

Status archivedResults(const std::string& file, const ResultsFile*& out) {
    return readKept<ResultsFile, ResultsFile>(keptResults, file, ReadResultsFile, out);
}

// The league files of `files` not kept yet, read by a few threads at once:
// the first opening of a large archive reads hundreds. A file that fails here
// (or is UTF-8, whose conversion asks the user) is left to the reader on the
// caller's thread, which reports it; so are files kept but changed since.
void readLeaguesAhead(const std::vector<std::string>& files, bool evenFew = false) {
    // The pointer looks into `files`, which outlives the work because the threads are joined
    // before the function returns.
    struct Job {
        const std::string* file;
        Stamp stamp;
        LeagueData league;
        bool read = false;
    };
    std::vector<Job> jobs;
    for (const std::string& f : files)
        if (!keptLeagues.files.count(f))
            jobs.push_back(Job{&f, {}, {}, false});
    // A thread costs about as much as reading a few dozen small files.
    constexpr std::size_t FilesPerThread = 48;
    // One thread for each 48 files, at most 4 and at most one per processor: 100 files give 100 /
    // 48 = 2 threads, 40 files give 0, raised to 1. The inner max is needed because
    // hardware_concurrency may answer 0.
    const std::size_t threads = std::max<std::size_t>(
        1, std::min<std::size_t>({jobs.size() / FilesPerThread, 4,
                                  std::max(1u, std::thread::hardware_concurrency())}));
    // With one thread there is nothing to gain over the caller's own loop, so the files are left
    // to it. `evenFew` reads them here all the same, for a caller that won't go on to read what is
    // missing.
    if (jobs.empty() || (threads < 2 && !evenFew))
        return;
    // Hands each index to exactly one thread, so no two threads touch the same job and the jobs
    // need no lock.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        std::string bytes;
        // Fetches an index and moves the counter on in one step; a thread stops at the first index
        // past the end.
        for (std::size_t i; (i = next++) < jobs.size();) {
            Job& j = jobs[i];
            // The stamp before the read: a change meanwhile is read again next time.
            j.read = stampOf(*j.file, j.stamp) &&
                     file_io::readAll(*j.file, bytes, read_limits::LeagueFileBytes) &&
                     !text1252::looksLikeUtf8(bytes) && ParseLeagueFile(bytes, *j.file, j.league);
        }
    };
    // The calling thread does a share itself, so only threads - 1 helpers start, and none when the
    // count is 1.
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    // Until the last join a helper may still be writing to its job; the results may be looked at
    // only after it.
    for (std::thread& t : helpers)
        t.join();
    // Only the calling thread stores into keptLeagues, which is why the helpers can do without a
    // lock on it. Jobs that failed are simply not stored, so archivedLeague meets those files as
    // unread.
    for (Job& j : jobs)
        if (j.read) {
            keptLeagues.files.insert_or_assign(
                *j.file, Kept<KeptLeague>{j.stamp, KeptLeague(std::move(j.league))});
            ++keptLeagues.changes;
        }
}

// Only the files of the entries listed stay kept.
template <class T> void keepOnly(KeptFiles<T>& kept, const std::set<std::string>& files) {
    for (auto it = kept.files.begin(); it != kept.files.end();)
        if (files.count(it->first)) {
            ++it;
        } else {
            // erase gives the next entry, as the old iterator is no longer valid. The count goes
            // up so that a listing pointing to the erased entry is not taken again.
            it = kept.files.erase(it);
            ++kept.changes;
        }
}

} // namespace

// Turns a label into the stem of a file name: "1995/96 1. Bundesliga" becomes
// "1995-96-1-bundesliga". Different labels can give the same slug ("A/B" and "a b" both give
// "a-b") and then stand for the same files. A label without letters or digits gives an empty slug,
// which CheckArchiveLabel refuses.
std::string ArchiveSlug(const std::string& label) {
    std::string out;
    bool dash = false;
    auto put = [&](const char* s) {
        // The dash is written only when another character follows, so a run of separators gives
        // one dash and none stands at either end.
        if (dash && !out.empty())
            out += '-';
        dash = false;
        out += s;
    };
    for (std::size_t i = 0; i < label.size(); ++i) {
        const auto c = static_cast<unsigned char>(label[i]);
        // The umlauts and ß take two bytes in UTF-8, the first of them C3. When the pair is known,
        // both bytes are used up here; otherwise each falls through to the tests below and counts
        // as a separator.
        if (c == 0xC3 && i + 1 < label.size()) {
            const auto d = static_cast<unsigned char>(label[i + 1]);
            const char* t = d == 0xA4 || d == 0x84   ? "ae"
                            : d == 0xB6 || d == 0x96 ? "oe"
                            : d == 0xBC || d == 0x9C ? "ue"
                            : d == 0x9F              ? "ss"
                                                     : nullptr;
            if (t) {
                put(t);
                ++i;
                continue;
            }
        }
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            const char s[2] = {static_cast<char>(c), 0};
            put(s);
        } else if (c >= 'A' && c <= 'Z') {
            const char s[2] = {static_cast<char>(c - 'A' + 'a'), 0};
            put(s);
        } else {
            dash = true;
        }
    }
    return out;
}

namespace {

// The league files of the archive folder (not the alias list), unsorted.
Status archiveFiles(const std::string& folder, std::vector<std::string>& files) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        // The ending is compared byte by byte, so only lower-case ".dat" counts, and a file called
        // just ".dat" is passed over.
        const std::string name = e.path().filename().string();
        // The alias list lies in every archive folder under the same name.
        if (name.size() > 4 && name.substr(name.size() - 4) == ".dat" &&
            name != std::filesystem::path(ArchiveAliasFile).filename().string())
            files.push_back(folder + "/" + name);
    }
    // When the folder cannot be opened, the loop above runs zero times; without this test that
    // would look like an empty archive.
    if (ec)
        return Status::failure("Der Ordner " + file_io::quotedName(folder) +
                               " kann nicht gelesen werden: " + ec.message());
    return Status::success();
}

} // namespace

namespace {

// The last complete listing, taken again while the folder and each of its
// league files have the stamps they had. Adding, removing or renaming a file
// changes the folder's stamp; a file written where it lies changes its own.
// A change within the clock tick of the listing could leave the folder's
// times as they were, so a listing is kept only when the folder's times lie
// at least a tick of the coarsest usual clock (FAT's two seconds) before it.
struct Listing {
    std::string folder;
    Stamp stamp;
    std::uint64_t changes = 0; // keptLeagues.changes after the listing
    // Pointers into keptLeagues, good only while `changes` equals its count: compare the count
    // before following them.
    std::vector<const Kept<KeptLeague>*> files;
    // In step with `files`, index by index, and in the order the folder gave; `entries` is sorted
    // and does not line up with them.
    std::vector<std::string> names;
    std::vector<ArchiveEntry> entries;
};
std::optional<Listing> lastListing;
// Goes up each time the folder is really scanned, not when the kept listing is taken.
std::size_t folderReads = 0;

constexpr time_t ClockTickSeconds = 2;

// Looks at each file's stamp without reading the file. The pointers are followed unchecked, so the
// caller must have compared the count of changes first.
bool sameFiles(const Listing& l) {
    Stamp stamp;
    for (std::size_t i = 0; i < l.files.size(); ++i)
        if (!stampOf(l.names[i], stamp) || !(stamp == l.files[i]->stamp))
            return false;
    return true;
}

// Compares whole seconds and strictly: a time of 100 counts as settled from 103 on, not yet at
// 102, so the fractions left out cannot shorten the wait.
bool settledBefore(const timespec& t, const timespec& now) {
    return t.tv_sec + ClockTickSeconds < now.tv_sec;
}

// The form of std::equal with four iterators also compares the lengths. Order matters: the same
// entries sorted another way do not match.
bool sameEntries(const std::vector<ArchiveEntry>& a, const std::vector<ArchiveEntry>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const ArchiveEntry& x, const ArchiveEntry& y) {
                          return x.label == y.label && x.leagueFile == y.leagueFile;
                      });
}

// The clubs of the last listing's entries, under the aliases they were
// gathered with.
struct GatheredClubs {
    std::uint64_t changes = 0;
    std::vector<ArchiveEntry> entries;
    Aliases aliases;
    std::vector<std::string> clubs;
};
std::optional<GatheredClubs> lastClubs;

// Without `leftOut` the first unreadable file ends the listing with its error; with it such files
// are collected there and the others listed. `ahead` reads even a few files in advance and gives
// up silently, with success and no kept listing, when one of them is still missing.
Status listFolder(const std::string& folder, std::vector<ArchiveEntry>& out,
                  std::vector<Status>* leftOut, bool ahead);

} // namespace

std::size_t ArchiveFolderReads() {
    return folderReads;
}

// listFolder also reports success for a missing folder and when it gave up early, so only a kept
// listing shows that one was completed. Without it the clubs are not gathered.
void PreloadArchive(const std::string& folder) {
    std::vector<ArchiveEntry> entries;
    // Listed as the dialogue lists it, and its clubs gathered, so that its
    // first opening finds both kept; a file that fails is left for that
    // opening to report.
    if (!listFolder(folder, entries, nullptr, true) || !lastListing)
        return;
    Aliases aliases;
    std::vector<std::string> clubs;
    // The club list itself is dropped here; what counts is that ArchiveClubs leaves it in
    // lastClubs. It is found again only under equal aliases, hence the alias list is read from the
    // same folder.
    if (ReadAliases(folder + "/" + std::filesystem::path(ArchiveAliasFile).filename().string(),
                    aliases))
        static_cast<void>(ArchiveClubs(entries, aliases, clubs));
}

Status ListArchive(const std::string& folder, std::vector<ArchiveEntry>& out,
                   std::vector<Status>* leftOut) {
    return listFolder(folder, out, leftOut, false);
}

namespace {

Status listFolder(const std::string& folder, std::vector<ArchiveEntry>& out,
                  std::vector<Status>* leftOut, bool ahead) {
    out.clear();
    if (leftOut)
        leftOut->clear();
    // Taken before the folder is looked at, so that the time the listing itself needs cannot make
    // a fresh change look settled.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct stat st {};
    // An archive that does not exist yet is an empty one, not an error.
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        lastListing.reset();
        return Status::success();
    }
    const Stamp stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    // The order of the tests matters: sameFiles follows pointers into keptLeagues, which may be
    // gone once the count of changes has moved.
    if (lastListing && lastListing->folder == folder && lastListing->stamp == stamp &&
        lastListing->changes == keptLeagues.changes && sameFiles(*lastListing)) {
        // `leftOut` rightly stays empty here, since a listing is kept only when no file was left
        // out.
        out = lastListing->entries;
        return Status::success();
    }
    // Reset before anything can fail, so that each early return below leaves no kept listing;
    // PreloadArchive goes by that.
    lastListing.reset();
    std::vector<std::string> files;
    ++folderReads;
    if (Status s = archiveFiles(folder, files); !s)
        return s;
    // Fills keptLeagues in advance; the loop below then mostly finds its files there and reads
    // only the rest.
    readLeaguesAhead(files, ahead);
    if (ahead) {
        // Nothing is read on this thread ahead of time: a file the helpers
        // could not read (or kept and changed since) may ask (UTF-8) or fail,
        // which the listing reports.
        Stamp current;
        // Leaving here with `out` empty and no kept listing is the sign for PreloadArchive that
        // the work was not finished.
        for (const std::string& f : files)
            if (const auto it = keptLeagues.files.find(f); it == keptLeagues.files.end() ||
                                                           !stampOf(f, current) ||
                                                           !(current == it->second.stamp))
                return Status::success();
    }
    for (auto it = files.begin(); it != files.end();) {
        const KeptLeague* league = nullptr;
        if (Status s = archivedLeague(*it, league); !s) {
            if (!leftOut)
                return s;
            leftOut->push_back(std::move(s));
            // Taken out of `files` as well, because that list decides below which league and
            // results files stay kept.
            it = files.erase(it);
            continue;
        }
        out.push_back(ArchiveEntry{league->title, *it});
        ++it;
    }
    // From here on only this folder's files stay kept: listing another archive drops those of the
    // one before.
    const std::set<std::string> listed(files.begin(), files.end());
    keepOnly(keptLeagues, listed);
    // Results are kept under their own file names, so the names to retain are worked out from the
    // league files.
    std::set<std::string> results;
    for (const std::string& file : files)
        results.insert(ResultsFileName(file));
    keepOnly(keptResults, results);
    // The folder gives its files in no fixed order. Entries with the same label are sorted by file
    // name, so that the list comes out the same each time.
    std::sort(out.begin(), out.end(), [](const ArchiveEntry& a, const ArchiveEntry& b) {
        return a.label != b.label ? a.label < b.label : a.leagueFile < b.leagueFile;
    });
    if ((!leftOut || leftOut->empty()) && settledBefore(stamp.modified, now) &&
        settledBefore(stamp.changed, now)) {
        // The count is taken only now, after the reads and keepOnly, which raise it; an earlier
        // count might never match again.
        Listing l{folder, stamp, keptLeagues.changes, {}, files, out};
        l.files.reserve(files.size());
        // The lookup cannot miss: each file still in `files` was kept by the loop above, and
        // keepOnly spared it.
        for (const std::string& f : files)
            l.files.push_back(&keptLeagues.files.find(f)->second);
        lastListing = std::move(l);
    }
    return Status::success();
}

} // namespace

// Reads through CheckResults rather than from the kept files, and accepts no state but Agrees, so
// a cut save is refused here too. `league` and `results` are changed only on success.
Status ReadArchiveEntry(const ArchiveEntry& entry, LeagueData& league, ResultsFile& results) {
    ResultsCheck check;
    if (Status s = CheckResults(entry.leagueFile, check); !s)
        return s;
    if (check.state != ResultsState::Agrees)
        return Status::failure("Im Archiv passen Tabelle und Spielergebnisse von „" + entry.label +
                               "“ (" + file_io::quotedName(entry.leagueFile) + ") nicht zusammen." +
                               (check.difference.empty() ? "" : " " + check.difference));
    league = std::move(check.league);
    league.tieBreak = TieBreakOfSeason(entry.label);
    results = std::move(check.results);
    return Status::success();
}

// A missing file means there are no aliases and is a success. Names are taken in pairs, alias
// first, then club: four names give two aliases.
Status ReadAliases(const std::string& file, Aliases& out) {
    out.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return Status::success();
    std::string bytes;
    if (Status s = file_io::readAll(file, bytes, read_limits::NameListBytes); !s)
        return s;
    std::int16_t count = 0;
    std::vector<std::string> names;
    int line = 0;
    if (Status s = ParseNameList(bytes, file, count, names, &line); !s)
        return s;
    if (names.size() % 2 != 0)
        return Status::failure("Die Datei " + file_io::quotedName(file) +
                               " ist fehlerhaft (Zeile " + std::to_string(line) +
                               "): Die Namen stehen paarweise, ihre Zahl muss gerade sein.");
    for (std::size_t i = 0; i + 1 < names.size(); i += 2)
        out.emplace_back(names[i], names[i + 1]);
    return Status::success();
}

// Returns a reference into `aliases` or to `name` itself, so both must outlive the result. The
// first match wins and is not looked up again: with A to B and B to C, A gives B.
const std::string& ClubOf(const Aliases& aliases, const std::string& name) {
    for (const auto& [alias, club] : aliases)
        if (alias == name)
            return club;
    return name;
}

Status ArchiveClubs(const std::vector<ArchiveEntry>& entries, const Aliases& aliases,
                    std::vector<std::string>& out, bool justListed) {
    // Just listed, the entries' files were checked a moment ago.
    if (justListed && lastClubs && lastClubs->changes == keptLeagues.changes &&
        lastClubs->aliases == aliases && sameEntries(lastClubs->entries, entries)) {
        out = lastClubs->clubs;
        return Status::success();
    }
    // From here the files are checked again one by one, and a failure on the way leaves no club
    // list kept.
    lastClubs.reset();
    std::set<std::string> clubs;
    for (const ArchiveEntry& e : entries) {
        const KeptLeague* league = nullptr;
        if (Status s = archivedLeague(e.leagueFile, league); !s)
            return s;
        for (int i = 0; i < league->count; ++i)
            clubs.insert(ClubOf(aliases, league->clubs[static_cast<std::size_t>(i)].Name));
    }
    // The set has dropped the duplicates and sorted the names by their bytes.
    out.assign(clubs.begin(), clubs.end());
    // The count is taken after the loop, since archivedLeague may have raised it while reading.
    lastClubs = GatheredClubs{keptLeagues.changes, entries, aliases, out};
    return Status::success();
}

// `club` must be the name that ClubOf gives, not an alias, as only the resolved names are
// compared. A season the club did not play in adds nothing.
Status ClubAcrossSeasons(const std::vector<ArchiveEntry>& entries, const Aliases& aliases,
                         const std::string& club, std::vector<ClubSeason>& out) {
    out.clear();
    for (const ArchiveEntry& e : entries) {
        const KeptLeague* read = nullptr;
        if (Status s = archivedLeague(e.leagueFile, read); !s)
            return s;
        const KeptLeague& league = *read;
        // The whole league has to be ranked, under the rule of its own season, to find the place
        // of one club. The order holds slot numbers, so its index plus 1 is the place: index 0 is
        // first.
        const std::vector<int> order = RankedOrder(league.clubs, TieBreakOfSeason(e.label));
        for (std::size_t r = 0; r < order.size(); ++r) {
            const ClubRecord& c = league.clubs[static_cast<std::size_t>(order[r])];
            if (ClubOf(aliases, c.Name) == club)
                out.push_back(ClubSeason{e.label, c.Name, static_cast<int>(r) + 1, c});
        }
    }
    return Status::success();
}

// As in ClubAcrossSeasons, both clubs must be given under their resolved names. The matches keep
// the names of their own season and the order of the entries.
Status HeadToHead(const std::vector<ArchiveEntry>& entries, const Aliases& aliases,
                  const std::string& clubA, const std::string& clubB,
                  std::vector<ArchivedMatch>& out) {
    out.clear();
    for (const ArchiveEntry& e : entries) {
        const ResultsFile* read = nullptr;
        if (Status s = archivedResults(ResultsFileName(e.leagueFile), read); !s)
            return s;
        const ResultsFile& results = *read;
        for (std::size_t i = CurrentPartStart(results); i < results.records.size(); ++i) {
            const ResultsRecord& r = results.records[i];
            // The club indexes are used only once the record is known to be a match.
            if (r.kind != RecordKind::Match)
                continue;
            const std::string& home = results.names[static_cast<std::size_t>(r.home)];
            const std::string& away = results.names[static_cast<std::size_t>(r.away)];
            const std::string& h = ClubOf(aliases, home);
            const std::string& a = ClubOf(aliases, away);
            // Both pairings count, whichever of the two played at home.
            if ((h == clubA && a == clubB) || (h == clubB && a == clubA))
                out.push_back(ArchivedMatch{e.label, r.matchday, r.date, home, away, r.homeGoals,
                                            r.awayGoals});
        }
    }
    return Status::success();
}

void renderClubSeasons(ColumnMedium& medium, const std::string& club,
                       const std::vector<ClubSeason>& seasons, const std::string& date) {
    ColumnWriter out(medium);
    const std::string macrons = [] {
        std::string s;
        for (int i = 0; i < 60; ++i)
            s += "\u00AF";
        return s;
    }();
    out.endLine();
    out.text(club);
    out.tab(32);
    out.text("Stand:");
    out.tab(41);
    out.text(date);
    out.endLine();
    // The macron takes two bytes in UTF-8 and substr counts bytes, so 50 characters are 50 * 2
    // bytes; an odd length would cut one in half.
    out.text(macrons.substr(0, 50 * 2));
    out.endLine();
    out.endLine();
    out.text("Saison");
    out.tab(10);
    out.text("Platz");
    out.tab(17);
    out.text("Spiele");
    out.tab(25);
    out.text("g");
    out.tab(30);
    out.text("u");
    out.tab(35);
    out.text("v");
    out.tab(42);
    out.text("Tore");
    out.tab(53);
    out.text("Punkte");
    out.endLine();
    out.text(macrons);
    out.endLine();
    // A label without a blank is printed whole, because find then gives npos and substr takes
    // everything.
    for (const ClubSeason& s : seasons) {
        const ClubRecord& c = s.record;
        // The season of the label ("1977/78 1. Bundesliga" gives "1977/78").
        out.text(s.label.substr(0, s.label.find(' ')));
        out.alignedNumber(s.position, 11, 1);
        out.alignedNumber(gamesPlayed(c), 19, 1);
        out.alignedNumber(c.Won, 24, 1);
        out.alignedNumber(c.Drawn, 29, 1);
        out.alignedNumber(c.Lost, 34, 1);
        out.alignedNumber(c.GoalsFor, 40, 2);
        out.tab(43);
        out.text(":");
        out.alignedNumber(c.GoalsAgainst, 45, 2);
        out.alignedNumber(c.PlusPoints, 52, 1);
        out.tab(55);
        out.text(":");
        out.alignedNumber(c.MinusPoints, 57, 1);
        // Shown only for seasons the club played under another name, which ClubAcrossSeasons found
        // through an alias.
        if (s.name != club) {
            out.tab(62);
            out.text("als " + s.name);
        }
        out.endLine();
    }
}

std::string ClubSeasonsText(const std::string& club, const std::vector<ClubSeason>& seasons,
                            const std::string& date) {
    TextMedium medium;
    renderClubSeasons(medium, club, seasons, date);
    return medium.content();
}

// ---- Archiving ----

namespace {

// The three files of an entry share this stem and differ only in their ending, so labels with the
// same slug share their files. The label should have passed CheckArchiveLabel; an empty slug would
// leave a name made of the ending alone.
std::string archiveBase(const std::string& label) {
    return std::string(ArchiveFolder) + "/" + ArchiveSlug(label);
}

} // namespace

// Cuts blanks and tabs at both ends: in "  1995/96 " the first kept index is 2 and the last 8,
// which gives 8 - 2 + 1 = 7 characters. `trimmed` is filled even when the label is then refused.
Status CheckArchiveLabel(const std::string& label, std::string& trimmed) {
    const auto first = label.find_first_not_of(" \t");
    trimmed = first == std::string::npos
                  ? std::string()
                  : label.substr(first, label.find_last_not_of(" \t") - first + 1);
    if (trimmed.empty())
        return Status::failure("Bitte eine Bezeichnung für die Saison eingeben, zum Beispiel "
                               "„1995/96 1. Bundesliga“.");
    if (ArchiveSlug(trimmed).empty())
        return Status::failure("Die Bezeichnung „" + trimmed +
                               "“ enthält weder Buchstaben noch Ziffern; sie gibt keinen "
                               "Dateinamen im Archiv.");
    return Status::success();
}

std::string ArchiveLeagueFile(const std::string& label) {
    return archiveBase(label) + ".dat";
}
std::string ArchiveResultsFile(const std::string& label) {
    return archiveBase(label) + ".erg";
}
std::string ArchiveScheduleFile(const std::string& label) {
    return archiveBase(label) + ".spl";
}

// The league file alone decides, as in the listing; WriteArchivedSeason writes it last.
bool ArchiveEntryExists(const std::string& label) {
    return file_io::exists(ArchiveLeagueFile(label));
}

namespace {

// "1994/95 1. Bundesliga": a heading that already names its season.
bool namesSeason(const std::string& title) {
    // The bounds test makes a title that is too short answer false instead of reading past its
    // end.
    auto digit = [&](std::size_t i) {
        return i < title.size() && title[i] >= '0' && title[i] <= '9';
    };
    // "1994/95" must be the whole title or be followed by a blank. That the second year follows
    // the first is not checked: "1994/12" passes too.
    return digit(0) && digit(1) && digit(2) && digit(3) && title.size() > 4 && title[4] == '/' &&
           digit(5) && digit(6) && (title.size() == 7 || title[7] == ' ');
}

// "1994/95 1. Bundesliga" -> "1995/96 1. Bundesliga"; other headings stay.
std::string nextSeasonTitle(const std::string& title) {
    if (!namesSeason(title))
        return title;
    // namesSeason has made sure of four digits, so stoi cannot throw.
    const int start = std::stoi(title.substr(0, 4)) + 1;
    // Keeps the start year to four digits with a following year of four: "9997/98" still moves on
    // to "9998/99", which then stays.
    if (start > 9998)
        return title;
    char text[16];
    // The remainder carries over the turn of the century: "1998/99" gives start 1999 and (1999 +
    // 1) % 100 = 0, written "1999/00".
    std::snprintf(text, sizeof text, "%04d/%02d", start, (start + 1) % 100);
    return text + title.substr(7);
}

} // namespace

// The goal quotient decides up to "1968/69", the goal difference from "1969/70" on. A label that
// names no season gets the goal difference, and stoi is not reached for it.
TieBreak TieBreakOfSeason(const std::string& label) {
    return namesSeason(label) && std::stoi(label.substr(0, 4)) < 1969 ? TieBreak::GoalQuotient
                                                                      : TieBreak::GoalDifference;
}

std::string SeasonLabel(ResultDate date, const std::string& title) {
    // An archived season started again keeps its own season, not today's.
    if (namesSeason(title))
        return title;
    // The date is a number of the form yyyymmdd, and a season begins in July: 19960315 gives year
    // 1996 and month 3, so start 1995 and "1995/96"; 19960801 gives "1996/97".
    const int year = date / 10000;
    const int month = date / 100 % 100;
    const int start = month >= 7 ? year : year - 1;
    char text[16];
    std::snprintf(text, sizeof text, "%d/%02d", start, (start + 1) % 100);
    return title.empty() ? std::string(text) : std::string(text) + " " + title;
}

// Changes no file and fills `out` only at the very end, so that a failure at any step leaves both
// the archive and the caller's value as they were.
Status BuildArchivedSeason(const std::string& leagueFile, const std::string& label,
                           ArchivedSeason& out) {
    ArchivedSeason season;
    if (Status s = CheckArchiveLabel(label, season.label); !s)
        return s;
    ResultsCheck check;
    if (Status s = CheckResults(leagueFile, check); !s)
        return s;
    if (check.state == ResultsState::HandEdit)
        return Status::failure(
            "Die Liga " + file_io::quotedName(leagueFile) +
            " wird nicht archiviert: Tabelle und Spielergebnisse passen nicht zusammen." +
            (check.difference.empty() ? "" : " " + check.difference));
    // A cut save is archived as it was meant to end: the table of the results.
    const LeagueData& league = check.state == ResultsState::CutSave ? check.replayed : check.league;
    const std::string target = ArchiveLeagueFile(season.label);
    if (Status s =
            FormatLeagueFile(target, league.count, season.label, league.clubs, season.leagueBytes);
        !s)
        return s;
    ResultsFile results = std::move(check.results);
    // The archived league file carries the label as its heading, so its bytes can differ from the
    // original's. The mark is therefore computed from the new bytes, or the results would not
    // belong to the archived table.
    const std::uint64_t sum = LeagueChecksum(season.leagueBytes);
    results.save = SaveMark{sum, sum};
    if (Status s =
            FormatResultsFile(ArchiveResultsFile(season.label), results, season.resultsBytes);
        !s)
        return s;
    // Without a schedule the bytes stay empty, which WriteArchivedSeason takes to mean that there
    // is none.
    const std::string schedule = ScheduleFileName(leagueFile);
    if (file_io::exists(schedule)) {
        if (Status s = file_io::readAll(schedule, season.scheduleBytes, MaxScheduleFileBytes); !s)
            return s;
        // Parsed only to refuse a damaged schedule; what is archived are the bytes as read.
        Schedule checked;
        if (Status s = ParseScheduleFile(season.scheduleBytes, schedule, checked); !s)
            return s;
    }
    out = std::move(season);
    return Status::success();
}

// The league file goes last because the listing finds seasons by it: if a write before it fails, a
// new season does not show up as an entry.
Status WriteArchivedSeason(const ArchivedSeason& season) {
    std::error_code ec;
    // A folder that is already there sets no error, so only `ec` is looked at.
    std::filesystem::create_directories(ArchiveFolder, ec);
    if (ec)
        return Status::failure("Der Ordner " + file_io::quotedName(ArchiveFolder) +
                               " kann nicht angelegt werden: " + ec.message());
    if (Status s =
            file_io::replaceAtomically(ArchiveResultsFile(season.label), season.resultsBytes);
        !s)
        return s;
    const std::string schedule = ArchiveScheduleFile(season.label);
    // A season without a schedule removes the one that an earlier archiving under the same label
    // may have left.
    if (Status s = season.scheduleBytes.empty()
                       ? file_io::remove(schedule)
                       : file_io::replaceAtomically(schedule, season.scheduleBytes);
        !s)
        return s;
    return file_io::replaceAtomically(ArchiveLeagueFile(season.label), season.leagueBytes);
}

// ---- The next season ----

std::vector<std::string> ClubsInTableOrder(const LeagueData& league) {
    std::vector<std::string> names;
    for (int slot : RankedOrder(league.clubs, league.count))
        names.push_back(league.clubs[static_cast<std::size_t>(slot)].Name);
    return names;
}

// A sixth of the clubs, at least one, and never all: 18 clubs give 3, 4 give 0, raised to 1. Fewer
// than two are dealt with first, as clamp needs a lower bound no greater than the upper one.
int UsualRelegation(int clubCount) {
    if (clubCount < 2)
        return 0;
    return std::clamp(clubCount / 6, 1, clubCount - 1);
}

// The kept clubs take the first slots in the order given, the promoted ones follow. All checks
// come before `out` is touched.
Status BuildNextSeason(const std::string& title, const std::vector<std::string>& kept,
                       const std::vector<std::string>& promoted, LeagueData& out) {
    std::vector<std::string> names = kept;
    names.insert(names.end(), promoted.begin(), promoted.end());
    if (names.size() < 2)
        return Status::failure("Die neue Saison braucht mindestens 2 Vereine; es sind " +
                               std::to_string(names.size()) + ".");
    // This must be refused before the names are put into the slots below, as there are only
    // TableSlots of them.
    if (names.size() > static_cast<std::size_t>(TableSlots))
        return Status::failure("Eine Liga hat höchstens " + std::to_string(TableSlots) +
                               " Vereine; für die neue Saison sind es " +
                               std::to_string(names.size()) + ".");
    std::set<std::string> seen;
    for (const std::string& name : names) {
        // Catches the empty name as well as one of blanks only, since the search finds nothing in
        // either.
        if (name.find_first_not_of(' ') == std::string::npos)
            return Status::failure("Ein Verein der neuen Saison hat keinen Namen.");
        if (const std::size_t chars = text1252::length(name); chars > read_limits::NameChars)
            return Status::failure("Ein Vereinsname der neuen Saison ist " + std::to_string(chars) +
                                   " Zeichen lang, erlaubt sind höchstens " +
                                   std::to_string(read_limits::NameChars) + ".");
        if (name.find('"') != std::string::npos)
            return Status::failure("Der Name „" + name +
                                   "“ enthält ein Anführungszeichen, das die Ligadatei nicht "
                                   "speichern kann.");
        // insert reports whether the name was new, so a club both kept and promoted is caught
        // here; names are compared exactly.
        if (!seen.insert(name).second)
            return Status::failure("Der Verein „" + name +
                                   "“ steht zweimal in der neuen Saison; jeder Verein darf nur "
                                   "einmal mitspielen.");
    }
    // Starts from a fresh LeagueData and sets only count, heading and names, so nothing of the old
    // table is carried over.
    LeagueData next;
    next.count = static_cast<std::int16_t>(names.size());
    next.title = nextSeasonTitle(title);
    for (std::size_t i = 0; i < names.size(); ++i)
        next.clubs[i].Name = names[i];
    out = std::move(next);
    return Status::success();
}

Status WriteNextSeason(const std::string& leagueFile, const LeagueData& next, ResultDate start) {
    // Checked before anything goes: a name Windows-1252 lacks changes no file.
    std::string bytes;
    // The bytes are not used any further; formatting them here only brings out an error before the
    // schedule is removed.
    if (Status s = FormatLeagueFile(leagueFile, next.count, next.title, next.clubs, bytes); !s)
        return s;
    // The old clubs' schedule must not meet the new clubs.
    if (Status s = file_io::remove(ScheduleFileName(leagueFile)); !s)
        return s;
    // Starts with empty results, so the old season's records are not handed on, unlike in
    // WriteNewLeague, which opens its part after the records it has read.
    ResultsFile results;
    StartPart(results, next, start);
    return SaveLeagueAndResults(leagueFile, results, next.count, next.title, next.clubs);
}

namespace {

// Walks both files side by side from their current part, skipping records that are not matches.
// The matches must come in the same order.
bool sameMatches(const ResultsFile& a, const ResultsFile& b) {
    std::size_t i = CurrentPartStart(a), j = CurrentPartStart(b);
    for (;;) {
        while (i < a.records.size() && a.records[i].kind != RecordKind::Match)
            ++i;
        while (j < b.records.size() && b.records[j].kind != RecordKind::Match)
            ++j;
        // The lists are equal only when both end together; if one has a match left, they differ.
        if (i == a.records.size() || j == b.records.size())
            return i == a.records.size() && j == b.records.size();
        const ResultsRecord& x = a.records[i++];
        const ResultsRecord& y = b.records[j++];
        // Clubs are compared by name because the indexes belong to each file's own list: the same
        // club may be 3 in one and 5 in the other.
        if (x.matchday != y.matchday || x.date != y.date || x.homeGoals != y.homeGoals ||
            x.awayGoals != y.awayGoals ||
            a.names[static_cast<std::size_t>(x.home)] !=
                b.names[static_cast<std::size_t>(y.home)] ||
            a.names[static_cast<std::size_t>(x.away)] != b.names[static_cast<std::size_t>(y.away)])
            return false;
    }
}

// The heading is left out of the comparison, since an archived league has the label in its place.
bool sameClubs(const KeptLeague& a, const LeagueData& b) {
    // Equal counts also keep the loop below inside both tables.
    if (a.count != b.count)
        return false;
    for (int i = 0; i < a.count; ++i)
        if (a.clubs[static_cast<std::size_t>(i)] != b.clubs[static_cast<std::size_t>(i)])
            return false;
    return true;
}

} // namespace

// `out` becomes true only when matches were played and no readable entry holds them. It is false
// after an error too, so the status has to be looked at first.
Status SeasonNotArchived(const std::string& leagueFile, const std::string& folder, bool& out,
                         std::string* heldAs) {
    out = false;
    if (heldAs)
        heldAs->clear();
    if (!file_io::exists(ResultsFileName(leagueFile)))
        return Status::success();
    ResultsCheck check;
    if (Status s = CheckResults(leagueFile, check); !s)
        return s;
    const auto& records = check.results.records;
    // Only the current part counts: a league whose new part has no match yet has nothing to
    // archive.
    const bool played = std::any_of(
        records.begin() + static_cast<std::ptrdiff_t>(CurrentPartStart(check.results)),
        records.end(), [](const ResultsRecord& r) { return r.kind == RecordKind::Match; });
    if (!played)
        return Status::success();
    // The same choice of table as in BuildArchivedSeason; otherwise an archived cut save would not
    // be recognised.
    const LeagueData& league = check.state == ResultsState::CutSave ? check.replayed : check.league;
    std::vector<ArchiveEntry> entries;
    // An entry that cannot be read cannot hold this season either.
    std::vector<Status> unreadable;
    if (Status s = ListArchive(folder, entries, &unreadable); !s)
        return s;
    for (const ArchiveEntry& e : entries) {
        const KeptLeague* archived = nullptr;
        // The league file first: it is small, and only an entry with the same
        // table can hold the same results.
        if (!archivedLeague(e.leagueFile, archived) || !sameClubs(*archived, league))
            continue;
        // The same table can come from different matches, so the results have the last word.
        const ResultsFile* results = nullptr;
        if (archivedResults(ResultsFileName(e.leagueFile), results) &&
            sameMatches(*results, check.results)) {
            if (heldAs)
                *heldAs = e.label;
            return Status::success();
        }
    }
    out = true;
    return Status::success();
}

// Without results that can be read, only the league file is written. Otherwise a new part is
// opened in the results and both files are saved together.
Status WriteNewLeague(const std::string& leagueFile, const LeagueData& league, ResultDate start) {
    ResultsFile results;
    const std::string resultsFile = ResultsFileName(leagueFile);
    if (!file_io::exists(resultsFile) || !ReadResultsFile(resultsFile, results))
        return WriteLeagueFile(leagueFile, league.count, league.title, league.clubs);
    StartPart(results, league, start);
    return SaveLeagueAndResults(leagueFile, results, league.count, league.title, league.clubs);
}
