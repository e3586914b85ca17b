// Columns of every table layout.
#include "core/layouts.h"

namespace {

using P = HeadPiece;
using R = RowItem;

// Stands for a blank heading line. Each layout that lists it gets its own copy, so the same
// constant can appear several times in one head.
const std::vector<HeadPiece> kEmpty{};

// Where the items of a table row start, by name: the base column of each.
struct RowColumns {
    // None of these has a default. The layouts below fill them by designated initialisers, which
    // must follow this order, and a column left out there would become 0 without an error.
    int rank;
    int name;
    int games;
    int won;
    int drawn;
    int lost;
    int goalsFor;
    int goalsColon; // between goals for and against
    int goalsAgainst;
    int plusPoints;
    int pointsColon; // between plus and minus points
    int minusPoints;
};

// The items of a league row at these columns.
std::vector<RowItem> leagueRow(const RowColumns& c) {
    // The third value is the number of alignment steps: two for the goals, one for the other
    // numbers, none for the name and the colons. Both colons use the same field kind and differ
    // only in their column.
    return {{R::Rank, c.rank, 1},
            {R::Name, c.name, 0},
            {R::Games, c.games, 1},
            {R::Won, c.won, 1},
            {R::Drawn, c.drawn, 1},
            {R::Lost, c.lost, 1},
            {R::GoalsFor, c.goalsFor, 2},
            {R::Colon, c.goalsColon, 0},
            {R::GoalsAgainst, c.goalsAgainst, 2},
            {R::PlusPoints, c.plusPoints, 1},
            {R::Colon, c.pointsColon, 0},
            {R::MinusPoints, c.minusPoints, 1}};
}

// The items of an eternal row at these columns, with the alignment steps of
// its larger counters.
std::vector<RowItem> eternalRow(const RowColumns& c) {
    // Same items in the same order as in leagueRow, but with three steps for each number except
    // the rank, which keeps one.
    return {{R::Rank, c.rank, 1},
            {R::Name, c.name, 0},
            {R::Games, c.games, 3},
            {R::Won, c.won, 3},
            {R::Drawn, c.drawn, 3},
            {R::Lost, c.lost, 3},
            {R::GoalsFor, c.goalsFor, 3},
            {R::Colon, c.goalsColon, 0},
            {R::GoalsAgainst, c.goalsAgainst, 3},
            {R::PlusPoints, c.plusPoints, 3},
            {R::Colon, c.pointsColon, 0},
            {R::MinusPoints, c.minusPoints, 3}};
}

// `first` holds the headings of rank and club in one text, with the gap between them as blanks,
// and goes to column 1. The numbers are the start columns of the other headings. A HeadPiece keeps
// only a view of its text, so `first` must outlive the layout; the callers here pass literals.
std::vector<HeadPiece> columnHeads(std::string_view first, int spiele, int g, int u, int v,
                                   int tore, int punkte) {
    return {{1, P::Text, first},        {spiele, P::Text, "Spiele"}, {g, P::Text, "g"},
            {u, P::Text, "u"},          {v, P::Text, "v"},           {tore, P::Text, "Tore"},
            {punkte, P::Text, "Punkte"}};
}

// Title and date are placed without a text, their kind alone says what belongs there. With (1, 32,
// 41) the title starts at column 1, "Stand:" fills 32 to 37 and the date starts at 41.
std::vector<HeadPiece> titleLine(int title, int stand, int date) {
    return {{title, P::Title}, {stand, P::Text, "Stand:"}, {date, P::Date}};
}

// The empty braces stand for the unused text, so that `length` reaches the fourth member.
std::vector<HeadPiece> separator(int column, int length) {
    return {{column, P::Separator, {}, length}};
}

// A single heading line. "Platz" and "Verein" have column 0 and follow directly on the blanks
// before them, so changing the length of those blanks moves both; from "Spiele" on each heading
// has a fixed column of its own.
const Layout kLeagueScreen{{{{1, P::Text, "                     "},
                             {0, P::Text, "Platz"},
                             {0, P::Text, "       Verein"},
                             {48, P::Text, "Spiele"},
                             {56, P::Text, "g"},
                             {62, P::Text, "u"},
                             {67, P::Text, "v"},
                             {73, P::Text, "Tore"},
                             {84, P::Text, "Punkte"}}},
                           leagueRow({.rank = 16,
                                      .name = 20,
                                      .games = 50,
                                      .won = 55,
                                      .drawn = 61,
                                      .lost = 66,
                                      .goalsFor = 72,
                                      .goalsColon = 75,
                                      .goalsAgainst = 78,
                                      .plusPoints = 84,
                                      .pointsColon = 87,
                                      .minusPoints = 89})};

// Heading columns and row columns are separate numbers that nothing ties together: "Spiele" starts
// at 33 while the games item has base 35. Moving a column means changing both the columnHeads call
// and the row.
const Layout kLeagueText{{kEmpty, titleLine(1, 32, 41), separator(1, 50), kEmpty,
                          columnHeads("Platz       Verein", 33, 41, 46, 51, 58, 69),
                          separator(1, 77)},
                         leagueRow({.rank = 1,
                                    .name = 5,
                                    .games = 35,
                                    .won = 40,
                                    .drawn = 46,
                                    .lost = 51,
                                    .goalsFor = 57,
                                    .goalsColon = 60,
                                    .goalsAgainst = 63,
                                    .plusPoints = 69,
                                    .pointsColon = 72,
                                    .minusPoints = 74})};

// Five blank lines come first. The title line and its separator begin at column 10, whereas the
// table heads and the separator below them begin at column 1.
const Layout kLeaguePaper{{kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, titleLine(10, 42, 49),
                           separator(10, 58), kEmpty,
                           columnHeads("Platz  Verein", 30, 39, 43, 47, 52, 63), separator(1, 69)},
                          leagueRow({.rank = 2,
                                     .name = 5,
                                     .games = 34,
                                     .won = 38,
                                     .drawn = 42,
                                     .lost = 46,
                                     .goalsFor = 51,
                                     .goalsColon = 55,
                                     .goalsAgainst = 58,
                                     .plusPoints = 62,
                                     .pointsColon = 65,
                                     .minusPoints = 67})};

// No title or date here, only the column heads and a separator. The blanks that move "Platz" to
// the right are part of the first text, because columnHeads puts that text at column 1.
const Layout kEternalScreen{
    {columnHeads("             Platz    Verein", 42, 51, 57, 62, 69, 85), separator(9, 74)},
    eternalRow({.rank = 10,
                .name = 14,
                .games = 44,
                .won = 51,
                .drawn = 56,
                .lost = 61,
                .goalsFor = 68,
                .goalsColon = 73,
                .goalsAgainst = 77,
                .plusPoints = 85,
                .pointsColon = 90,
                .minusPoints = 94})};

// The same sequence of heading lines as in kLeagueText, with a longer lower separator. The row
// leaves more room for the larger counters: from goals for to the colon it is five columns here
// (58 to 63), three there (57 to 60).
const Layout kEternalText{{kEmpty, titleLine(1, 32, 41), separator(1, 50), kEmpty,
                           columnHeads("Platz    Verein", 32, 41, 46, 51, 59, 75),
                           separator(1, 85)},
                          eternalRow({.rank = 2,
                                      .name = 5,
                                      .games = 34,
                                      .won = 41,
                                      .drawn = 46,
                                      .lost = 51,
                                      .goalsFor = 58,
                                      .goalsColon = 63,
                                      .goalsAgainst = 67,
                                      .plusPoints = 75,
                                      .pointsColon = 80,
                                      .minusPoints = 84})};

// The title is fixed text here, not a Title piece, so titleLine does not fit. The date has column
// 0 and follows directly on "Stand: ", whose last blank is the gap between them; the separator
// below is indented in the same way by a text of blanks.
const Layout kEternalPaper{
    {kEmpty,
     kEmpty,
     {{1, P::Text, "      Ewige Tabelle der Bundesliga     Stand: "}, {0, P::Date}},
     {{1, P::Text, "      "}, {0, P::Separator, {}, 50}},
     kEmpty,
     columnHeads("Platz  Verein", 29, 38, 43, 48, 56, 69),
     separator(1, 79)},
    eternalRow({.rank = 2,
                .name = 5,
                .games = 33,
                .won = 38,
                .drawn = 43,
                .lost = 48,
                .goalsFor = 54,
                .goalsColon = 57,
                .goalsAgainst = 61,
                .plusPoints = 68,
                .pointsColon = 71,
                .minusPoints = 75})};

} // namespace

// Hands out a reference to a constant that lives until the program ends, so nothing is copied and
// the caller may keep it. The constants are built during start-up, so a static initialiser in
// another file must not rely on them.
const Layout& layoutFor(LayoutId id) {
    switch (id) {
    case LayoutId::LeagueScreen:
        return kLeagueScreen;
    case LayoutId::LeagueText:
        return kLeagueText;
    case LayoutId::LeaguePaper:
        return kLeaguePaper;
    case LayoutId::EternalScreen:
        return kEternalScreen;
    case LayoutId::EternalText:
        return kEternalText;
    // Leaves the switch for the return below it, so that every path returns a layout. A new
    // LayoutId without a case of its own would also end there and get the eternal paper layout.
    case LayoutId::EternalPaper:
        break;
    }
    return kEternalPaper;
}
