/*
 * Asks for a label and stores a league's season in the archive under it. ArchiveSeasonCommand runs
 * the whole path with its own title; the two steps, AskArchiveLabel and ArchiveSeasonUnder, take
 * the title as a parameter so that another dialog can use them. Each step shows its own messages,
 * so callers need only the result to decide whether to go on.
 */
#include "archive/archivieren.h"

#include "core/archive.h"
#include "core/file_io.h"
#include "core/league_store.h"
#include "platform/platform.h"
#include "platform/text_qt.h"
#include "shell/status_panel.h"

#include <optional>

namespace {

const QString kTitle = QStringLiteral("Saison archivieren");

} // namespace

LabelAnswer AskArchiveLabel(const QString& prompt, const QString& title, const QString& preset,
                            std::string& label) {
    const std::optional<QString> answer = platform().input(prompt, title, preset);
    if (!answer)
        return LabelAnswer::Cancelled;
    std::string trimmed;
    // Checked into a local string, so the caller's label is unchanged when the text is refused.
    if (const Status s = CheckArchiveLabel(ss(*answer), trimmed); !s) {
        platform().message(qs(s.message), title, Platform::Icon::Warning);
        return LabelAnswer::Refused;
    }
    label = trimmed;
    return LabelAnswer::Given;
}

bool ArchiveSeasonUnder(const std::string& leagueFile, const std::string& label, bool askReplace,
                        const QString& title) {
    ArchivedSeason season;
    // The season is built before the question about replacing, so nobody is asked about an entry
    // that cannot be made.
    if (const Status s = BuildArchivedSeason(leagueFile, label, season); !s) {
        ReportFailure(s);
        return false;
    }
    // Without askReplace neither the lookup nor the question takes place. "Nein" returns false
    // with no further message.
    if (askReplace && ArchiveEntryExists(season.label) &&
        !platform().question(qs("Im Archiv gibt es „" + season.label + "“ schon (" +
                                file_io::quotedName(ArchiveLeagueFile(season.label)) +
                                "). Soll der Eintrag durch diese Saison ersetzt werden?"),
                             title))
        return false;
    if (const Status s = WriteArchivedSeason(season); !s) {
        ReportFailure(Status::failure(s.message + "\n\nDie Saison ist nicht archiviert."));
        return false;
    }
    platform().message(qs("Die Saison ist als „" + season.label + "“ im Archiv gespeichert."),
                       title, Platform::Icon::Information);
    return true;
}

ResultDate DateToday() {
    ResultDate date = 0;
    // A text that parses to date 0 counts as unreadable too.
    if (!ParseDate(ss(platform().dateText()), date) || date == 0)
        date = Today();
    return date;
}

QString SeasonLabelToday(const std::string& leagueTitle) {
    return qs(SeasonLabel(DateToday(), leagueTitle));
}

void ArchiveSeasonCommand(const std::string& leagueFile) {
    // Read only for the title in the preset; ArchiveSeasonUnder gets the file name, not this data.
    LeagueData league;
    if (const Status s = ReadLeagueFile(leagueFile, league); !s) {
        ReportFailure(s);
        SetStatus(ReadyText);
        return;
    }
    std::string label;
    if (AskArchiveLabel(QStringLiteral("Unter welcher Bezeichnung soll die Saison archiviert "
                                       "werden?"),
                        kTitle, SeasonLabelToday(league.title), label) == LabelAnswer::Given)
        ArchiveSeasonUnder(leagueFile, label, true, kTitle);
    SetStatus(ReadyText);
}
