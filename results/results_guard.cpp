/*
 * Loads the league file together with its results and lets a command go on only when the two agree
 * or the user has settled the difference. OpenLeagueWithResults works on a local ResultsCheck and
 * hands it to the globals as its very last step, so a "Nein" or a failed repair leaves the table
 * in memory untouched. SaveLeagueWithResults writes those same globals back and therefore relies
 * on an earlier successful open.
 */
#include "results/results_guard.h"

#include "core/file_io.h"
#include "core/league_store.h"
#include "platform/platform.h"
#include "platform/text_qt.h"

ResultsFile LeagueResults;

namespace {

QString u8(const std::string& s) {
    return qs(s);
}

// The results are moved, not copied: a season of 3,080 results is read on
// every opening.
void takeOver(ResultsCheck& check) {
    // ClubCount limits which entries of Clubs count. Entries from that index on keep whatever an
    // earlier, larger league left there, so readers must stop at ClubCount.
    ClubCount = check.league.count;
    LeagueTitle = check.league.title;
    for (int i = 0; i < check.league.count; ++i)
        Clubs[static_cast<std::size_t>(i)] = check.league.clubs[static_cast<std::size_t>(i)];
    // This empties check.results, so nothing may read the results from check after this point.
    LeagueResults = std::move(check.results);
}

} // namespace

bool OpenLeagueWithResults() {
    ResultsCheck check;
    if (const Status s = CheckResults(LeagueFile, check); !s) {
        if (s.answered) // declined the conversion of a UTF-8 league file: said already
            return false;
        ReportFailure(Status::failure(
            s.message + "\n\nDer Befehl wird nicht ausgeführt; es wird nichts geändert. Ohne die "
                        "Ergebnisdatei arbeitet das Programm mit der Ligadatei allein weiter."));
        return false;
    }
    const QString title = QString::fromUtf8("Spielergebnisse");
    const QString league = u8(file_io::quotedName(LeagueFile));
    const QString results = u8(file_io::quotedName(ResultsFileName(LeagueFile)));
    // Missing and Agrees need no answer. The other two states write to disk, and only after a
    // "Ja".
    switch (check.state) {
    case ResultsState::Missing:
    case ResultsState::Agrees:
        break;
    case ResultsState::CutSave: {
        const QString text =
            QString::fromUtf8("Das letzte Speichern der Liga „%1“ wurde unterbrochen: Die "
                              "Ergebnisdatei %2 ist schon geschrieben, die Ligadatei %3 noch "
                              "nicht.\n\nSoll das Speichern jetzt abgeschlossen werden?\n\n"
                              "„Nein“: Der Befehl wird abgebrochen; beide Dateien bleiben, wie "
                              "sie sind.")
                .arg(u8(check.league.title), results, league);
        // The wait cursor has to go before the question, as the program now waits for the user.
        platform().setHourglass(false);
        if (!platform().question(text, title))
            return false;
        // The repair comes before takeOver, so a failed write returns with the old league still in
        // the globals.
        if (const Status s = CompleteCutSave(LeagueFile, check); !s) {
            ReportFailure(s);
            return false;
        }
        break;
    }
    case ResultsState::HandEdit: {
        const QString text =
            QString::fromUtf8(
                "Die Ligadatei %1 stimmt nicht mit ihren Ergebnissen in %2 überein; wahrscheinlich "
                "wurde eine der Dateien von Hand geändert.\n\n%3\n\nSoll die Ligadatei, so wie "
                "sie ist, als neuer Ausgangsstand gelten? Die bisherigen Ergebnisse bleiben in "
                "%2 lesbar, als Ergebnisse vor diesem Ausgangsstand.\n\n„Nein“: Der Befehl wird "
                "abgebrochen; beide Dateien bleiben, wie sie sind.")
                .arg(league, results, u8(check.difference));
        platform().setHourglass(false);
        if (!platform().question(text, title))
            return false;
        if (const Status s = StartFromLeagueFile(LeagueFile, check); !s) {
            ReportFailure(s);
            return false;
        }
        break;
    }
    }
    takeOver(check);
    return true;
}

Status SaveLeagueWithResults() {
    return SaveLeagueAndResults(LeagueFile, LeagueResults, ClubCount, LeagueTitle, Clubs);
}
