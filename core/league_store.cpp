// League file reader and writer, and the operations on the one table.
#include "core/league_store.h"

#include "core/data_file.h"
#include "core/file_io.h"
#include "core/item_reader.h"
#include "core/read_limits.h"
#include "core/text1252.h"

namespace {

// The comma goes before the number, so each value is parted from the name or number in front of it
// and the line ends without a comma.
void appendNumber(std::string& out, std::int16_t value) {
    out += ',';
    out += std::to_string(value);
}

// ItemReader ends a quoted item at the next quote and knows no escape, so a text with a quote in
// it could not be read back. `what` is the German subject of the message.
Status checkText(const std::string& file, const std::string& text, const char* what) {
    if (text.find('"') != std::string::npos)
        return Status::failure("Die Datei " + file_io::quotedName(file) +
                               " wird nicht geschrieben: " + what + " „" + text +
                               "“ enthält ein Anführungszeichen.");
    return Status::success();
}

// A name of more than read_limits::NameChars is no name but a broken or
// foreign file; refused before it reaches a list or a table window.
Status checkLength(const ItemReader& reader, const std::string& file, const std::string& text,
                   const char* what) {
    // No more characters than bytes: most names need no count.
    if (text.size() <= read_limits::NameChars)
        return Status::success();
    // Only reached when the bytes exceed the limit. An umlaut takes two bytes in UTF-8, so such a
    // text can still be short enough in characters.
    const std::size_t chars = text1252::length(text);
    if (chars <= read_limits::NameChars)
        return Status::success();
    return Status::failure("Die Datei " + file_io::quotedName(file) + " ist fehlerhaft (Zeile " +
                           std::to_string(reader.line()) + "): " + what + " ist " +
                           std::to_string(chars) + " Zeichen lang, erlaubt sind höchstens " +
                           std::to_string(read_limits::NameChars) + ".");
}

} // namespace

// A failure to read the file returns before `out` is touched; a failure in the parser may leave it
// partly filled.
Status ReadLeagueFile(const std::string& file, LeagueData& out) {
    std::string bytes;
    if (Status s = ReadDataFile(file, bytes, read_limits::LeagueFileBytes); !s)
        return s;
    return ParseLeagueFile(bytes, file, out);
}

// Fills `out` as it goes, reusing the storage of its strings. After a failure it holds a mixture
// of new and earlier values and must not be taken for a league; after a success the slots from
// `count` on still hold what was there before.
Status ParseLeagueFile(std::string_view bytes, const std::string& file, LeagueData& out) {
    if (Status s = RefuseUtf8(bytes, file); !s)
        return s;
    // The reader keeps only a view of this text, so the string has to live as long as the reader
    // does.
    const std::string text = text1252::decode(bytes);
    ItemReader reader(text, file);

    LeagueData& data = out;
    if (Status s = reader.readNumber(data.count); !s)
        return s;
    // Must come before the loop below, which uses the count as its bound for indexing the clubs.
    if (data.count < 0 || data.count > TableSlots)
        return Status::failure("Die Datei " + file_io::quotedName(file) +
                               " ist fehlerhaft (Zeile " + std::to_string(reader.line()) +
                               "): Die Anzahl der Vereine " + std::to_string(data.count) +
                               " liegt nicht zwischen 0 und " + std::to_string(TableSlots) + ".");
    if (Status s = reader.readString(data.title); !s)
        return s;
    if (Status s = checkLength(reader, file, data.title, "Die Überschrift"); !s)
        return s;
    for (int i = 0; i < data.count; ++i) {
        ClubRecord& c = data.clubs[i];
        if (Status s = reader.readString(c.Name); !s)
            return s;
        if (Status s = checkLength(reader, file, c.Name, "Der Vereinsname"); !s)
            return s;
        // The order of the numbers in the file, which FormatLeagueFile has to write in the same
        // way. The line "A",3,1,0,9,2,7,1 gives 3 won, 1 drawn, 0 lost, goals 9:2 and points 7:1.
        std::int16_t* const fields[] = {&c.Won,          &c.Drawn,      &c.Lost,       &c.GoalsFor,
                                        &c.GoalsAgainst, &c.PlusPoints, &c.MinusPoints};
        if (Status s = reader.readNumbers(fields, 7); !s)
            return s;
    }
    // More than the count: the lines behind it would be dropped without a
    // word at the next save, so the count has to be put right first.
    return reader.expectEnd("Die Datei nennt " + std::to_string(data.count) +
                            " Vereine, enthält aber weitere Zeilen.");
}

// `bytes` is assigned only at the very end, so it keeps its old content on any failure.
Status FormatLeagueFile(const std::string& file, std::int16_t count, const std::string& title,
                        const ClubTable& clubs, std::string& bytes) {
    if (count < 0 || count > TableSlots)
        return Status::failure("Die Datei " + file_io::quotedName(file) +
                               " wird nicht geschrieben: Die Anzahl der Vereine " +
                               std::to_string(count) + " ist ungültig.");
    if (Status s = checkText(file, title, "Die Überschrift"); !s)
        return s;
    std::string text;
    // An estimate that spares repeated growing, not a limit: 18 clubs reserve 64 + 48 * 18 = 928
    // bytes, and longer names simply make the string grow.
    text.reserve(64 + 48 * static_cast<std::size_t>(count));
    text += std::to_string(count);
    text += "\r\n\"";
    text += title;
    text += "\"\r\n";
    for (int i = 0; i < count; ++i) {
        const ClubRecord& c = clubs[i];
        if (Status s = checkText(file, c.Name, "Der Vereinsname"); !s)
            return s;
        text += '"';
        text += c.Name;
        text += '"';
        for (std::int16_t v :
             {c.Won, c.Drawn, c.Lost, c.GoalsFor, c.GoalsAgainst, c.PlusPoints, c.MinusPoints})
            appendNumber(text, v);
        text += "\r\n";
    }
    std::string bad;
    // Encoding the whole text in one go covers the title and all names; on a failure `bad`
    // supplies the character for the message.
    auto encoded = text1252::encode(text, &bad);
    if (!encoded)
        return Status::failure("Die Datei " + file_io::quotedName(file) +
                               " wird nicht geschrieben: Das Zeichen „" + bad +
                               "“ kann in der Datei nicht gespeichert werden.");
    bytes = std::move(*encoded);
    return Status::success();
}

// The file is replaced only once the complete content has been formatted, so a refused title or
// name leaves the existing file alone.
Status WriteLeagueFile(const std::string& file, std::int16_t count, const std::string& title,
                       const ClubTable& clubs) {
    std::string bytes;
    if (Status s = FormatLeagueFile(file, count, title, clubs, bytes); !s)
        return s;
    return file_io::replaceAtomically(file, bytes);
}

// Reads into the same LeagueData each time, so its strings keep their memory. Only a failure trims
// here: after a success the names are still needed, and trimming is left until they have been
// taken, as LoadLeague does.
Status LeagueReader::read(const std::string& file) {
    const Status s = ReadLeagueFile(file, m_league);
    if (!s)
        trim();
    return s;
}

void LeagueReader::trim() {
    // Swapping with a temporary frees the memory, which clear() would not have to do. It also
    // empties the text, so trim must not run while a long title or name is still wanted.
    const auto release = [](std::string& text) {
        if (text.capacity() > KeptNameBytes)
            std::string().swap(text);
    };
    release(m_league.title);
    for (ClubRecord& c : m_league.clubs)
        release(c.Name);
}

std::size_t LeagueReader::keptBytes() const {
    // A string's own buffer holds 15 bytes; only a larger capacity is memory
    // of its own.
    const auto kept = [](const std::string& text) {
        // The added byte is the terminator: a capacity of 31 counts as 32 bytes, one of 15 as
        // none.
        return text.capacity() > 15 ? text.capacity() + 1 : std::size_t{0};
    };
    std::size_t n = kept(m_league.title);
    for (const ClubRecord& c : m_league.clubs)
        n += kept(c.Name);
    return n;
}

// The table is touched only after the whole file has been read without a fault, so a failed load
// leaves the current league in place. Slots from the new count on keep their earlier records, and
// LeagueFile is not set here.
Status LoadLeague(const std::string& file) {
    if (Status s = LoadReader.read(file); !s)
        return s;
    // The names change places with the table's: no allocation, and the
    // reader keeps the old names as its memory for the next load.
    LeagueData& read = LoadReader.league();
    ClubCount = read.count;
    LeagueTitle.swap(read.title);
    for (int i = 0; i < read.count; ++i) {
        ClubRecord& to = Clubs[i];
        ClubRecord& from = read.clubs[i];
        to.Name.swap(from.Name);
        to.GoalsFor = from.GoalsFor;
        to.GoalsAgainst = from.GoalsAgainst;
        to.PlusPoints = from.PlusPoints;
        to.MinusPoints = from.MinusPoints;
        to.Won = from.Won;
        to.Lost = from.Lost;
        to.Drawn = from.Drawn;
    }
    // After the swaps the reader holds the table's former names, so this drops the oversized ones
    // among them and not the names just loaded.
    LoadReader.trim();
    return Status::success();
}

Status SaveLeague(const std::string& file) {
    return WriteLeagueFile(file, ClubCount, LeagueTitle, Clubs);
}

// Resets the records of slots 0 to TableSlots - 2 and forgets the file name. ClubCount and
// LeagueTitle stay as they are.
void ClearTable() {
    for (int i = 0; i < TableSlots - 1; ++i)
        Clubs[i] = ClubRecord{};
    LeagueFile.clear();
}

bool LeagueFileExists(const std::string& file) {
    return file_io::exists(file);
}

// Goes further than ClearTable: it also resets the count, the title, the eternal table, the name
// lists and the menu and display state. The memory kept by LoadReader is not released here.
void ResetStore() {
    Clubs = ClubTable{};
    ClubCount = 0;
    LeagueTitle.clear();
    LeagueFile.clear();
    MenuMode = 0;
    SavedStatus.clear();
    DateFormat.clear();
    EternalClubs = ClubTable{};
    EternalCount = 0;
    EternalFile.clear();
    ReferenceNames = {};
    OtherLeagueNames = {};
}
