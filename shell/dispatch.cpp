// RunLeagueCommand: every league command of the program passes through here.
#include "shell/dispatch.h"

#include "archive/archivieren.h"
#include "archive/neusaison.h"
#include "core/league_store.h"
#include "exchange/results_commands.h"
#include "platform/platform.h"
#include "results/ergebnis.h"
#include "shell/child.h"
#include "shell/dialogs.h"
#include "shell/ligamenu.h"
#include "shell/status_panel.h"
#include "shell/table_screen.h"

namespace {

// A dialogue opens while the chooser is still open: the chooser gives way by
// its deactivation rule.
void chooserGivesWay(Ligamenu* chooser) {
    if (chooser)
        chooser->deactivate();
}

// Takes the chooser down through closeQuietly() rather than its deactivation rule; a null chooser,
// as from the menu bar, makes this a no-op.
void closeChooser(Ligamenu* chooser) {
    if (chooser)
        chooser->closeQuietly();
}

// The league has no file yet: MESSAGE1, and the chooser closes.
bool reportMissing(const std::string& file, Ligamenu* chooser) {
    // With the file present the chooser is left untouched, so the calling branch still decides how
    // and when it goes.
    if (LeagueFileExists(file))
        return false;
    chooserGivesWay(chooser);
    ShowMessage1();
    return true;
}

} // namespace

// The dialogues take no arguments, so LeagueFile is set before one opens. Every branch except
// creation and the default then checks that the file exists; a missing one ends the command with
// LeagueFile already holding the new name.
void RunLeagueCommand(const std::string& file, const std::string& creationTitle, CreationPath path,
                      Ligamenu* chooser) {
    switch (MenuMode) {
    case ModeShow: {
        LeagueFile = file;
        if (reportMissing(file, chooser))
            return;
        Child* child = TableWindow();
        // The result is kept while the chooser closes, so a failed load is reported only once the
        // chooser has been dealt with.
        const Status s = LoadLeague(file);
        closeChooser(chooser);
        if (!s) {
            ReportFailure(s);
            SetStatus(ReadyText);
            return;
        }
        // Reached only after a successful load, so a failure does not bring up the close and
        // export buttons. TableWindow() is null before the window exists.
        if (child)
            child->showCloseButton();
        ShowLeagueTable();
        return;
    }
    case ModePrint:
        LeagueFile = file;
        if (reportMissing(file, chooser))
            return;
        closeChooser(chooser);
        platform().beep();
        OpenDrucker();
        return;
    case ModeMatchday:
        LeagueFile = file;
        if (reportMissing(file, chooser))
            return;
        closeChooser(chooser);
        OpenSpieltag();
        return;
    case ModeCreate:
        // Creation skips the missing-file check, since the league need not exist yet. The
        // reference list ignores both `file` and `creationTitle` and leaves LeagueTitle as it was.
        if (path == CreationPath::ReferenceList) {
            LeagueFile = "referenz.dat";
            closeChooser(chooser);
            OpenLig1Erst();
        } else {
            LeagueFile = file;
            LeagueTitle = creationTitle;
            closeChooser(chooser);
            OpenAnzahl();
        }
        return;
    case ModeResults:
        LeagueFile = file;
        if (reportMissing(file, chooser))
            return;
        closeChooser(chooser);
        OpenErgebnis();
        return;
    case ModeSeasonEntry:
        LeagueFile = file;
        if (reportMissing(file, chooser))
            return;
        // OpenSeinst() expects its caller to have set the hourglass. Setting it after the check
        // keeps a missing league from leaving it on.
        platform().setHourglass(true);
        // The chooser is still open when the season entry opens, so it
        // gives way by its deactivation rule.
        chooserGivesWay(chooser);
        OpenSeinst();
        return;
    case ModeSchedule:
        LeagueFile = file;
        if (reportMissing(file, chooser))
            return;
        closeChooser(chooser);
        OpenSpielplan();
        return;
    case ModeImportResults:
    case ModeResultsCsv:
    case ModeResultsHtml:
    case ModeScheduleCsv:
    case ModeScheduleHtml:
        LeagueFile = file;
        if (reportMissing(file, chooser))
            return;
        closeChooser(chooser);
        // The five exchange modes share the steps above and part here. ModeResultsHtml (42), for
        // example, fails the first test, passes the second and, not being ModeResultsCsv, selects
        // Html.
        if (MenuMode == ModeImportResults)
            ImportResultsCommand();
        else if (MenuMode == ModeResultsCsv || MenuMode == ModeResultsHtml)
            ExportResultsListCommand(MenuMode == ModeResultsCsv ? ExportFormat::Csv
                                                                : ExportFormat::Html);
        else
            ExportScheduleCommand(MenuMode == ModeScheduleCsv ? ExportFormat::Csv
                                                              : ExportFormat::Html);
        return;
    case ModeViews:
        LeagueFile = file;
        if (reportMissing(file, chooser))
            return;
        closeChooser(chooser);
        OpenAnsicht();
        return;
    case ModeArchive:
        LeagueFile = file;
        if (reportMissing(file, chooser))
            return;
        closeChooser(chooser);
        ArchiveSeasonCommand(file);
        return;
    case ModeNextSeason:
        LeagueFile = file;
        if (reportMissing(file, chooser))
            return;
        closeChooser(chooser);
        NextSeasonCommand(file);
        return;
    // Modes without a branch, such as ModeEternal (3) and ModeRename (20), end here with
    // LeagueFile unchanged and the chooser still open.
    default:
        return;
    }
}
