// The fixture list: the double round robin for every club count, its edits,
// the dates, the schedule file (read back byte for byte, bad files refused
// with their line) and the schedule text.
#include "core/schedule.h"
#include "core/schedule_play.h"
#include "core/schedule_text.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// Index i gets the number i + 1, so club 0 is "Verein 1". The names are distinct, which matters
// because the schedule file and the results refer to clubs by name.
std::vector<std::string> clubNames(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i)
        names.push_back("Verein " + std::to_string(i + 1));
    return names;
}

// Every ordered pairing exactly once; unless `moved`, no club twice on one matchday.
void expectDoubleRoundRobin(const Schedule& s, int n, bool moved = false) {
    // The key is the ordered pair, so {0, 1} and {1, 0} are two entries: the game and its return
    // game.
    std::map<std::pair<int, int>, int> count;
    for (std::size_t d = 0; d < s.days.size(); ++d) {
        std::set<int> onDay;
        for (const Pairing& p : s.days[d].pairings) {
            // A failed ASSERT leaves only this helper, and the calling test goes on. The range
            // check must hold before the size check below can prove that no pairing is missing.
            ASSERT_NE(p.home, p.away);
            ASSERT_TRUE(p.home >= 0 && p.home < n && p.away >= 0 && p.away < n);
            // insert stands left of ||, so it runs even when `moved` is true. The flag waives only
            // the verdict, not the recording.
            EXPECT_TRUE(onDay.insert(p.home).second || moved) << "n=" << n << " day " << d + 1;
            EXPECT_TRUE(onDay.insert(p.away).second || moved) << "n=" << n << " day " << d + 1;
            ++count[{p.home, p.away}];
        }
    }
    // With valid indices and no club against itself there are n * (n - 1) possible keys, 306 for
    // 18 clubs. Reaching that size means none is missing, and the loop below then rules out
    // repeats.
    EXPECT_EQ(count.size(), static_cast<std::size_t>(n * (n - 1))) << "n=" << n;
    for (const auto& [pair, times] : count)
        EXPECT_EQ(times, 1) << "n=" << n << " " << pair.first << "-" << pair.second;
}

// The home (+1) and away (-1) games of one club in matchday order.
std::vector<int> venues(const Schedule& s, int club) {
    // A matchday without a game adds no entry, so the games before and after an idle day become
    // neighbours. Runs and breaks are therefore counted over games, not over matchdays.
    std::vector<int> out;
    for (const ScheduleDay& day : s.days)
        for (const Pairing& p : day.pairings) {
            if (p.home == club)
                out.push_back(1);
            if (p.away == club)
                out.push_back(-1);
        }
    return out;
}

// {1, 1, -1, -1, -1} gives 3. A change of sign restarts the run at 1 because the new game already
// counts; an empty list gives 0.
int longestRun(const std::vector<int>& v) {
    int best = v.empty() ? 0 : 1;
    int run = 1;
    for (std::size_t i = 1; i < v.size(); ++i) {
        run = v[i] == v[i - 1] ? run + 1 : 1;
        best = std::max(best, run);
    }
    return best;
}

} // namespace

TEST(Schedule, DoubleRoundRobinForEveryClubCount) {
    for (int n = MinScheduleClubs; n <= MaxScheduleClubs; ++n) {
        const Schedule s = GenerateSchedule(clubNames(n));
        ASSERT_EQ(static_cast<int>(s.days.size()), RoundRobinDays(n)) << "n=" << n;
        // The formula is spelled out beside RoundRobinDays so that the two check each other. 18
        // clubs need 34 matchdays, and 17 need 34 as well, since one club sits out each time.
        ASSERT_EQ(static_cast<int>(s.days.size()), n % 2 == 0 ? 2 * (n - 1) : 2 * n);
        expectDoubleRoundRobin(s, n);

        // Day d and day d + half form a pair of mirrored matchdays; with 18 clubs half is 17, so
        // day 0 belongs to day 17.
        const int half = static_cast<int>(s.days.size()) / 2;
        int breaks = 0;
        for (int d = 0; d < static_cast<int>(s.days.size()); ++d) {
            // Even: everybody plays; odd: exactly one club is "spielfrei".
            EXPECT_EQ(IdleClubs(s, d).size(), n % 2 == 0 ? 0u : 1u) << "n=" << n << " day " << d;
            // The second half is the first with home and away swapped.
            if (d < half) {
                // Sets make the comparison independent of the order of the games within a
                // matchday. The later day is turned back, away before home, so equal sets mean
                // swapped sides.
                std::set<std::pair<int, int>> mirrored;
                for (const Pairing& p : s.days[static_cast<std::size_t>(d + half)].pairings)
                    mirrored.insert({p.away, p.home});
                std::set<std::pair<int, int>> first;
                for (const Pairing& p : s.days[static_cast<std::size_t>(d)].pairings)
                    first.insert({p.home, p.away});
                EXPECT_EQ(first, mirrored) << "n=" << n << " day " << d + 1;
            }
        }
        for (int c = 0; c < n; ++c) {
            const std::vector<int> v = venues(s, c);
            // Holds for odd counts too: the idle days leave no entry, and each club still meets
            // the n - 1 others twice.
            ASSERT_EQ(static_cast<int>(v.size()), 2 * (n - 1));
            // The break bound of the README: never three home or three away
            // games in a row, except for four clubs, where no mirrored
            // double round robin can avoid it.
            EXPECT_LE(longestRun(v), n == 4 ? 3 : 2) << "n=" << n << " club " << c;
            // A break is a game at the same kind of venue as the game before it: {1, -1, -1, 1}
            // has one. Each comparison adds 0 or 1.
            int clubBreaks = 0;
            for (std::size_t i = 1; i < v.size(); ++i)
                clubBreaks += v[i] == v[i - 1];
            EXPECT_LE(clubBreaks, 3) << "n=" << n << " club " << c;
            // Summed over the clubs for the check after the loop: 18 clubs must come to exactly
            // 48, four clubs to 6 and two clubs to 0.
            breaks += clubBreaks;
        }
        // 3n-6 breaks is the least a mirrored double round robin of an even
        // count can have; an odd count needs none within a half.
        if (n % 2 == 0)
            EXPECT_EQ(breaks, 3 * n - 6) << "n=" << n;
        else
            EXPECT_LE(breaks, n) << "n=" << n;
    }
}

TEST(Schedule, FourClubsCannotAvoidThreeInARow) {
    // Every order of the three rounds and every choice of home sides: the
    // exception of the bound is a property of the count, not of the method.
    const std::vector<std::vector<Pairing>> matchings = {
        {{0, 1}, {2, 3}}, {{0, 2}, {1, 3}}, {{0, 3}, {1, 2}}};
    // Starts above anything reachable, since each club has six games and no run can be longer than
    // that.
    int best = 99;
    // Must start sorted: next_permutation returns false on wrapping round to the sorted order, so
    // only this start visits all six orders. With 64 flips each, 384 schedules are tried.
    int order[3] = {0, 1, 2};
    do {
        // One bit for each of the six games of the first half, hence 2^6 = 64 values. flips = 5,
        // binary 101, swaps the sides of the first and the third game.
        for (int flips = 0; flips < 64; ++flips) {
            Schedule s;
            s.clubs = clubNames(4);
            // Runs on across the three rounds, so it is declared outside their loop. Reset per
            // round, it would tie the sides of later rounds to those of the first.
            int bit = 0;
            for (int r : order) {
                ScheduleDay day;
                // Taken by value, because the swap must not alter `matchings`, which the next
                // schedule uses again.
                for (Pairing p : matchings[static_cast<std::size_t>(r)]) {
                    if (flips >> bit++ & 1)
                        std::swap(p.home, p.away);
                    day.pairings.push_back(p);
                }
                s.days.push_back(day);
            }
            // The bound is the fixed 3, not the size of s.days, which grows inside the loop.
            // `back` is complete before it is appended, as push_back may move the matchdays that
            // the inner loop refers to.
            for (int r = 0; r < 3; ++r) {
                ScheduleDay back;
                for (const Pairing& p : s.days[static_cast<std::size_t>(r)].pairings)
                    back.pairings.push_back({p.away, p.home});
                s.days.push_back(back);
            }
            // The longest run of any club in this one schedule; `best` keeps the smallest such
            // value over all schedules.
            int worst = 0;
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, longestRun(venues(s, c)));
            best = std::min(best, worst);
        }
    } while (std::next_permutation(order, order + 3));
    // Equality says two things: no schedule stays below 3, and at least one reaches it. That
    // justifies the exception for n == 4 in the test above.
    EXPECT_EQ(best, 3);
}

TEST(Schedule, SwapKeepsEveryPairingOnceEachWay) {
    Schedule s = GenerateSchedule(clubNames(18));
    // A copy, because the swap rewrites the pairing in place and the old sides are needed
    // afterwards.
    const Pairing p = s.days[4].pairings[3];
    int backDay = 0;
    int backIndex = 0;
    // Asks for the same clubs with the sides reversed, which is the return game, and receives its
    // matchday and position through the last two arguments.
    ASSERT_TRUE(FindPairing(s, p.away, p.home, backDay, backIndex));
    // Turning one game alone would put one ordered pairing in the plan twice and lose the other.
    // The return game has to turn with it, as the next checks demand.
    ASSERT_TRUE(SwapHomeAway(s, 4, 3));
    EXPECT_EQ(s.days[4].pairings[3], (Pairing{p.away, p.home}));
    EXPECT_EQ(
        s.days[static_cast<std::size_t>(backDay)].pairings[static_cast<std::size_t>(backIndex)], p);
    expectDoubleRoundRobin(s, 18);
    // Both calls go one past the end: 18 clubs have nine games a matchday, index 0 to 8, and 34
    // matchdays, index 0 to 33.
    EXPECT_FALSE(SwapHomeAway(s, 4, 9));
    EXPECT_FALSE(SwapHomeAway(s, 34, 0));
}

TEST(Schedule, MoveToLaterAndToNewMatchday) {
    Schedule s = GenerateSchedule(clubNames(18));
    const Pairing p = s.days[0].pairings[2];
    // Source day, position and target day all count from 0. The game leaves day 0 with eight
    // pairings and is appended behind those of day 20.
    ASSERT_TRUE(MovePairing(s, 0, 2, 20));
    EXPECT_EQ(s.days[0].pairings.size(), 8u);
    EXPECT_EQ(s.days[20].pairings.back(), p);
    // Everybody else still plays on day 0, so exactly the two clubs of the moved game are idle.
    // The expected list is in ascending index order, whichever of them is at home.
    EXPECT_EQ(IdleClubs(s, 0),
              (std::vector<int>{std::min(p.home, p.away), std::max(p.home, p.away)}));
    // `moved` is set because both clubs now appear twice on day 20; every ordered pairing must
    // still occur once.
    expectDoubleRoundRobin(s, 18, true);
    // One past the last matchday adds a matchday for a postponed game.
    ASSERT_TRUE(MovePairing(s, 20, 9, 34));
    // Day 20 held nine games of its own, so the one moved there sat at index 9. Target 34 equalled
    // the number of matchdays, and the list grew to 35.
    ASSERT_EQ(s.days.size(), 35u);
    EXPECT_EQ(s.days[34].pairings, std::vector<Pairing>{p});
    // With 35 matchdays, 35 would be the next new one; 36 would leave a gap and is refused. The
    // line after fails on the position, as day 0 has only index 0 to 7 left.
    EXPECT_FALSE(MovePairing(s, 0, 0, 36));
    EXPECT_FALSE(MovePairing(s, 0, 8, 3));
    expectDoubleRoundRobin(s, 18, true);
}

TEST(Schedule, DatesEnteredAndSpreadWeekly) {
    struct Case {
        const char* text;
        bool ok;
        // The date as FormatDate writes it, without leading zeros: "01.09.1995" becomes
        // "1.9.1995". Compared only for accepted input.
        const char* stored;
    };
    // The cases pin the rules: 29 February only in a leap year, dot or slash but not mixed, a year
    // of four digits, and no year as early as 1899.
    for (const Case& c :
         {Case{"12.8.1995", true, "12.8.1995"}, Case{"01.09.1995", true, "1.9.1995"},
          Case{"29.2.1996", true, "29.2.1996"}, Case{"29.2.1995", false, ""},
          Case{"31.4.2000", false, ""}, Case{"1/9/1995", true, "1.9.1995"},
          Case{"1.9/1995", false, ""}, Case{"1.9.95", false, ""}, Case{"", false, ""},
          Case{"1.13.1995", false, ""}, Case{"1.1.1899", false, ""}, Case{"x.1.1995", false, ""}}) {
        int d = 0;
        int m = 0;
        int y = 0;
        EXPECT_EQ(ParseDate(c.text, d, m, y), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(FormatDate(d, m, y), c.stored);
        }
    }
    Schedule s = GenerateSchedule(clubNames(18));
    // The given date goes to the first matchday and each later one adds seven days: index 3 is 21
    // days after 12 August, which is 2 September.
    SpreadDatesWeekly(s, 12, 8, 1995);
    EXPECT_EQ(s.days[0].date, "12.8.1995");
    EXPECT_EQ(s.days[1].date, "19.8.1995");
    EXPECT_EQ(s.days[3].date, "2.9.1995");
    EXPECT_EQ(s.days[20].date, "30.12.1995");
    EXPECT_EQ(s.days[21].date, "6.1.1996"); // over the turn of the year
    // 22 + 7 = 29 stays within February because 1996 is a leap year.
    EXPECT_EQ(AddWeeks(22, 2, 1996, 1), "29.2.1996");
}

TEST(Schedule, FileReadBackByteForByte) {
    TempWorkDir dir;
    // The odd count brings idle clubs into the file. The names below add umlauts, a comma inside a
    // quoted name and a macron, which is also the character of the separator lines.
    std::vector<std::string> names = clubNames(17);
    names[0] = "Borussia Mönchengladbach";
    names[1] = "Fortuna Düsseldorf, 1895";
    names[2] = "Spielvgg. ¯ Fürth";
    Schedule s = GenerateSchedule(names);
    SpreadDatesWeekly(s, 5, 8, 1995);
    // An empty date is valid and must come back empty, not as the date of a neighbouring matchday.
    s.days[3].date.clear();
    ASSERT_TRUE(SwapHomeAway(s, 2, 1));
    // Day 30 exists already. The move after it goes to 34, one past the 34 matchdays of 17 clubs,
    // so the file also has to carry an added matchday.
    ASSERT_TRUE(MovePairing(s, 1, 0, 30));
    ASSERT_TRUE(MovePairing(s, 5, 0, 34));
    const std::string file = ScheduleFileName("ligaregi.dat");
    EXPECT_EQ(file, "ligaregi.spl");
    ASSERT_TRUE(WriteScheduleFile(file, s).ok());
    const std::string bytes = readBytes(file);
    // The string in memory is UTF-8 with two bytes for ö; the file holds the single Windows-1252
    // byte F6.
    EXPECT_NE(bytes.find("\"Borussia M\xF6nchengladbach\"\r\n"), std::string::npos);
    // The file numbers matchdays from 1, so days[0] is "Spieltag,1" and the cleared days[3] is
    // "Spieltag,4".
    EXPECT_NE(bytes.find("Spieltag,1,\"5.8.1995\"\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("Spieltag,4,\"\"\r\n"), std::string::npos);
    EXPECT_EQ(bytes.substr(0, 4), "17\r\n");

    Schedule back;
    ASSERT_TRUE(ReadScheduleFile(file, back).ok());
    EXPECT_EQ(back, s);
    ASSERT_TRUE(WriteScheduleFile("zweite.spl", back).ok());
    // Writing what was read must give the same bytes, which also catches differences that
    // comparing the two schedules would not show.
    EXPECT_EQ(readBytes("zweite.spl"), bytes);
    EXPECT_EQ(ScheduleFileName("anliga01.DAT"), "anliga01.spl");
    EXPECT_EQ(ScheduleTextFileName("ligaeins.dat"), "ligaeins.spt");
}

TEST(Schedule, WriterRefusesWhatTheFileCannotHold) {
    TempWorkDir dir;
    std::string bytes;
    Schedule twins = GenerateSchedule({"A", "B", "A"});
    EXPECT_NE(FormatScheduleFile("x.spl", twins, bytes).message.find("Zwei Vereine"),
              std::string::npos);
    // Names stand between double quotes in the file, so a quote inside a name cannot be stored.
    Schedule quote = GenerateSchedule({"A", "B\"C"});
    EXPECT_FALSE(FormatScheduleFile("x.spl", quote, bytes).ok());
    // Windows-1252 has no code for Ł, and the message has to name that character so that the user
    // can find it.
    Schedule foreign = GenerateSchedule({"A", "Z\xE2\x82\xAC\xE2\x84\xA2\xC5\x81"}); // Ł
    EXPECT_NE(FormatScheduleFile("x.spl", foreign, bytes).message.find("Ł"), std::string::npos);
    Schedule twice = GenerateSchedule(clubNames(4));
    // Day 0 receives a copy of a game of day 1, so the same ordered pairing stands in the plan
    // twice.
    twice.days[0].pairings.push_back(twice.days[1].pairings[0]);
    EXPECT_FALSE(FormatScheduleFile("x.spl", twice, bytes).ok());
    EXPECT_FALSE(fs::exists("x.spl"));
}

TEST(Schedule, BadFilesRefusedWithTheirLine) {
    struct Case {
        const char* fixture;
        const char* line;
        // A part of the expected message, enough to tell the reasons apart without fixing the full
        // wording.
        const char* says;
    };
    const Case cases[] = {
        {"schedule-empty.spl", "Zeile 1", "leer"},
        {"schedule-count-57.spl", "Zeile 1", "nicht zwischen 2 und 56"},
        {"schedule-count-text.spl", "Zeile 1", "Anzahl der Vereine"},
        {"schedule-short-clubs.spl", "Zeile 3", "nach 2 von 4 Vereinen"},
        {"schedule-twin-club.spl", "Zeile 4", "zweimal in der Liste"},
        {"schedule-unknown-club.spl", "Zeile 7", "nicht in der Liste der Vereine"},
        {"schedule-same-club.spl", "Zeile 7", "gegen sich selbst"},
        {"schedule-pairing-twice.spl", "Zeile 9", "zweimal im Plan"},
        {"schedule-day-order.spl", "Zeile 8", "Spieltag 2 erwartet"},
        {"schedule-bad-date.spl", "Zeile 6", "kein Datum"},
        {"schedule-open-quote.spl", "Zeile 7", "nicht geschlossen"},
        {"schedule-before-day.spl", "Zeile 6", "vor dem ersten Spieltag"},
        {"schedule-no-day.spl", "Zeile 5", "keinen Spieltag"},
        {"schedule-garbage.spl", "Zeile 7", "erwartet"},
    };
    for (const Case& c : cases) {
        const fs::path path = fs::path(TABULIGA_FIXTURES) / "bad" / c.fixture;
        // Checked first, because a missing fixture would also make the read fail and could pass
        // for a refusal.
        ASSERT_TRUE(fs::exists(path)) << c.fixture;
        // The target starts filled, so that a reader storing anything before it meets the error is
        // caught by the comparison with `before`.
        Schedule out = GenerateSchedule(clubNames(3));
        const Schedule before = out;
        const Status s = ReadScheduleFile(path.string(), out);
        ASSERT_FALSE(s.ok()) << c.fixture;
        EXPECT_NE(s.message.find(c.line), std::string::npos) << c.fixture << ": " << s.message;
        EXPECT_NE(s.message.find(c.says), std::string::npos) << c.fixture << ": " << s.message;
        EXPECT_NE(s.message.find(c.fixture), std::string::npos) << s.message;
        EXPECT_EQ(out, before) << c.fixture;
    }
}

TEST(Schedule, HugeFileRefusedBeforeReading) {
    TempWorkDir dir;
    {
        // Seeking past the end and writing one byte gives a file of MaxScheduleFileBytes + 11
        // bytes without producing its content. The block closes the stream before the file is
        // read.
        std::ofstream out("gross.spl", std::ios::binary);
        out.seekp(static_cast<std::streamoff>(MaxScheduleFileBytes) + 10);
        out.put('\n');
    }
    Schedule out;
    const Status s = ReadScheduleFile("gross.spl", out);
    EXPECT_NE(s.message.find("zu groß"), std::string::npos) << s.message;
}

TEST(Schedule, TextPerMatchdayAndPerClub) {
    // With three clubs each matchday has one game and one idle club, and there are six matchdays.
    std::vector<std::string> names = {"Bayern München", "Hamburger SV", "VfL Bochum"};
    Schedule s = GenerateSchedule(names);
    SpreadDatesWeekly(s, 5, 8, 1995);
    TextMedium days;
    // The last two arguments are the first and last matchday, counted from 0 and both included: 0,
    // 0 prints just the first.
    renderScheduleDays(days, s, "Regionalliga", 0, 0);
    const std::string& text = days.content();
    // Heading, separator, empty line, matchday heading, one pairing, the idle club.
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> out;
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t end = text.find("\r\n", pos);
            out.push_back(text.substr(pos, end - pos));
            // Steps over the CR LF, so after the last line pos equals the size and no empty entry
            // is added.
            pos = end + 2;
        }
        return out;
    }();
    ASSERT_EQ(lines.size(), 6u) << text;
    // 12 letters and 17 blanks put "Spielplan" in column 30. The matchday heading takes 13 columns
    // and 16 blanks, so its date starts in the same column.
    EXPECT_EQ(lines[0], "Regionalliga" + std::string(17, ' ') + "Spielplan");
    EXPECT_EQ(lines[3], "  1. Spieltag" + std::string(16, ' ') + "5.8.1995");
    const Pairing p = s.days[0].pairings[0];
    const std::string home = names[static_cast<std::size_t>(p.home)];
    EXPECT_EQ(lines[4].substr(0, 4 + home.size()), "    " + home);
    // Compared up to the end of the line, so nothing may follow the name of the away club.
    EXPECT_EQ(lines[4].substr(lines[4].find(" - ")),
              " - " + names[static_cast<std::size_t>(p.away)]);
    EXPECT_NE(lines[5].find("spielfrei"), std::string::npos);

    TextMedium club;
    renderScheduleClub(club, s, "Regionalliga", 0);
    // Heading, separator, empty, column heads, then one line per matchday (6).
    std::size_t count = 0;
    for (std::size_t pos = 0; (pos = club.content().find("\r\n", pos)) != std::string::npos;
         pos += 2)
        ++count;
    // An idle matchday gets a line too. Club 0 has two home games, two away games and two idle
    // days, so all three words checked next must occur.
    EXPECT_EQ(count, 4u + 6u);
    EXPECT_NE(club.content().find("Heim"), std::string::npos);
    EXPECT_NE(club.content().find("Gast"), std::string::npos);
    EXPECT_NE(club.content().find("spielfrei"), std::string::npos);
    // Ten and more matchdays end their number in the same column.
    Schedule big = GenerateSchedule(clubNames(6));
    // Six clubs give ten matchdays, index 0 to 9, just enough for a number of two digits.
    TextMedium all;
    renderScheduleDays(all, big, "X", 0, 9);
    EXPECT_NE(all.content().find("\r\n  9. Spieltag"), std::string::npos);
    EXPECT_NE(all.content().find("\r\n 10. Spieltag"), std::string::npos);
}

namespace {

// Results carry club names, not indices, so the pairing is translated through s.clubs. `matchday`
// counts from 1, while the index into s.days counts from 0. Every game ends 1:0.
void book(ResultsFile& r, const Schedule& s, int matchday, const Pairing& p) {
    AddMatch(r, matchday, 0, s.clubs[static_cast<std::size_t>(p.home)],
             s.clubs[static_cast<std::size_t>(p.away)], 1, 0);
}

} // namespace

TEST(SchedulePlay, OpeningMatchdayAndPresetOrder) {
    Schedule s = GenerateSchedule(clubNames(4)); // 6 matchdays of 2 pairings
    ResultsFile r;
    // The clubs take the names of the schedule, since names are what links booked results to
    // pairings.
    LeagueData league;
    league.count = 4;
    for (int i = 0; i < 4; ++i)
        league.clubs[static_cast<std::size_t>(i)].Name = s.clubs[static_cast<std::size_t>(i)];
    StartPart(r, league, 0);

    // `played` describes the results at the time of the call, so it is computed anew after each
    // booking or move.
    PlayedGames played = PlayedFromResults(s, r);
    EXPECT_EQ(OpeningMatchday(s, played), 0);
    EXPECT_EQ(PresetOrder(s, 0, played), s.days[0].pairings);

    // Matchday 1 half played: it stays the one to open, with what is left.
    book(r, s, 1, s.days[0].pairings[1]);
    played = PlayedFromResults(s, r);
    EXPECT_EQ(OpeningMatchday(s, played), 0);
    EXPECT_EQ(PresetOrder(s, 0, played), std::vector<Pairing>{s.days[0].pairings[0]});

    // The open game of matchday 1 is postponed: matchday 2 is booked, then
    // matchday 3 offers its own first and the postponed game after them.
    book(r, s, 2, s.days[1].pairings[0]);
    book(r, s, 2, s.days[1].pairings[1]);
    played = PlayedFromResults(s, r);
    // lastBooked is a matchday number counted from 1, whereas OpeningMatchday returns an index
    // from 0. The 2 below therefore means matchday 3.
    EXPECT_EQ(played.lastBooked, 2);
    EXPECT_EQ(OpeningMatchday(s, played), 2);
    const std::vector<Pairing> order = PresetOrder(s, 2, played);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], s.days[2].pairings[0]);
    EXPECT_EQ(order[1], s.days[2].pairings[1]);
    EXPECT_EQ(order[2], s.days[0].pairings[0]);

    // A moved game counts on the matchday it was moved to.
    ASSERT_TRUE(MovePairing(s, 0, 0, 4));
    played = PlayedFromResults(s, r);
    EXPECT_EQ(ScheduledDayOf(s, s.days[4].pairings.back()), 4);
    // Only the booked game is left on day 0. Day 4 has its own two games and the one moved there,
    // which makes three.
    EXPECT_TRUE(OpenPairings(s, 0, played).empty());
    EXPECT_EQ(OpenPairings(s, 4, played).size(), 3u);

    // Everything played: the day after the last booked.
    for (int d = 2; d < 6; ++d)
        for (const Pairing& p : s.days[static_cast<std::size_t>(d)].pairings)
            book(r, s, d + 1, p);
    played = PlayedFromResults(s, r);
    // The highest matchday booked is 6, and index 6 would lie past the end, so the last matchday,
    // index 5, is returned with nothing left to offer.
    EXPECT_EQ(OpeningMatchday(s, played), 5);
    EXPECT_TRUE(PresetOrder(s, 5, played).empty());

    // Only the current part counts; results of clubs the schedule lacks are left out.
    AddMatch(r, 7, 0, "Fremd", s.clubs[0], 1, 1);
    // A new part begins without games, so the bookings above no longer count and the plan opens at
    // its first matchday again.
    StartPart(r, league, 0);
    played = PlayedFromResults(s, r);
    EXPECT_EQ(played.lastBooked, 0);
    EXPECT_EQ(OpeningMatchday(s, played), 0);
}
