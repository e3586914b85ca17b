// Schedule text layouts. Names are at most 24 characters, so the away club
// always starts in its column; a longer name pushes it to the next line by
// the column rules.
#include "core/schedule_text.h"

#include "core/file_io.h"
#include "core/text1252.h"

#include <algorithm>

namespace {

// A home name of 24 characters fills columns 5 to 28, which leaves column 29 free before the dash.
constexpr int HomeColumn = 5;
constexpr int DashColumn = 30;
constexpr int AwayColumn = 32;

void heading(ColumnWriter& w, const std::string& title, const std::string& what) {
    w.text(title);
    w.tab(DashColumn);
    w.text(what);
    w.endLine();
    w.rule(56);
    w.endLine();
}

const std::string& clubName(const Schedule& s, int club) {
    // Static because the function returns a reference, which must outlive the call. An index
    // outside the club list prints as "?" instead of reading past the vector.
    static const std::string unknown = "?";
    return club >= 0 && club < static_cast<int>(s.clubs.size())
               ? s.clubs[static_cast<std::size_t>(club)]
               : unknown;
}

} // namespace

// Both days are 0-based and lastDay is included. The range is cut to the days that exist, so an
// empty one leaves just the heading.
void renderScheduleDays(ColumnMedium& medium, const Schedule& schedule, const std::string& title,
                        int firstDay, int lastDay) {
    ColumnWriter w(medium);
    heading(w, title, "Spielplan");
    for (int d = std::max(firstDay, 0); d <= lastDay && d < static_cast<int>(schedule.days.size());
         ++d) {
        const ScheduleDay& day = schedule.days[static_cast<std::size_t>(d)];
        w.endLine();
        // "9. Spieltag" and "10. Spieltag" end their number in one column.
        w.tab(d + 1 < 10 ? 3 : d + 1 < 100 ? 2 : 1);
        w.text(std::to_string(d + 1) + ". Spieltag");
        if (!day.date.empty()) {
            w.tab(DashColumn);
            w.text(day.date);
        }
        w.endLine();
        for (const Pairing& p : day.pairings) {
            w.tab(HomeColumn);
            w.text(clubName(schedule, p.home));
            w.tab(DashColumn);
            w.text("-");
            w.tab(AwayColumn);
            w.text(clubName(schedule, p.away));
            w.endLine();
        }
        // Idle clubs are worked out from the day's pairings, not stored. After a pairing is moved
        // away, both of its clubs appear here unless they have another game that day.
        for (int idle : IdleClubs(schedule, d)) {
            w.tab(HomeColumn);
            w.text(clubName(schedule, idle));
            w.tab(AwayColumn);
            w.text("spielfrei");
            w.endLine();
        }
    }
}

void renderScheduleClub(ColumnMedium& medium, const Schedule& schedule, const std::string& title,
                        int club) {
    ColumnWriter w(medium);
    heading(w, title, "Spielplan " + clubName(schedule, club));
    w.endLine();
    w.text("Spieltag");
    w.tab(12);
    w.text("Datum");
    w.tab(24);
    w.text("Ort");
    w.tab(AwayColumn);
    w.text("Gegner");
    w.endLine();
    for (std::size_t d = 0; d < schedule.days.size(); ++d) {
        const ScheduleDay& day = schedule.days[d];
        // The loop does not stop at the first hit, because a moved pairing can give the club two
        // games on one matchday. Each gets its own row with the same number, and the flag keeps
        // "spielfrei" for days without any.
        bool plays = false;
        for (const Pairing& p : day.pairings) {
            if (p.home != club && p.away != club)
                continue;
            plays = true;
            w.alignedNumber(static_cast<double>(d + 1), 4, 2);
            w.tab(12);
            // The date may be empty; the tab after it still puts the next entry in its own column.
            w.text(day.date);
            w.tab(24);
            w.text(p.home == club ? "Heim" : "Gast");
            w.tab(AwayColumn);
            w.text(clubName(schedule, p.home == club ? p.away : p.home));
            w.endLine();
        }
        // A day off only counts where the round robin gives one; after a
        // move, a day without the club is shown as well.
        if (!plays) {
            w.alignedNumber(static_cast<double>(d + 1), 4, 2);
            w.tab(12);
            w.text(day.date);
            w.tab(AwayColumn);
            w.text("spielfrei");
            w.endLine();
        }
    }
}

// All matchdays come first, then one section per club in index order, written to the same medium.
// With 18 clubs that makes 19 sections, each with its own heading.
std::string scheduleText(const Schedule& schedule, const std::string& title) {
    TextMedium medium;
    // The size becomes an int before 1 is subtracted. An empty schedule thus passes -1 and the day
    // loop does not run, where the unsigned size would wrap round.
    renderScheduleDays(medium, schedule, title, 0, static_cast<int>(schedule.days.size()) - 1);
    for (std::size_t c = 0; c < schedule.clubs.size(); ++c) {
        medium.endLine();
        renderScheduleClub(medium, schedule, title, static_cast<int>(c));
    }
    return medium.content();
}

std::string ScheduleTextFileName(const std::string& leagueFile) {
    std::string name = ScheduleFileName(leagueFile);
    // Changes just the last letter, so this relies on ScheduleFileName returning a name that ends
    // in "spl". The text file then stands beside the schedule file under the same stem.
    name.back() = 't'; // "spl" -> "spt"
    return name;
}

Status WriteScheduleTextFile(const std::string& leagueFile, const Schedule& schedule,
                             const std::string& title) {
    const std::string name = ScheduleTextFileName(leagueFile);
    std::string bad;
    // The whole text is encoded before the disk is touched. One character in the title or a club
    // name that Windows-1252 cannot hold ends the call with a message naming it, and a text file
    // written earlier stays as it was.
    auto bytes = text1252::encode(scheduleText(schedule, title), &bad);
    if (!bytes)
        return Status::failure("Die Datei " + file_io::quotedName(name) +
                               " wird nicht geschrieben: Das Zeichen „" + bad +
                               "“ kann in der Datei nicht gespeichert werden.");
    return file_io::replaceAtomically(name, *bytes);
}
