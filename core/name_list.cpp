/*
 * Turns the bytes of a name file into a vector of names: content taken for UTF-8 is refused first,
 * the rest is decoded and read item by item, the count steering the loop. The first fault ends the
 * read.
 */
#include "core/name_list.h"

#include "core/data_file.h"
#include "core/file_io.h"
#include "core/item_reader.h"
#include "core/read_limits.h"
#include "core/text1252.h"

Status ParseNameList(std::string_view bytes, const std::string& file, std::int16_t& count,
                     std::vector<std::string>& names, int* line) {
    names.clear();
    count = 0;
    if (Status s = RefuseUtf8(bytes, file); !s)
        return s;
    const std::string text = text1252::decode(bytes);
    ItemReader reader(text, file);
    if (Status s = reader.readNumber(count); !s)
        return s;
    // Taken before the names move the reader on. When the content is refused or the count can't be
    // read, `line` stays as the caller left it.
    if (line)
        *line = reader.line();
    if (count < 0)
        return Status::failure("Die Datei " + file_io::quotedName(file) +
                               " ist fehlerhaft (Zeile " + std::to_string(reader.line()) +
                               "): Die Anzahl der Namen " + std::to_string(count) +
                               " ist negativ.");
    for (int i = 0; i < count; ++i) {
        std::string name;
        if (Status s = reader.readString(name); !s)
            return s;
        // Counted in characters, not bytes: an "ü" is two bytes in memory but counts once. 100
        // characters pass, 101 are refused.
        if (const std::size_t chars = text1252::length(name); chars > read_limits::NameChars)
            return Status::failure("Die Datei " + file_io::quotedName(file) +
                                   " ist fehlerhaft (Zeile " + std::to_string(reader.line()) +
                                   "): Der Name ist " + std::to_string(chars) +
                                   " Zeichen lang, erlaubt sind höchstens " +
                                   std::to_string(read_limits::NameChars) + ".");
        names.push_back(std::move(name));
    }
    return Status::success();
}
