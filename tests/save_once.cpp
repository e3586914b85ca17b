// Saves once and ends: run by test_safe_replace under the call trace.
//   save_once league <file>   a league of 18 clubs through WriteLeagueFile
//   save_once bytes <file>    a text through file_io::replaceAtomically
#include "core/file_io.h"
#include "core/league_store.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    Status s;
    if (std::strcmp(argv[1], "league") == 0) {
        ClubTable clubs{};
        for (int i = 0; i < 18; ++i) {
            clubs[i].Name = "Verein " + std::to_string(i + 1);
            clubs[i].Won = static_cast<std::int16_t>(i);
        }
        s = WriteLeagueFile(argv[2], 18, "2. Bundesliga", clubs);
    } else {
        s = file_io::replaceAtomically(argv[2], std::string(5000, 'x') + "\r\n");
    }
    if (!s) {
        std::fprintf(stderr, "%s\n", s.message.c_str());
        return 1;
    }
    return 0;
}
