// The eternal table commands without a dialogue of their own: the correction
// EWIGEIN is the season entry dialogue with other parameters, and printing
// loads the table for the print question DRUCKER1.
#include "core/league_store.h"
#include "entry/seinst.h"
#include "platform/platform.h"
#include "shell/dialogs.h"
#include "shell/status_panel.h"
#include "shell/table_screen.h"

namespace {

const char* const kEternalFile = "ligaewig.dat";

SeinstSetup EwigeinSetup() {
    SeinstSetup setup;
    setup.objectName = QStringLiteral("EWIGEIN");
    setup.heading = QStringLiteral("Ewige Tabelle berichtigen");
    setup.maxGames = 1100;
    setup.maxGoals = 3000;
    setup.file = kEternalFile;
    setup.statusAfterLoading = QStringLiteral("Ewige Tabelle berichtigen");
    setup.cancelSetsReady = true;
    return setup;
}

} // namespace

void OpenEwigein() {
    // A table that cannot be loaded is reported there; the colour and the
    // pointer are put back either way.
    RunSeinst(EwigeinSetup());
}

void PrintEternalTableCommand() {
    LeagueFile = kEternalFile;
    if (const Status s = LoadLeague(LeagueFile); !s) {
        // Nothing to ask about: the table in memory stays as it was.
        ReportFailure(s);
        SetStatus(ReadyText);
        return;
    }
    OpenDrucker1();
}
