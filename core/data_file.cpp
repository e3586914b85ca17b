/*
 * Loads a data file as Windows-1252 and turns away UTF-8 content. ReadDataFile reads the bytes,
 * and if they look like UTF-8 it converts them in memory, asks through AskToConvertUtf8 and
 * rewrites the file before handing the new bytes on. RefuseUtf8 only judges the bytes it is given
 * and neither asks nor writes.
 */
#include "core/data_file.h"

#include "core/file_io.h"
#include "core/text1252.h"

namespace {

std::string utf8Said(const std::string& file) {
    return "Die Datei " + file_io::quotedName(file) +
           " ist in UTF-8 gespeichert (wie neuere Editoren speichern), Tabuliga liest seine "
           "Dateien aber in Windows-1252: Umlaute kämen falsch heraus („MÃ¼nchen“ statt "
           "„München“).";
}

} // namespace

Status RefuseUtf8(std::string_view bytes, const std::string& file) {
    if (!text1252::looksLikeUtf8(bytes))
        return Status::success();
    return Status::failure(utf8Said(file) + " Sie wird nicht geladen.");
}

Status ReadDataFile(const std::string& file, std::string& bytes, std::size_t maxBytes) {
    if (Status s = file_io::readAll(file, bytes, maxBytes); !s)
        return s;
    if (!text1252::looksLikeUtf8(bytes))
        return Status::success();
    std::string_view text = bytes;
    // Windows-1252 has no character for the byte order mark, so the encoding would fail on it.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::string bad;
    // Encoded before the question, so that only a conversion that can be done is offered.
    auto converted = text1252::encode(text, &bad);
    if (!converted)
        return Status::failure(utf8Said(file) + " Sie enthält das Zeichen „" + bad + "“ (" +
                               text1252::codeOf(bad) +
                               "), das es in Windows-1252 nicht gibt, und kann deshalb nicht "
                               "umgewandelt werden. Sie wird nicht geladen.");
    const std::string question = utf8Said(file) +
                                 "\n\nSoll die Datei jetzt nach Windows-1252 umgewandelt werden?\n"
                                 "Bei „Nein“ bleibt sie, wie sie ist, und wird nicht geladen.";
    if (!AskToConvertUtf8 || !AskToConvertUtf8(question)) {
        Status declined = Status::failure(utf8Said(file) + " Sie wird nicht geladen.");
        // Without a hook no question was shown, so the failure does not count as answered.
        declined.answered = AskToConvertUtf8 != nullptr;
        return declined;
    }
    // The file comes first: if replacing it fails, the caller gets a failure and not the converted
    // bytes.
    if (Status s = file_io::replaceAtomically(file, *converted); !s)
        return s;
    bytes = std::move(*converted);
    return Status::success();
}
