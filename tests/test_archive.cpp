// The delivered season archive read with the program's own readers: every
// season's league file agrees with its results, the sums equal the season
// tables and, all 32 together, the delivered all-time table; the views of
// 1977/78; 1. FC Köln across the seasons; the two names of Uerdingen.
#include "core/archive.h"
#include "core/file_io.h"
#include "core/schedule.h"
#include "core/views.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace {

const std::string kData = TABULIGA_DATA;

// data/ is the working directory, as the program has it.
class Archive : public ::testing::Test {
protected:
    // The old directory is noted before any check can fail, because TearDown runs even then. The
    // entries carry paths relative to data/, so they can be read only while that stays the working
    // directory.
    void SetUp() override {
        old = std::filesystem::current_path();
        std::filesystem::current_path(kData);
        ASSERT_TRUE(ListArchive(ArchiveFolder, entries));
        ASSERT_TRUE(ReadAliases(ArchiveAliasFile, aliases));
    }
    void TearDown() override { std::filesystem::current_path(old); }
    // The pointer points into `entries` and holds only while that list is unchanged. A label must
    // match exactly; otherwise the result is nullptr.
    const ArchiveEntry* entry(const std::string& label) const {
        for (const ArchiveEntry& e : entries)
            if (e.label == label)
                return &e;
        return nullptr;
    }
    std::filesystem::path old;
    std::vector<ArchiveEntry> entries;
    Aliases aliases;
};

// Splits at each comma and knows no quoting. "a,,b" gives three fields, "a,b," only two, because
// nothing follows the last comma, and an empty line none; the callers check the number of fields
// before they use them.
std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    for (std::string f; std::getline(ss, f, ',');)
        out.push_back(f);
    return out;
}

// Replays each season from its results, adds the figures up club by club over all seasons and
// compares the sums with the all-time table.
TEST_F(Archive, EverySeasonAgreesWithItsResultsAndTheAllTimeTable) {
    ASSERT_EQ(entries.size(), 32u);
    EXPECT_EQ(entries.front().label, "1963/64 1. Bundesliga");
    EXPECT_EQ(entries.back().label, "1994/95 1. Bundesliga");
    std::size_t results = 0;
    std::map<std::string, Figures> total;
    for (const ArchiveEntry& e : entries) {
        SCOPED_TRACE(e.label);
        EXPECT_EQ(e.leagueFile, "archiv/" + ArchiveSlug(e.label) + ".dat");
        LeagueData league;
        ResultsFile file;
        const Status s = ReadArchiveEntry(e, league, file);
        ASSERT_TRUE(s) << s.message;
        for (const ResultsRecord& r : file.records)
            results += r.kind == RecordKind::Match;
        // The all-time table counts the games as played: the sums without
        // the deductions.
        LeagueData played;
        // The league gives the replay its clubs, the results file gives the figures. The predicate
        // decides record by record what is booked.
        ASSERT_TRUE(ReplayResults(file, league, played, [](const ResultsRecord& r) {
            return r.kind != RecordKind::Deduction;
        }));
        for (int i = 0; i < played.count; ++i) {
            const ClubRecord& c = played.clubs[static_cast<std::size_t>(i)];
            // This holds only because the deductions were left out.
            EXPECT_EQ(c.PlusPoints, 2 * c.Won + c.Drawn) << c.Name;
            // ClubOf turns a former name into the one the club is counted under, so the seasons of
            // a renamed club fall into one row. A club met for the first time starts with all
            // figures at 0.
            Figures& t = total[ClubOf(aliases, c.Name)];
            // Adding two 16-bit values gives an int, and an initialiser in braces refuses to
            // narrow it without the cast.
            t = Figures{static_cast<std::int16_t>(t.Won + c.Won),
                        static_cast<std::int16_t>(t.Drawn + c.Drawn),
                        static_cast<std::int16_t>(t.Lost + c.Lost),
                        static_cast<std::int16_t>(t.GoalsFor + c.GoalsFor),
                        static_cast<std::int16_t>(t.GoalsAgainst + c.GoalsAgainst),
                        static_cast<std::int16_t>(t.PlusPoints + c.PlusPoints),
                        static_cast<std::int16_t>(t.MinusPoints + c.MinusPoints)};
        }
    }
    // A season of 16 clubs has 240 matches, one of 18 has 306 and one of 20 has 380: 2 * 240 + 29
    // * 306 + 380 = 9734.
    EXPECT_EQ(results, 9734u);
    LeagueData eternal;
    ASSERT_TRUE(ReadLeagueFile("ligaewig.dat", eternal));
    // Equal sizes, together with finding each club of the table in the loop below, mean that the
    // sums hold no club the table lacks.
    ASSERT_EQ(total.size(), static_cast<std::size_t>(eternal.count));
    for (int i = 0; i < eternal.count; ++i) {
        const ClubRecord& c = eternal.clubs[static_cast<std::size_t>(i)];
        // Asked before the subscript in the next check, which would otherwise add a row of zeros
        // for an unknown name.
        ASSERT_TRUE(total.count(c.Name)) << c.Name;
        EXPECT_EQ(total[c.Name], FiguresOf(c)) << c.Name;
    }
}

TEST_F(Archive, SeasonSumsAreTheSeasonTables) {
    std::ifstream in(std::string(TABULIGA_FACTS) + "/seasons_1963-1995.csv");
    std::string line;
    // The first line holds the column names, and std::stoi would throw on them.
    std::getline(in, line);
    std::map<std::string, LeagueData> leagues;
    int rows = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> f = csvFields(line);
        // Season, club, won, drawn, lost, goals for, goals against. The check comes before the
        // first subscript.
        ASSERT_EQ(f.size(), 7u);
        const ArchiveEntry* e = entry(f[0] + " 1. Bundesliga");
        ASSERT_NE(e, nullptr) << f[0];
        // A season has one row for each club, but its league file is read only at the first of
        // them and kept in the map.
        if (!leagues.count(f[0])) {
            ASSERT_TRUE(ReadLeagueFile(e->leagueFile, leagues[f[0]]));
        }
        const LeagueData& l = leagues[f[0]];
        // Looked up by the name the club bore in that season, without the aliases, since both the
        // facts and the league files use it.
        const ClubRecord* club = nullptr;
        for (int i = 0; i < l.count; ++i)
            if (l.clubs[static_cast<std::size_t>(i)].Name == f[1])
                club = &l.clubs[static_cast<std::size_t>(i)];
        ASSERT_NE(club, nullptr) << f[0] << " " << f[1];
        EXPECT_EQ(club->Won, std::stoi(f[2]));
        EXPECT_EQ(club->Drawn, std::stoi(f[3]));
        EXPECT_EQ(club->Lost, std::stoi(f[4]));
        EXPECT_EQ(club->GoalsFor, std::stoi(f[5]));
        EXPECT_EQ(club->GoalsAgainst, std::stoi(f[6]));
        ++rows;
    }
    // One row for each club and season: 2 * 16 + 29 * 18 + 20 = 574. A file cut short would
    // otherwise pass, as each row it still has could be right.
    EXPECT_EQ(rows, 574);
    // The two sanctions of the period, as the official tables show them.
    // The points taken count as minus points, so that the games shown (from
    // the points) stay 34.
    const auto pointsOf = [&](const std::string& season, const std::string& name) {
        const LeagueData& l = leagues[season];
        for (int i = 0; i < l.count; ++i)
            if (l.clubs[static_cast<std::size_t>(i)].Name == name)
                return std::pair<int, int>(l.clubs[static_cast<std::size_t>(i)].PlusPoints,
                                           l.clubs[static_cast<std::size_t>(i)].MinusPoints);
        // No table can hold negative points, so a club that is not found shows up as a failed
        // comparison.
        return std::pair<int, int>(-1, -1);
    };
    EXPECT_EQ(pointsOf("1971/72", "Arminia Bielefeld"), std::make_pair(0, 68));
    // 30 + 38 = 68 points are 34 games at two points each. The four points taken moved from the
    // plus to the minus side, so the sum is that of a full season.
    EXPECT_EQ(pointsOf("1993/94", "Dynamo Dresden"), std::make_pair(30, 38));
}

TEST_F(Archive, Season1977HasKoelnAheadOfGladbachOnGoalDifference) {
    const ArchiveEntry* e = entry("1977/78 1. Bundesliga");
    ASSERT_NE(e, nullptr);
    LeagueData league;
    ResultsFile results;
    ASSERT_TRUE(ReadArchiveEntry(*e, league, results));
    ViewTable final;
    // The view is computed up to the last matchday, so it is the final table. The array is in
    // ranking order, with the champion in slot 0.
    ASSERT_TRUE(ComputeView(league, results, ViewKind::AfterMatchday, 34, final));
    EXPECT_EQ(final.table.clubs[0].Name, "1. FC Köln");
    EXPECT_EQ(final.table.clubs[1].Name, "Borussia Mönchengladbach");
    EXPECT_EQ(final.table.clubs[0].PlusPoints, final.table.clubs[1].PlusPoints);
    EXPECT_EQ(final.table.clubs[0].PlusPoints, 48);
    // The checks above show both clubs level on points, so this difference is what decides the
    // order.
    EXPECT_GT(final.table.clubs[0].GoalsFor - final.table.clubs[0].GoalsAgainst,
              final.table.clubs[1].GoalsFor - final.table.clubs[1].GoalsAgainst);

    // After matchday 17: the sums of the first 17 matchdays of the facts.
    std::ifstream in(std::string(TABULIGA_FACTS) + "/matches_1963-1995.csv");
    std::string line;
    std::map<std::string, std::array<int, 4>> want; // plus, minus, for, against
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> f = csvFields(line);
        // The order of the conditions matters: the number of fields is checked before the first
        // one is used, and the matchday is turned into a number only for rows of this season. A
        // heading line drops out here without being skipped by hand.
        if (f.size() != 7 || f[0] != "1977/78" || std::stoi(f[1]) > 17)
            continue;
        const int hg = std::stoi(f[4]), ag = std::stoi(f[5]);
        // Books one match from the view of one club. A 2:1 adds {2, 0, 2, 1} to the home side and
        // {0, 2, 1, 2} to the visitors; a draw gives each side one plus and one minus point.
        auto book = [&](const std::string& club, int gf, int ga) {
            auto& w = want[club];
            w[0] += gf > ga ? 2 : gf == ga ? 1 : 0;
            w[1] += gf < ga ? 2 : gf == ga ? 1 : 0;
            w[2] += gf;
            w[3] += ga;
        };
        book(f[3], hg, ag);
        book(f[6], ag, hg);
    }
    // Each club must have played by matchday 17. The number also shows that the rows were found at
    // all, since an empty map would leave nothing to compare with.
    ASSERT_EQ(want.size(), 18u);
    ViewTable half;
    ASSERT_TRUE(ComputeView(league, results, ViewKind::AfterMatchday, 17, half));
    for (int i = 0; i < half.table.count; ++i) {
        const ClubRecord& c = half.table.clubs[static_cast<std::size_t>(i)];
        // A name spelt differently in the view than in the facts would add a row of zeros here and
        // fail the comparison.
        const auto& w = want[c.Name];
        // The extra brackets are needed: the preprocessor would take the commas within the braces
        // for separators of macro arguments.
        EXPECT_EQ((std::array<int, 4>{c.PlusPoints, c.MinusPoints, c.GoalsFor, c.GoalsAgainst}), w)
            << c.Name;
    }
}

// Clubs level on points stand as the DFB ranked them: by goal quotient up to
// 1968/69, by goal difference from 1969/70 (the facts list every season in
// that order). 1963/64: Duisburg (60:36) second ahead of Frankfurt (65:41).
TEST_F(Archive, FinalTablesRankLevelClubsAsTheirSeasonDid) {
    std::ifstream in(std::string(TABULIGA_FACTS) + "/seasons_1963-1995.csv");
    std::string line;
    std::getline(in, line);
    // For each season the clubs in the order of their rows, which is the ranking the views are
    // held against.
    std::map<std::string, std::vector<std::string>> want;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> f = csvFields(line);
        want[f[0]].push_back(f[1]);
    }
    ASSERT_EQ(want.size(), 32u);
    int differ = 0;
    for (const auto& [season, order] : want) {
        const ArchiveEntry* e = entry(season + " 1. Bundesliga");
        ASSERT_NE(e, nullptr) << season;
        LeagueData league;
        ResultsFile results;
        ASSERT_TRUE(ReadArchiveEntry(*e, league, results));
        ViewTable final;
        // The number of matchdays follows from the number of clubs, which is not the same in each
        // season; a fixed 34 would not fit 1963/64 with its 30.
        ASSERT_TRUE(ComputeView(league, results, ViewKind::AfterMatchday,
                                SeasonMatchdays(league.count), final));
        std::vector<std::string> got;
        // Plus points and goals scored by rank, kept only to tell whether two neighbours that
        // stand the other way round are level.
        std::vector<std::pair<int, int>> points;
        for (int i = 0; i < final.table.count; ++i) {
            got.push_back(final.table.clubs[static_cast<std::size_t>(i)].Name);
            points.emplace_back(final.table.clubs[static_cast<std::size_t>(i)].PlusPoints,
                                final.table.clubs[static_cast<std::size_t>(i)].GoalsFor);
        }
        // Clubs equal on every key may stand in either order.
        for (std::size_t r = 0; r < got.size() && r < order.size(); ++r)
            if (got[r] != order[r] && !(r + 1 < got.size() && got[r + 1] == order[r] &&
                                        got[r] == order[r + 1] && points[r] == points[r + 1]))
                if (!(r > 0 && got[r - 1] == order[r] && got[r] == order[r - 1] &&
                      points[r] == points[r - 1])) {
                    // Reached only if the club has not simply changed places with a level
                    // neighbour. With A, B in the facts and B, A in the view, rank 1 is excused by
                    // looking at the rank below and rank 2 by looking at the rank above, provided
                    // that points and goals scored are equal.
                    ++differ;
                    ADD_FAILURE() << season << " rank " << r + 1 << ": " << got[r]
                                  << " where the facts have " << order[r];
                }
    }
    EXPECT_EQ(differ, 0);
    const ArchiveEntry* e = entry("1963/64 1. Bundesliga");
    LeagueData league;
    ResultsFile results;
    ASSERT_TRUE(ReadArchiveEntry(*e, league, results));
    ViewTable final;
    ASSERT_TRUE(ComputeView(league, results, ViewKind::AfterMatchday, 30, final));
    // Both clubs have a goal difference of 24, so only the quotient can put them in this order: 60
    // / 36 is 1.67, 65 / 41 is 1.59.
    EXPECT_EQ(final.table.clubs[1].Name, "MSV Duisburg");
    EXPECT_EQ(final.table.clubs[2].Name, "Eintracht Frankfurt");
}

TEST_F(Archive, KoelnAcrossTheSeasons) {
    std::vector<ClubSeason> seasons;
    ASSERT_TRUE(ClubAcrossSeasons(entries, aliases, "1. FC Köln", seasons));
    // One element for each season the club played in; 32 means that it was in none of them absent.
    ASSERT_EQ(seasons.size(), 32u);
    EXPECT_EQ(seasons.front().label, "1963/64 1. Bundesliga");
    EXPECT_EQ(seasons.front().position, 1);
    int titles = 0;
    for (const ClubSeason& s : seasons)
        if (s.position == 1) {
            ++titles;
            // The label check and the count below work together: a title in a wrong season fails
            // here, a missing one fails there.
            EXPECT_TRUE(s.label == "1963/64 1. Bundesliga" || s.label == "1977/78 1. Bundesliga")
                << s.label;
        }
    EXPECT_EQ(titles, 2);
    const std::string text = ClubSeasonsText("1. FC Köln", seasons, "12.5.1996");
    // Position, games, won, drawn, lost, goals and points. The figures fit each other: 17 + 11 + 2
    // = 30 games, 2 * 17 + 11 = 45 plus points and 2 * 2 + 11 = 15 minus points. The blanks belong
    // to the expected text, so a changed column width fails too.
    EXPECT_NE(text.find("1963/64    1      30   17   11    2    78 : 40     45 : 15 \r\n"),
              std::string::npos)
        << text.substr(0, 600);
}

TEST_F(Archive, UerdingenIsOneClubUnderTwoNames) {
    std::vector<std::string> clubs;
    ASSERT_TRUE(ArchiveClubs(entries, aliases, clubs));
    // The list of clubs has the name the alias leads to, once, and not the one used in the season
    // files.
    EXPECT_EQ(std::count(clubs.begin(), clubs.end(), "Bayer 05 Uerdingen"), 0);
    EXPECT_EQ(std::count(clubs.begin(), clubs.end(), "KFC Uerdingen 05"), 1);
    std::vector<ClubSeason> seasons;
    ASSERT_TRUE(ClubAcrossSeasons(entries, aliases, "KFC Uerdingen 05", seasons));
    ASSERT_FALSE(seasons.empty());
    // The search goes by the present name, but each season found keeps the name the club bore
    // then; the text below adds it after "als".
    for (const ClubSeason& s : seasons)
        EXPECT_EQ(s.name, "Bayer 05 Uerdingen");
    EXPECT_NE(
        ClubSeasonsText("KFC Uerdingen 05", seasons, "1.1.1996").find("als Bayer 05 Uerdingen"),
        std::string::npos);
}

TEST_F(Archive, HeadToHeadAcrossTheSeasons) {
    std::vector<ArchivedMatch> matches;
    ASSERT_TRUE(HeadToHead(entries, aliases, "1. FC Köln", "Borussia Mönchengladbach", matches));
    // Both in the league in 1965/66 to 1994/95: two games a season.
    EXPECT_EQ(matches.size(), 60u);
    for (const ArchivedMatch& m : matches)
        EXPECT_TRUE((m.home == "1. FC Köln" && m.away == "Borussia Mönchengladbach") ||
                    (m.away == "1. FC Köln" && m.home == "Borussia Mönchengladbach"));
}

// Small letters, umlauts and ß written out, and one hyphen for each run of other characters: the
// ". " before "Bundesliga" becomes a single one. At the two ends such a run is dropped, as the
// third label shows.
TEST(ArchiveSlug, NamesTheFileAfterTheLabel) {
    EXPECT_EQ(ArchiveSlug("1977/78 1. Bundesliga"), "1977-78-1-bundesliga");
    EXPECT_EQ(ArchiveSlug("1995/96 Kreisliga Süd"), "1995-96-kreisliga-sued");
    EXPECT_EQ(ArchiveSlug("  Größte Ära!  "), "groesste-aera");
}

} // namespace

// ---- Archiving a season of one's own ----

// 1977/78 as a league of the user's ("ligaeins.dat" under its usual heading,
// with results and a schedule), in a fresh working directory.
class Archiving : public ::testing::Test {
protected:
    void SetUp() override {
        // The listing gives paths relative to the working directory, so the source season must be
        // read before the temporary directory takes its place.
        std::filesystem::current_path(kData);
        std::vector<ArchiveEntry> delivered;
        ASSERT_TRUE(ListArchive(ArchiveFolder, delivered));
        const ArchiveEntry* e = nullptr;
        for (const ArchiveEntry& d : delivered)
            if (d.label == "1977/78 1. Bundesliga")
                e = &d;
        ASSERT_NE(e, nullptr);
        const ArchiveEntry source{e->label,
                                  (std::filesystem::path(kData) / e->leagueFile).string()};
        ASSERT_TRUE(ReadArchiveEntry(source, league, results));
        // Made only after the reading, as it changes the working directory. It notes data/ as the
        // directory to return to.
        work = std::make_unique<TempWorkDir>();
        // Saved under the plain heading, not the season's label, so that the tests can tell a
        // label set by the archiving from one that was there before.
        ASSERT_TRUE(SaveLeagueAndResults("ligaeins.dat", results, league.count, "1. Bundesliga",
                                         league.clubs));
        std::vector<std::string> names;
        for (int i = 0; i < league.count; ++i)
            names.push_back(league.clubs[static_cast<std::size_t>(i)].Name);
        // The pairings are generated from the club names and are not those really played in
        // 1977/78; the tests need only a schedule file that goes along with the league.
        ASSERT_TRUE(WriteScheduleFile("ligaeins.spl", GenerateSchedule(names)));
    }
    void TearDown() override { work.reset(); }

    LeagueData league;
    ResultsFile results;
    // A pointer, so that the directory can be made in the middle of SetUp and removed in TearDown.
    // If SetUp fails earlier it is null, and the reset does nothing.
    std::unique_ptr<TempWorkDir> work;
};

TEST_F(Archiving, ArchivedSeasonReadsBackAsTheSameTableAndBytes) {
    ArchivedSeason season;
    // The blanks around the label are there on purpose; the next check expects them gone.
    const Status built = BuildArchivedSeason("ligaeins.dat", "  1977/78 Meine Saison ", season);
    ASSERT_TRUE(built) << built.message;
    EXPECT_EQ(season.label, "1977/78 Meine Saison");
    // Building only puts the bytes together in memory. The archive has the entry after
    // WriteArchivedSeason, not before.
    EXPECT_FALSE(ArchiveEntryExists(season.label));
    ASSERT_TRUE(WriteArchivedSeason(season));
    // Another spelling finds the same entry: hyphen for slash, small letters for capitals and two
    // blanks for one. An entry is thus taken, even if the label typed differs in such things.
    EXPECT_TRUE(ArchiveEntryExists("1977-78 meine  saison"));

    // The league file under the label as heading, every other byte as it was.
    std::string expected;
    ASSERT_TRUE(
        FormatLeagueFile("x.dat", league.count, "1977/78 Meine Saison", league.clubs, expected));
    EXPECT_EQ(readBytes("archiv/1977-78-meine-saison.dat"), expected);
    EXPECT_EQ(readBytes("archiv/1977-78-meine-saison.erg"), season.resultsBytes);
    EXPECT_EQ(readBytes("archiv/1977-78-meine-saison.spl"), readBytes("ligaeins.spl"));
    EXPECT_EQ(readBytes("ligaeins.dat").find("1977/78"), std::string::npos); // source untouched

    std::vector<ArchiveEntry> entries;
    ASSERT_TRUE(ListArchive(ArchiveFolder, entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].label, "1977/78 Meine Saison");
    LeagueData back;
    ResultsFile backResults;
    const Status read = ReadArchiveEntry(entries[0], back, backResults);
    ASSERT_TRUE(read) << read.message;
    ASSERT_EQ(back.count, league.count);
    for (int i = 0; i < league.count; ++i)
        EXPECT_EQ(back.clubs[static_cast<std::size_t>(i)],
                  league.clubs[static_cast<std::size_t>(i)]);
    ASSERT_EQ(backResults.records.size(), results.records.size());
    // The number of records alone would not show that the matchdays came through; the last one
    // must still be 34.
    EXPECT_EQ(LastMatchday(backResults), 34);
    std::vector<ClubSeason> koeln;
    ASSERT_TRUE(ClubAcrossSeasons(entries, {}, "1. FC K\xC3\xB6ln", koeln));
    ASSERT_EQ(koeln.size(), 1u);
    EXPECT_EQ(koeln[0].position, 1);

    // Archived again from the archive under the same label: the same bytes.
    ArchivedSeason again;
    // The source is now the archived file itself, with its results and schedule beside it.
    ASSERT_TRUE(BuildArchivedSeason(entries[0].leagueFile, "1977/78 Meine Saison", again));
    EXPECT_EQ(again.leagueBytes, season.leagueBytes);
    EXPECT_EQ(again.resultsBytes, season.resultsBytes);
    EXPECT_EQ(again.scheduleBytes, season.scheduleBytes);

    // Replaced by a season without schedule: the old schedule goes with it.
    ASSERT_TRUE(file_io::remove("ligaeins.spl"));
    // With the schedule file gone the build still succeeds; only the writing then clears the old
    // schedule out of the archive.
    ASSERT_TRUE(BuildArchivedSeason("ligaeins.dat", "1977/78 Meine Saison", again));
    ASSERT_TRUE(WriteArchivedSeason(again));
    EXPECT_FALSE(std::filesystem::exists("archiv/1977-78-meine-saison.spl"));
    EXPECT_TRUE(ReadArchiveEntry(entries[0], back, backResults));
}

TEST_F(Archiving, ATableChangedByHandOrABadLabelIsNotArchived) {
    ArchivedSeason season;
    // Nothing, only blanks, and only characters that leave nothing for a file name. All three get
    // the message about the label.
    for (const char* label : {"", "   ", "// -- //"}) {
        const Status s = BuildArchivedSeason("ligaeins.dat", label, season);
        EXPECT_FALSE(s) << label;
        EXPECT_NE(s.message.find("Bezeichnung"), std::string::npos) << s.message;
    }
    EXPECT_FALSE(BuildArchivedSeason("ligaeins.dat", "1977/78 \"Zitat\"", season));
    ClubTable changed = league.clubs;
    // One win more while the points and the results file stay as they were, so the table no longer
    // follows from the results.
    changed[0].Won = static_cast<std::int16_t>(changed[0].Won + 1);
    ASSERT_TRUE(WriteLeagueFile("ligaeins.dat", league.count, "1. Bundesliga", changed));
    const Status s = BuildArchivedSeason("ligaeins.dat", "1977/78", season);
    EXPECT_NE(s.message.find("passen nicht zusammen"), std::string::npos) << s.message;
    // None of the refused attempts may have left an archive folder behind.
    EXPECT_FALSE(std::filesystem::exists(ArchiveFolder));

    // A file where the archive folder goes: refused with the folder's name.
    ASSERT_TRUE(WriteLeagueFile("ligaeins.dat", league.count, "1. Bundesliga", league.clubs));
    ASSERT_TRUE(BuildArchivedSeason("ligaeins.dat", "1977/78", season));
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the archiving runs into it.
    std::ofstream(ArchiveFolder) << "x";
    const Status w = WriteArchivedSeason(season);
    EXPECT_NE(w.message.find("archiv"), std::string::npos) << w.message;
    EXPECT_EQ(readBytes(ArchiveFolder), "x");
}

TEST(SeasonLabel, FromTheDate) {
    // A season is named after the year it began in: May 1996 belongs to 1995/96.
    EXPECT_EQ(SeasonLabel(19960512, "1. Bundesliga"), "1995/96 1. Bundesliga");
    EXPECT_EQ(SeasonLabel(19960630, ""), "1995/96");
    // The new season begins on 1 July; the day before still counts to the old one.
    EXPECT_EQ(SeasonLabel(19960701, ""), "1996/97");
    // The second year has two digits, so 1999 is followed by 00.
    EXPECT_EQ(SeasonLabel(19991231, "Regionalliga"), "1999/00 Regionalliga");
    EXPECT_EQ(SeasonLabel(20000101, ""), "1999/00");
    // A heading that names its season already is taken as it stands.
    EXPECT_EQ(SeasonLabel(20261220, "1994/95 1. Bundesliga"), "1994/95 1. Bundesliga");
    EXPECT_EQ(SeasonLabel(20261220, "1994/95"), "1994/95");
    // A year alone does not name a season. It stays part of the heading, and the label made from
    // the date goes in front.
    EXPECT_EQ(SeasonLabel(20261220, "1994 Bundesliga"), "2026/27 1994 Bundesliga");

    // The next season of an archived one goes on to the following season.
    LeagueData next;
    ASSERT_TRUE(BuildNextSeason("1994/95 1. Bundesliga", {"A", "B"}, {}, next));
    EXPECT_EQ(next.title, "1995/96 1. Bundesliga");
    // Both years move on by one, here across the turn of the century: 1999/00 becomes 2000/01.
    ASSERT_TRUE(BuildNextSeason("1999/00", {"A", "B"}, {}, next));
    EXPECT_EQ(next.title, "2000/01");
    // Without a season in the heading there is nothing to count on, and it is kept unchanged.
    ASSERT_TRUE(BuildNextSeason("1. Bundesliga", {"A", "B"}, {}, next));
    EXPECT_EQ(next.title, "1. Bundesliga");
}

TEST_F(Archiving, TheNextSeasonKeepsTheClubsAndStartsEmpty) {
    const std::vector<std::string> order = ClubsInTableOrder(league);
    ASSERT_EQ(order.size(), 18u);
    EXPECT_EQ(order[0], "1. FC K\xC3\xB6ln");
    EXPECT_EQ(order[1], "Borussia M\xC3\xB6nchengladbach");
    const int down = UsualRelegation(league.count);
    EXPECT_EQ(down, 3);
    // The last three of the table drop out, which leaves the first 15 in their order.
    const std::vector<std::string> kept(order.begin(), order.end() - down);
    // The last name is split into two literals because a hex escape takes in every hex digit that
    // follows: the "e" of "enbahn" would otherwise become part of \x9F.
    const std::vector<std::string> promoted = {"Arminia Bielefeld", "Bayer 04 Leverkusen",
                                               "N\xC3\xBCrnberger Stra\xC3\x9F"
                                               "enbahn"};

    // Not archived yet; once archived, nothing of the season is missing.
    bool notArchived = false;
    ASSERT_TRUE(SeasonNotArchived("ligaeins.dat", ArchiveFolder, notArchived));
    EXPECT_TRUE(notArchived);
    ArchivedSeason season;
    ASSERT_TRUE(BuildArchivedSeason("ligaeins.dat", "1977/78 1. Bundesliga", season));
    ASSERT_TRUE(WriteArchivedSeason(season));
    ASSERT_TRUE(SeasonNotArchived("ligaeins.dat", ArchiveFolder, notArchived));
    EXPECT_FALSE(notArchived);

    LeagueData next;
    const Status built = BuildNextSeason("1. Bundesliga", kept, promoted, next);
    ASSERT_TRUE(built) << built.message;
    // Takes the place of the old league under the same file name. The old schedule is removed with
    // it, since its pairings name clubs that have gone down.
    const Status written = WriteNextSeason("ligaeins.dat", next, 19780801);
    ASSERT_TRUE(written) << written.message;
    EXPECT_FALSE(std::filesystem::exists("ligaeins.spl"));

    // The next opening finds table and results in agreement: all at 0.
    ResultsCheck check;
    ASSERT_TRUE(CheckResults("ligaeins.dat", check));
    EXPECT_EQ(check.state, ResultsState::Agrees);
    ASSERT_EQ(check.league.count, 18);
    EXPECT_EQ(check.league.title, "1. Bundesliga");
    for (int i = 0; i < 18; ++i) {
        const ClubRecord& c = check.league.clubs[static_cast<std::size_t>(i)];
        // Slots 0 to 14 are the clubs kept, in table order; slots 15 to 17 are the promoted ones
        // in the order given.
        EXPECT_EQ(c.Name, i < 15 ? kept[static_cast<std::size_t>(i)]
                                 : promoted[static_cast<std::size_t>(i - 15)]);
        EXPECT_EQ(FiguresOf(c), Figures{}) << c.Name;
    }
    EXPECT_EQ(LastMatchday(check.results), 0);
    // A new season's results file is not empty: it holds one start record with the date handed to
    // WriteNextSeason.
    ASSERT_EQ(check.results.records.size(), 1u);
    EXPECT_EQ(check.results.records[0].kind, RecordKind::Start);
    EXPECT_EQ(check.results.records[0].date, 19780801);
    // An empty season has nothing to archive.
    ASSERT_TRUE(SeasonNotArchived("ligaeins.dat", ArchiveFolder, notArchived));
    EXPECT_FALSE(notArchived);
    // The archived season is as it was.
    LeagueData back;
    ResultsFile backResults;
    ASSERT_TRUE(ReadArchiveEntry({"", "archiv/1977-78-1-bundesliga.dat"}, back, backResults));
    EXPECT_EQ(LastMatchday(backResults), 34);
}

TEST_F(Archiving, AResultAfterTheArchivingIsNotArchived) {
    ArchivedSeason season;
    ASSERT_TRUE(BuildArchivedSeason("ligaeins.dat", "1977/78 1. Bundesliga", season));
    ASSERT_TRUE(WriteArchivedSeason(season));
    // The league one result short of the archived season, then one result more
    // than it: either way the archive lacks what the league holds.
    ResultsFile shorter = results;
    // Records of other kinds may stand at the end. They are taken off first, so that the next step
    // removes a match and the league is really one result short.
    while (shorter.records.back().kind != RecordKind::Match)
        shorter.records.pop_back();
    shorter.records.pop_back();
    LeagueData table;
    // The table is computed anew from the shortened results; saved with the old table, the two
    // would contradict each other and the test would show something else.
    ASSERT_TRUE(ReplayResults(shorter, league, table));
    ASSERT_TRUE(
        SaveLeagueAndResults("ligaeins.dat", shorter, table.count, table.title, table.clubs));
    bool notArchived = false;
    ASSERT_TRUE(SeasonNotArchived("ligaeins.dat", ArchiveFolder, notArchived));
    EXPECT_TRUE(notArchived);
    ResultsFile longer = results;
    // Matchday 35 lies beyond the 34 of the archived season, so the match is an addition and
    // replaces none.
    AddMatch(longer, 35, 19780601, league.clubs[0].Name, league.clubs[1].Name, 1, 0);
    ASSERT_TRUE(ReplayResults(longer, league, table));
    ASSERT_TRUE(
        SaveLeagueAndResults("ligaeins.dat", longer, table.count, table.title, table.clubs));
    ASSERT_TRUE(SeasonNotArchived("ligaeins.dat", ArchiveFolder, notArchived));
    EXPECT_TRUE(notArchived);
}

// One call of BuildNextSeason that must fail. `message` is only a part of the expected text, and
// `what` names the case in the test's output.
struct NextSeasonCase {
    const char* what;
    std::vector<std::string> kept, promoted;
    const char* message;
};

class NextSeasonRefused : public ::testing::TestWithParam<NextSeasonCase> {};

std::vector<std::string> clubNames(int n) {
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i)
        names.push_back("Verein " + std::to_string(i));
    return names;
}

TEST_P(NextSeasonRefused, WithAGermanMessage) {
    const NextSeasonCase& c = GetParam();
    LeagueData next;
    const Status s = BuildNextSeason("Regionalliga", c.kept, c.promoted, next);
    ASSERT_FALSE(s) << c.what;
    EXPECT_NE(s.message.find(c.message), std::string::npos) << s.message;
}

// The cases lie just beyond the limits: one club where two are needed, 50 + 7 = 57 where 56 are
// allowed, 101 characters where the next test passes 100. "Verein 2" is among the four names
// clubNames(4) makes, so it clashes with a club kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextSeasonRefused,
    ::testing::Values(
        NextSeasonCase{"one club", {"Verein 1"}, {}, "mindestens 2"},
        NextSeasonCase{
            "57 clubs", clubNames(50), {"A", "B", "C", "D", "E", "F", "G"}, "höchstens 56"},
        NextSeasonCase{"promoted twice", clubNames(4), {"Aufsteiger", "Aufsteiger"}, "zweimal"},
        NextSeasonCase{"promoted already kept", clubNames(4), {"Verein 2"}, "zweimal"},
        NextSeasonCase{"blank name", clubNames(4), {"  "}, "keinen Namen"},
        NextSeasonCase{"101 characters", clubNames(4), {std::string(101, 'x')}, "101 Zeichen"},
        NextSeasonCase{"quote", clubNames(4), {"\"Kickers\""}, "Anführungszeichen"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a test name, so "57 clubs"
        // becomes "57_clubs". The cast is needed because std::isalnum is undefined for negative
        // values.
        std::string name;
        for (char ch : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(Archiving, ANameTheFileCannotHoldChangesNothing) {
    const std::string dat = readBytes("ligaeins.dat"), erg = readBytes("ligaeins.erg"),
                      spl = readBytes("ligaeins.spl");
    LeagueData next;
    // 100 characters pass (umlauts count once); the Cyrillic name passes the
    // list but not the file.
    std::string hundred;
    // Each ü takes two bytes, so the name is 200 bytes long but has 100 characters. A limit
    // counted in bytes would refuse it.
    for (int i = 0; i < 100; ++i)
        hundred += "\xC3\xBC";
    ASSERT_TRUE(BuildNextSeason("1. Bundesliga", {hundred},
                                {"\xD0\x97\xD0\xB5\xD0\xBD\xD0\xB8\xD1\x82"}, next));
    EXPECT_FALSE(WriteNextSeason("ligaeins.dat", next, 19780801));
    // All three files must be as before, the schedule included: the names have to be checked
    // before the first file is written or removed.
    EXPECT_EQ(readBytes("ligaeins.dat"), dat);
    EXPECT_EQ(readBytes("ligaeins.erg"), erg);
    EXPECT_EQ(readBytes("ligaeins.spl"), spl);
}

// The archive is kept in memory between reads; a file changed since (even
// within one tick of the clock, at the same size) is read again, and an entry
// gone is gone.
TEST_F(Archiving, AChangedEntryIsReadAgain) {
    ArchivedSeason season;
    ASSERT_TRUE(BuildArchivedSeason("ligaeins.dat", "1977/78 1. Bundesliga", season));
    ASSERT_TRUE(WriteArchivedSeason(season));
    // The same league once more under the following season's label, so that the archive has two
    // entries with equal tables.
    ASSERT_TRUE(BuildArchivedSeason("ligaeins.dat", "1978/79 1. Bundesliga", season));
    ASSERT_TRUE(WriteArchivedSeason(season));
    std::vector<ArchiveEntry> entries;
    ASSERT_TRUE(ListArchive(ArchiveFolder, entries));
    ASSERT_EQ(entries.size(), 2u);
    const std::string koeln = "1. FC K\xC3\xB6ln";
    std::vector<ClubSeason> seasons;
    // This first query fills the memory with both seasons; the change below would prove nothing
    // without it.
    ASSERT_TRUE(ClubAcrossSeasons(entries, {}, koeln, seasons));
    ASSERT_EQ(seasons.size(), 2u);
    EXPECT_EQ(seasons[1].position, 1);

    // Köln's and Gladbach's names swapped: the same size, written at once.
    LeagueData changed;
    ASSERT_TRUE(ReadLeagueFile(entries[1].leagueFile, changed));
    // In the loop the conditional picks the variable to be set: k for Köln, g for Gladbach, and i
    // itself for any other club, which changes nothing. A value still at -1 means that the name
    // was not found.
    int k = -1, g = -1;
    for (int i = 0; i < changed.count; ++i) {
        const std::string& n = changed.clubs[static_cast<std::size_t>(i)].Name;
        (n == koeln ? k : n == "Borussia M\xC3\xB6nchengladbach" ? g : i) = i;
    }
    ASSERT_GE(k, 0);
    ASSERT_GE(g, 0);
    std::swap(changed.clubs[static_cast<std::size_t>(k)].Name,
              changed.clubs[static_cast<std::size_t>(g)].Name);
    ASSERT_TRUE(
        WriteLeagueFile(entries[1].leagueFile, changed.count, changed.title, changed.clubs));
    ASSERT_TRUE(ClubAcrossSeasons(entries, {}, koeln, seasons));
    ASSERT_EQ(seasons.size(), 2u);
    // Only the second entry was changed: the first keeps Köln in first place, while the second now
    // has it where Gladbach stood.
    EXPECT_EQ(seasons[0].position, 1);
    EXPECT_EQ(seasons[1].position, 2);
    std::vector<std::string> clubs;
    ASSERT_TRUE(ArchiveClubs(entries, {}, clubs));
    // Swapping two names adds none, so the two seasons still share the same 18 clubs.
    EXPECT_EQ(clubs.size(), 18u);

    // One entry removed, another folder with an entry of the same name.
    ASSERT_TRUE(file_io::remove(entries[0].leagueFile));
    ASSERT_TRUE(ListArchive(ArchiveFolder, entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].label, "1978/79 1. Bundesliga");
    // Moves on to a second directory, where the same relative path leads to a different file. What
    // was kept for the first must not be given out for it. This object ends before the fixture's
    // own, so the directories are restored in the right order.
    TempWorkDir other;
    std::filesystem::create_directory(ArchiveFolder);
    ASSERT_TRUE(WriteLeagueFile(entries[0].leagueFile, 2, "Andere Liga", changed.clubs));
    ASSERT_TRUE(ListArchive(ArchiveFolder, entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].label, "Andere Liga");
}

// A listing is kept while the folder and its files stay as they were; every
// way of changing them is still seen. Each case works on a folder of its own,
// all made before one wait, so that each finds its listing kept: the folder's
// times must lie a clock tick behind the listing.
TEST_F(Archiving, AKeptListingSeesEveryChange) {
    namespace fs = std::filesystem;
    for (const char* label :
         {"1977/78 1. Bundesliga", "1978/79 1. Bundesliga", "1979/80 1. Bundesliga"}) {
        ArchivedSeason season;
        ASSERT_TRUE(BuildArchivedSeason("ligaeins.dat", label, season));
        ASSERT_TRUE(WriteArchivedSeason(season));
    }
    // With the leading slash, to be put after the folder of each case.
    const std::string first = "/1977-78-1-bundesliga.dat", second = "/1978-79-1-bundesliga.dat";
    // The heading written over where the file lies: the same size, its time set back.
    const auto inPlace = [&](const std::string& folder) {
        const std::string file = folder + second;
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        std::string bytes = readBytes(file);
        const auto at = bytes.find("1978/79");
        ASSERT_NE(at, std::string::npos);
        // Seven bytes for seven here and thirteen for thirteen below keep the size. The club is
        // changed as well as the heading, so that a kept club list would be noticed too.
        bytes.replace(at, 7, "1988/89");
        const auto club = bytes.find("FC Schalke 04");
        ASSERT_NE(club, std::string::npos);
        bytes.replace(club, 13, "FC Schalke 05");
        // Opened for reading and writing, the file is neither replaced nor cut, and the folder
        // itself does not change. The unnamed stream is closed with this statement; if it were
        // written out later, the time set back below would be overwritten.
        std::fstream(file, std::ios::in | std::ios::out | std::ios::binary) << bytes;
        // utimensat expects the access time first and the time of change second.
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    };
    const auto added = [&](const std::string& folder) {
        // The copy keeps its heading, so the same label is expected twice in the listing.
        fs::copy_file(folder + first, folder + "/1977-78-kopie.dat");
    };
    const auto addedTimeBack = [&](const std::string& folder) {
        struct stat before {};
        ASSERT_EQ(::stat(folder.c_str(), &before), 0);
        added(folder);
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
    };
    const auto removed = [&](const std::string& folder) { fs::remove(folder + first); };
    const auto renamedOver = [&](const std::string& folder) {
        // The file of 1977/78 now holds the heading of 1978/79. One label is gone, although the
        // file name that belonged to it is still there.
        fs::rename(folder + second, folder + first);
    };
    const auto nothing = [](const std::string&) {};
    // `folderRead` tells whether the second listing must go to the folder again; it is false only
    // for the case without a change.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> change;
        std::vector<std::string> labels;
        bool folderRead;
    };
    // The labels are expected in sorted order, not in that of the file names: 1988/89 comes last
    // though its file is still named after 1978/79.
    const std::vector<Case> cases = {
        {"unchanged",
         nothing,
         {"1977/78 1. Bundesliga", "1978/79 1. Bundesliga", "1979/80 1. Bundesliga"},
         false},
        {"a file written where it lies",
         inPlace,
         {"1977/78 1. Bundesliga", "1979/80 1. Bundesliga", "1988/89 1. Bundesliga"},
         true},
        {"a season added",
         added,
         {"1977/78 1. Bundesliga", "1977/78 1. Bundesliga", "1978/79 1. Bundesliga",
          "1979/80 1. Bundesliga"},
         true},
        {"a season added, the folder's time set back",
         addedTimeBack,
         {"1977/78 1. Bundesliga", "1977/78 1. Bundesliga", "1978/79 1. Bundesliga",
          "1979/80 1. Bundesliga"},
         true},
        {"a season removed", removed, {"1978/79 1. Bundesliga", "1979/80 1. Bundesliga"}, true},
        {"a season renamed over another",
         renamedOver,
         {"1978/79 1. Bundesliga", "1979/80 1. Bundesliga"},
         true},
    };
    // Copies "fall0", "fall1" and so on, one for each case, so that no change touches the listing
    // of another.
    for (std::size_t i = 0; i < cases.size(); ++i)
        fs::copy(ArchiveFolder, "fall" + std::to_string(i), fs::copy_options::recursive);
    fs::copy(ArchiveFolder, "vorab", fs::copy_options::recursive);
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));
    const auto labels = [](const std::vector<ArchiveEntry>& entries) {
        std::vector<std::string> out;
        for (const ArchiveEntry& e : entries)
            out.push_back(e.label);
        return out;
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string folder = "fall" + std::to_string(i);
        std::vector<ArchiveEntry> entries;
        ASSERT_TRUE(ListArchive(folder, entries)) << c.name;
        ASSERT_EQ(entries.size(), 3u) << c.name;
        c.change(folder);
        // Taken after the change and just before the second listing, so that only the reads of
        // that listing count.
        const std::size_t reads = ArchiveFolderReads();
        ASSERT_TRUE(ListArchive(folder, entries)) << c.name;
        EXPECT_EQ(labels(entries), c.labels) << c.name;
        EXPECT_EQ(ArchiveFolderReads() > reads, c.folderRead) << c.name;
        // The clubs of the entries just listed are those of their files.
        std::set<std::string> inFiles;
        for (const ArchiveEntry& e : entries) {
            LeagueData l;
            ASSERT_TRUE(ReadLeagueFile(e.leagueFile, l)) << c.name;
            for (int k = 0; k < l.count; ++k)
                inFiles.insert(l.clubs[static_cast<std::size_t>(k)].Name);
        }
        std::vector<std::string> clubs;
        ASSERT_TRUE(ArchiveClubs(entries, {}, clubs, true)) << c.name;
        EXPECT_EQ(clubs, std::vector<std::string>(inFiles.begin(), inFiles.end())) << c.name;
    }

    // Listed ahead at the start, the first opening's listing reads no folder.
    PreloadArchive("vorab");
    // The preloading has read the folder by now. Counting from here, the listing must manage
    // without a further read.
    const std::size_t reads = ArchiveFolderReads();
    std::vector<ArchiveEntry> entries;
    ASSERT_TRUE(ListArchive("vorab", entries));
    EXPECT_EQ(ArchiveFolderReads(), reads);
    EXPECT_EQ(labels(entries), cases[0].labels);
}

// The alias list is no season, whichever way the folder is named.
TEST_F(Archive, TheAliasListIsNoSeasonInAnyFolder) {
    // Once relative with a leading dot and once absolute: the alias file must be recognised in
    // both. Taken for a season, it would make 33 entries or an error.
    for (const std::string& folder : {std::string("./archiv"), kData + "/archiv"}) {
        std::vector<ArchiveEntry> listed;
        const Status s = ListArchive(folder, listed);
        ASSERT_TRUE(s) << folder << ": " << s.message;
        EXPECT_EQ(listed.size(), 32u) << folder;
    }
}
