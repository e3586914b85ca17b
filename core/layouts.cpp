// Columns of every table layout.
#include "core/layouts.h"

namespace {

using P = HeadPiece;
using R = RowItem;

const std::vector<HeadPiece> kEmpty{};

std::vector<RowItem> leagueRow(int rank, int name, int games, int won, int drawn, int lost, int gf,
                               int colon1, int ga, int plus, int colon2, int minus) {
    return {{R::Rank, rank, 1},       {R::Name, name, 0},    {R::Games, games, 1},
            {R::Won, won, 1},         {R::Drawn, drawn, 1},  {R::Lost, lost, 1},
            {R::GoalsFor, gf, 2},     {R::Colon, colon1, 0}, {R::GoalsAgainst, ga, 2},
            {R::PlusPoints, plus, 1}, {R::Colon, colon2, 0}, {R::MinusPoints, minus, 1}};
}

std::vector<RowItem> eternalRow(int rank, int name, int games, int won, int drawn, int lost, int gf,
                                int colon1, int ga, int plus, int colon2, int minus) {
    return {{R::Rank, rank, 1},       {R::Name, name, 0},    {R::Games, games, 3},
            {R::Won, won, 3},         {R::Drawn, drawn, 3},  {R::Lost, lost, 3},
            {R::GoalsFor, gf, 3},     {R::Colon, colon1, 0}, {R::GoalsAgainst, ga, 3},
            {R::PlusPoints, plus, 3}, {R::Colon, colon2, 0}, {R::MinusPoints, minus, 3}};
}

std::vector<HeadPiece> columnHeads(std::string_view first, int spiele, int g, int u, int v,
                                   int tore, int punkte) {
    return {{1, P::Text, first},        {spiele, P::Text, "Spiele"}, {g, P::Text, "g"},
            {u, P::Text, "u"},          {v, P::Text, "v"},           {tore, P::Text, "Tore"},
            {punkte, P::Text, "Punkte"}};
}

std::vector<HeadPiece> titleLine(int title, int stand, int date) {
    return {{title, P::Title}, {stand, P::Text, "Stand:"}, {date, P::Date}};
}

std::vector<HeadPiece> separator(int column, int length) {
    return {{column, P::Separator, {}, length}};
}

const Layout kLeagueScreen{{{{1, P::Text, "                     "},
                             {0, P::Text, "Platz"},
                             {0, P::Text, "       Verein"},
                             {48, P::Text, "Spiele"},
                             {56, P::Text, "g"},
                             {62, P::Text, "u"},
                             {67, P::Text, "v"},
                             {73, P::Text, "Tore"},
                             {84, P::Text, "Punkte"}}},
                           leagueRow(16, 20, 50, 55, 61, 66, 72, 75, 78, 84, 87, 89)};

const Layout kLeagueText{{kEmpty, titleLine(1, 32, 41), separator(1, 50), kEmpty,
                          columnHeads("Platz       Verein", 33, 41, 46, 51, 58, 69),
                          separator(1, 77)},
                         leagueRow(1, 5, 35, 40, 46, 51, 57, 60, 63, 69, 72, 74)};

const Layout kLeaguePaper{{kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, titleLine(10, 42, 49),
                           separator(10, 58), kEmpty,
                           columnHeads("Platz  Verein", 30, 39, 43, 47, 52, 63), separator(1, 69)},
                          leagueRow(2, 5, 34, 38, 42, 46, 51, 55, 58, 62, 65, 67)};

const Layout kEternalScreen{
    {columnHeads("             Platz    Verein", 42, 51, 57, 62, 69, 85), separator(9, 74)},
    eternalRow(10, 14, 44, 51, 56, 61, 68, 73, 77, 85, 90, 94)};

const Layout kEternalText{{kEmpty, titleLine(1, 32, 41), separator(1, 50), kEmpty,
                           columnHeads("Platz    Verein", 32, 41, 46, 51, 59, 75),
                           separator(1, 85)},
                          eternalRow(2, 5, 34, 41, 46, 51, 58, 63, 67, 75, 80, 84)};

const Layout kEternalPaper{
    {kEmpty,
     kEmpty,
     {{1, P::Text, "      Ewige Tabelle der Bundesliga     Stand: "}, {0, P::Date}},
     {{1, P::Text, "      "}, {0, P::Separator, {}, 50}},
     kEmpty,
     columnHeads("Platz  Verein", 29, 38, 43, 48, 56, 69),
     separator(1, 79)},
    eternalRow(2, 5, 33, 38, 43, 48, 54, 57, 61, 68, 71, 75)};

} // namespace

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
    case LayoutId::EternalPaper:
        break;
    }
    return kEternalPaper;
}
