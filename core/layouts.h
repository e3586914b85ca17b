// The six table layouts (league and eternal, each on screen, in the text file
// and on paper) as data: heading lines of placed pieces and one row of items.
#pragma once

#include <string_view>
#include <vector>

enum class LayoutId {
    LeagueScreen,
    LeagueText,
    LeaguePaper,
    EternalScreen,
    EternalText,
    EternalPaper
};

struct HeadPiece {
    enum Kind { Text, Title, Date, Separator };
    int column; // 0: directly after what came before
    Kind kind;
    std::string_view text = {}; // Text only
    int length = 0;             // Separator only: count of macrons
};

struct RowItem {
    enum Field {
        Rank,
        Name,
        Games,
        Won,
        Drawn,
        Lost,
        GoalsFor,
        GoalsAgainst,
        PlusPoints,
        MinusPoints,
        Colon
    };
    Field field;
    int base;
    int steps; // right-alignment steps of a number item
};

struct Layout {
    std::vector<std::vector<HeadPiece>> head; // an empty line is an empty vector
    std::vector<RowItem> row;
};

const Layout& layoutFor(LayoutId id);
