// The files of data/, as a user's working directory gets them: the all-time
// table holds the real figures, every file is clean Windows-1252 with CR LF,
// every table follows the two-point rule, and the reference list spells each
// club exactly as the all-time table does (the season end matches names to
// the letter).
#include "core/file_io.h"
#include "core/item_reader.h"
#include "core/league_store.h"
#include "core/ranking.h"
#include "core/read_limits.h"
#include "core/text1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {

const std::string kData = TABULIGA_DATA;

const std::vector<std::string> kDelivered = {"ligaewig.dat", "referenz.dat", "lignamen.dat",
                                             "bedien.txt",   "info.txt",     "statis1.dat",
                                             "statis2.dat"};

std::string bytesOf(const std::string& name) {
    std::string bytes;
    const Status s = file_io::readAll(kData + "/" + name, bytes, read_limits::TextFileBytes);
    EXPECT_TRUE(s.ok()) << s.message;
    return bytes;
}

struct Expected {
    int games, won, drawn, lost, goalsFor, goalsAgainst, plus, minus;
};

// The facts table that script/make-data.py writes ligaewig.dat from (its
// sources are in script/facts/SOURCES.md).
std::map<std::string, Expected> expectedEternal() {
    std::ifstream in(std::string(TABULIGA_FACTS) + "/eternal_1963-1995.csv");
    EXPECT_TRUE(in.good());
    std::map<std::string, Expected> out;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            EXPECT_EQ(line,
                      "club,games,won,drawn,lost,goals_for,goals_against,plus_points,minus_points");
            header = false;
            continue;
        }
        std::stringstream row(line);
        std::string name, cell;
        std::getline(row, name, ',');
        std::vector<int> n;
        while (std::getline(row, cell, ','))
            n.push_back(std::stoi(cell));
        EXPECT_EQ(n.size(), 8u) << line;
        if (n.size() == 8)
            out[name] = {n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]};
    }
    return out;
}

std::vector<std::string> referenceNames() {
    const std::string text = text1252::decode(bytesOf("referenz.dat"));
    ItemReader reader(text, "referenz.dat");
    std::int16_t count = 0;
    EXPECT_TRUE(reader.readNumber(count).ok());
    std::vector<std::string> names(static_cast<std::size_t>(count));
    for (std::string& name : names)
        EXPECT_TRUE(reader.readString(name).ok());
    EXPECT_TRUE(reader.atEnd());
    return names;
}

// A name reduced so that spellings of one club meet: no case, umlauts and ß
// as their base letters ("ue" as "u" too), no blanks or punctuation.
std::string spellingKey(const std::string& name) {
    std::string latin = *text1252::encode(name);
    std::string out;
    for (unsigned char c : latin) {
        switch (c) {
        case 0xE4:
        case 0xC4:
            c = 'a';
            break;
        case 0xF6:
        case 0xD6:
        case 0xF8:
            c = 'o';
            break;
        case 0xFC:
        case 0xDC:
            c = 'u';
            break;
        case 0xDF:
            out += "ss";
            continue;
        default:
            break;
        }
        if (std::isalnum(c))
            out += static_cast<char>(std::tolower(c));
    }
    std::string folded;
    for (std::size_t i = 0; i < out.size(); ++i) {
        folded += out[i];
        if ((out[i] == 'a' || out[i] == 'o' || out[i] == 'u') && i + 1 < out.size() &&
            out[i + 1] == 'e')
            ++i;
    }
    return folded;
}

// German dictionary order (DIN 5007, first form): umlauts as their base
// letters, ß as "ss", no case; blanks and punctuation count, so "1. FC …"
// comes before "Alemannia".
std::string dictionaryKey(const std::string& name) {
    std::string out;
    const std::string latin = *text1252::encode(name);
    for (unsigned char c : latin) {
        switch (c) {
        case 0xE4:
        case 0xC4:
            out += 'a';
            break;
        case 0xF6:
        case 0xD6:
            out += 'o';
            break;
        case 0xFC:
        case 0xDC:
            out += 'u';
            break;
        case 0xDF:
            out += "ss";
            break;
        default:
            out += static_cast<char>(std::tolower(c));
            break;
        }
    }
    return out;
}

} // namespace

TEST(DeliveredData, ReferenceListInGermanAlphabeticalOrder) {
    const std::vector<std::string> names = referenceNames();
    ASSERT_EQ(names.size(), 52u);
    EXPECT_EQ(names.front(), "1. FC Kaiserslautern");
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_LT(dictionaryKey(names[i - 1]), dictionaryKey(names[i]))
            << names[i - 1] << " before " << names[i];
    // Umlauts sort as their base letters.
    const auto at = [&](const std::string& n) {
        return std::find(names.begin(), names.end(), n) - names.begin();
    };
    EXPECT_LT(at("1. FC Köln"), at("1. FC Nürnberg"));
    EXPECT_LT(at("Borussia Mönchengladbach"), at("Borussia Neunkirchen"));
}

TEST(DeliveredData, EternalTableHoldsTheRealFigures) {
    const auto expected = expectedEternal();
    ASSERT_EQ(expected.size(), 44u);
    LeagueData eternal;
    const Status s = ReadLeagueFile(kData + "/ligaewig.dat", eternal);
    ASSERT_TRUE(s.ok()) << s.message;
    ASSERT_EQ(eternal.count, 44);
    // The heading shows in the status panel and heads ligaewig.txt; up to 31
    // characters keep "Stand:" on its line.
    EXPECT_NE(eternal.title.find("Ewige Tabelle"), std::string::npos) << eternal.title;
    EXPECT_LE(text1252::length(eternal.title), 31u);
    std::set<std::string> seen;
    for (int i = 0; i < eternal.count; ++i) {
        const ClubRecord& c = eternal.clubs[i];
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(seen.insert(c.Name).second) << "twice in the table";
        const auto it = expected.find(c.Name);
        ASSERT_NE(it, expected.end()) << "not a club of the facts table";
        const Expected& e = it->second;
        EXPECT_EQ(c.Won, e.won);
        EXPECT_EQ(c.Drawn, e.drawn);
        EXPECT_EQ(c.Lost, e.lost);
        EXPECT_EQ(c.GoalsFor, e.goalsFor);
        EXPECT_EQ(c.GoalsAgainst, e.goalsAgainst);
        EXPECT_EQ(c.PlusPoints, e.plus);
        EXPECT_EQ(c.MinusPoints, e.minus);
        EXPECT_EQ((c.PlusPoints + c.MinusPoints) / 2, e.games);
        EXPECT_LE(text1252::length(c.Name), 24u) << "wider than the table layouts";
    }
}

TEST(DeliveredData, EternalTableIsInRankingOrder) {
    // The delivered file holds the clubs in the order the program ranks them.
    LeagueData eternal;
    const Status s = ReadLeagueFile(kData + "/ligaewig.dat", eternal);
    ASSERT_TRUE(s.ok()) << s.message;
    ClubTable ranked = eternal.clubs;
    SortClubs(ranked, eternal.count);
    for (int i = 0; i < eternal.count; ++i)
        EXPECT_EQ(eternal.clubs[i].Name, ranked[i].Name) << "place " << i + 1;
}

class DeliveredFile : public ::testing::TestWithParam<std::string> {};

TEST_P(DeliveredFile, IsWindows1252WithCrLf) {
    const std::string bytes = bytesOf(GetParam());
    ASSERT_FALSE(bytes.empty());
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "the last line has no line end";
    int line = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n')
                << "a CR without LF in line " << line;
        } else if (b == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a LF without CR in line " << line;
            ++line;
        } else {
            // Control characters and the five bytes Windows-1252 leaves unassigned.
            EXPECT_FALSE(b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F ||
                         b == 0x90 || b == 0x9D)
                << "byte " << int(b) << " in line " << line;
        }
    }
    // Bytes that were written as UTF-8 by mistake read as "Ã¼" and the like.
    const std::string text = text1252::decode(bytes);
    EXPECT_EQ(text.find("\xC3\x83"), std::string::npos) << "UTF-8 stored as Windows-1252";
    EXPECT_EQ(text1252::encode(text).value_or(""), bytes);
}

INSTANTIATE_TEST_SUITE_P(AllFiles, DeliveredFile, ::testing::ValuesIn(kDelivered),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(DeliveredData, EveryFileIsWellWithinTheBoundItIsReadWith) {
    // A bound close to a delivered file would refuse it after a small edit.
    const std::map<std::string, std::size_t> bound = {
        {"ligaewig.dat", read_limits::LeagueFileBytes},
        {"referenz.dat", read_limits::NameListBytes},
        {"lignamen.dat", read_limits::NameListBytes},
        {"bedien.txt", read_limits::TextFileBytes},
        {"info.txt", read_limits::TextFileBytes},
        {"statis1.dat", read_limits::TextFileBytes},
        {"statis2.dat", read_limits::TextFileBytes}};
    for (const std::string& name : kDelivered) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(bound.count(name));
        EXPECT_LE(bytesOf(name).size() * 4, bound.at(name));
    }
}

TEST(DeliveredData, EveryTableFollowsTheTwoPointRule) {
    // Every file of data/ in the league file format: the all-time table and
    // any league that may be delivered as a sample.
    std::vector<std::string> tables;
    for (const auto& entry : std::filesystem::directory_iterator(kData)) {
        const std::string name = entry.path().filename().string();
        const bool league =
            name == "ligaewig.dat" || name == "ligaeins.dat" || name == "ligazwei.dat" ||
            name == "ligaregi.dat" || name == "ligaamat.dat" ||
            (name.size() == 12 && name.rfind("anliga", 0) == 0 && name.substr(8) == ".DAT");
        if (league)
            tables.push_back(name);
    }
    ASSERT_FALSE(tables.empty());
    for (const std::string& name : tables) {
        SCOPED_TRACE(name);
        LeagueData table;
        const Status s = ReadLeagueFile(kData + "/" + name, table);
        ASSERT_TRUE(s.ok()) << s.message;
        long won = 0, lost = 0, drawn = 0, goalsFor = 0, goalsAgainst = 0;
        for (int i = 0; i < table.count; ++i) {
            const ClubRecord& c = table.clubs[i];
            SCOPED_TRACE(c.Name);
            EXPECT_EQ(c.PlusPoints, 2 * c.Won + c.Drawn);
            EXPECT_EQ(c.MinusPoints, 2 * c.Lost + c.Drawn);
            won += c.Won;
            lost += c.Lost;
            drawn += c.Drawn;
            goalsFor += c.GoalsFor;
            goalsAgainst += c.GoalsAgainst;
        }
        // Every game has a winner and a loser or two clubs with a draw.
        EXPECT_EQ(won, lost);
        EXPECT_EQ(drawn % 2, 0);
        EXPECT_EQ(goalsFor, goalsAgainst);
    }
}

TEST(DeliveredData, ReferenceListSpellsEveryClubAsTheEternalTable) {
    LeagueData eternal;
    ASSERT_TRUE(ReadLeagueFile(kData + "/ligaewig.dat", eternal).ok());
    const std::vector<std::string> reference = referenceNames();
    ASSERT_FALSE(reference.empty());
    EXPECT_LE(reference.size(), std::size_t(TableSlots));
    std::map<std::string, std::string> byKey;
    for (const std::string& name : reference) {
        EXPECT_TRUE(byKey.emplace(spellingKey(name), name).second)
            << name << " twice in referenz.dat";
        EXPECT_LE(text1252::length(name), 24u) << name;
    }
    for (int i = 0; i < eternal.count; ++i) {
        const std::string& club = eternal.clubs[i].Name;
        const auto it = byKey.find(spellingKey(club));
        // Each club that ever played in the league can be picked, and the
        // season end then adds its season to its line.
        ASSERT_NE(it, byKey.end()) << club << " is not in referenz.dat";
        EXPECT_EQ(it->second, club) << "spelt differently in referenz.dat";
    }
}

TEST(DeliveredData, SpellingKeyMeetsTheUsualVariants) {
    // The key must bring misspellings together, or the test above proves nothing.
    EXPECT_EQ(spellingKey("Bayern München"), spellingKey("Bayern Muenchen"));
    EXPECT_EQ(spellingKey("Borussia Mönchengladbach"), spellingKey("Borussia Moenchengladbach"));
    EXPECT_EQ(spellingKey("Rot-Weiß Oberhausen"), spellingKey("Rot-Weiss Oberhausen"));
    EXPECT_EQ(spellingKey("FC St. Pauli"), spellingKey("FC St Pauli"));
    EXPECT_EQ(spellingKey("1. FC Köln"), spellingKey("1.FC Köln"));
    EXPECT_NE(spellingKey("Fortuna Köln"), spellingKey("Fortuna Düsseldorf"));
    EXPECT_NE(spellingKey("1. FC Köln"), spellingKey("1. FC Nürnberg"));
}
