/*
 * Supplies the captions of the user leagues and keeps them in their names file. Reading fetches
 * the bytes under a size limit and passes them to the list parser. Writing builds the whole text
 * in memory, checks and encodes it, and only then replaces the file, so a name that cannot be
 * stored leaves the old file as it was.
 */
#include "core/league_names.h"

#include "core/data_file.h"
#include "core/file_io.h"
#include "core/name_list.h"
#include "core/read_limits.h"
#include "core/text1252.h"

#include <cstdio>

const std::vector<std::string>& DefaultLeagueNames() {
    // Built once, at the first call. The groups add up to 1 + 4 + 4 + 8 + 9 + 1 + 3 = 30, one
    // caption for each of the UserLeagueSlots.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n{"Verbandsliga"};
        for (const char* region : {"Nord", "Süd", "West", "Ost"})
            n.push_back(std::string("Landesliga ") + region);
        for (const char* region : {"Nord", "Süd", "West", "Ost"})
            n.push_back(std::string("Bezirksliga ") + region);
        for (int i = 1; i <= 8; ++i)
            n.push_back("Kreisliga A (" + std::to_string(i) + ")");
        for (int i = 1; i <= 9; ++i)
            n.push_back("Kreisliga B (" + std::to_string(i) + ")");
        n.push_back("Kreisliga B (19)");
        for (const char* age : {"A", "B", "C"})
            n.push_back(std::string("Verbandsliga ") + age + "-Jugend");
        return n;
    }();
    return names;
}

Status ReadLeagueNames(std::vector<std::string>& names) {
    names.clear();
    std::string bytes;
    if (Status s = ReadDataFile(LeagueNamesFile, bytes, read_limits::NameListBytes); !s)
        return s;
    // The parser's count is not passed on; the caller sees only the names.
    std::int16_t count = 0;
    return ParseNameList(bytes, LeagueNamesFile, count, names);
}

Status WriteLeagueNames(const std::vector<std::string>& names) {
    std::string text = std::to_string(names.size()) + "\r\n";
    for (const std::string& name : names) {
        // Names are written without any escaping, so a quote inside one would end the item early.
        if (name.find('"') != std::string::npos)
            return Status::failure("Die Datei " + file_io::quotedName(LeagueNamesFile) +
                                   " wird nicht geschrieben: Der Name „" + name +
                                   "“ enthält ein Anführungszeichen.");
        text += '"' + name + "\"\r\n";
    }
    std::string bad;
    const auto encoded = text1252::encode(text, &bad);
    if (!encoded)
        return Status::failure("Die Datei " + file_io::quotedName(LeagueNamesFile) +
                               " wird nicht geschrieben: Das Zeichen „" + bad +
                               "“ kann in der Datei nicht gespeichert werden.");
    return file_io::replaceAtomically(LeagueNamesFile, *encoded);
}

std::string UserLeagueFile(int slot) {
    // Slot 7 gives "anliga07.DAT", 12 characters and the terminator.
    char name[16];
    std::snprintf(name, sizeof name, "anliga%02d.DAT", slot);
    return name;
}
