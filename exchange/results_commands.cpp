/*
 * Exports the league's results list and fixture list through a save dialogue, and books results
 * from a CSV file into the league. The two exports read the data for LeagueFile, turn it into a
 * table and share saveTableAs for choosing the name, formatting and writing. The import is a chain
 * of steps that can each end it: read the file, pick a season, check the league against its
 * results file, match club names, plan, book, save. Until the save it changes local objects, so an
 * early end discards them. LeagueFile must be set before a command runs, and a command that ends
 * early puts the status panel back to ReadyText.
 */
#include "exchange/results_commands.h"

#include "core/export.h"
#include "core/file_io.h"
#include "core/result_entry.h"
#include "core/results_csv.h"
#include "core/results_file.h"
#include "core/schedule.h"
#include "platform/platform.h"
#include "platform/text_qt.h"
#include "shell/child.h"
#include "shell/status_panel.h"
#include "shell/table_screen.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kImportTitle = QStringLiteral("Ergebnisse importieren");
// Names listed in the message about unknown clubs; the rest are counted.
constexpr std::size_t kNamesListed = 30;

QString fileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

// Warns and resets the status panel, but does not end the command: the caller must still return.
void refuse(const QString& text) {
    platform().message(text, kImportTitle, Platform::Icon::Warning);
    SetStatus(ReadyText);
}

// "ligaeins.dat" with "ergebnisse" -> "ligaeins-ergebnisse.csv" in the
// working directory.
QString exportNameBeside(const char* what, ExportFormat format) {
    std::string stem = table_export::exportFileName(LeagueFile, "");
    // A dot left at the end would land in the middle of the name: "ligaeins." is cut to "ligaeins"
    // before "-ergebnisse.csv" is added.
    if (!stem.empty() && stem.back() == '.')
        stem.pop_back();
    return QDir::current().absoluteFilePath(
        qs(stem + "-" + what + "." + (format == ExportFormat::Csv ? "csv" : "html")));
}

// "Speichern unter …", then the table written there; the status says where.
void saveTableAs(const table_export::Table& table, ExportFormat format, const char* what,
                 const QString& done) {
    // The same format decides the filter, the suggested ending and the formatter below, so the
    // three have to change together.
    const QString filter = format == ExportFormat::Csv ? QStringLiteral("CSV-Datei (*.csv)")
                                                       : QStringLiteral("HTML-Seite (*.html)");
    const QString path = platform().saveFileName(QStringLiteral("Speichern unter …"),
                                                 exportNameBeside(what, format), filter);
    if (path.isEmpty()) {
        SetStatus(ReadyText);
        return;
    }
    const std::string bytes = format == ExportFormat::Csv ? table_export::formatCsv(table)
                                                          : table_export::formatHtml(table);
    if (const Status s = table_export::writeExportFile(ss(path), bytes); !s) {
        ReportFailure(s);
        SetStatus(ReadyText);
        return;
    }
    SetStatus(done + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

// The rows of the season the user picks, when the file holds more than one.
bool pickSeason(results_csv::File& file) {
    // With one season or none listed there is nothing to ask, and the rows stay as they are. The
    // caller tests for an empty row list afterwards.
    if (file.seasons.size() <= 1)
        return true;
    const QString prompt =
        QStringLiteral("Die Datei enthält %1 Spielzeiten (%2 bis %3). Welche Spielzeit soll "
                       "übernommen werden?")
            .arg(file.seasons.size())
            .arg(qs(file.seasons.front()), qs(file.seasons.back()));
    // The last season in the list is preset. A cancelled dialogue and a blank answer both become
    // an empty string and are treated alike.
    const QString answer = platform()
                               .input(prompt, kImportTitle, qs(file.seasons.back()))
                               .value_or(QString())
                               .trimmed();
    if (answer.isEmpty())
        return false; // cancelled
    const std::string season = ss(answer);
    // The answer must equal a listed season exactly, apart from blanks around it; a shortened form
    // is refused.
    if (std::find(file.seasons.begin(), file.seasons.end(), season) == file.seasons.end()) {
        refuse(QStringLiteral("Die Spielzeit „%1“ steht nicht in der Datei. Es wurde nichts "
                              "übernommen.")
                   .arg(answer));
        return false;
    }
    // Drops the rows of the other seasons in place. file.seasons keeps its full list, so after
    // this the rows alone tell what will be imported.
    std::erase_if(file.rows, [&](const results_csv::Row& r) { return r.season != season; });
    return true;
}

} // namespace

void ExportResultsListCommand(ExportFormat format) {
    ResultsCheck check;
    if (const Status s = CheckResults(LeagueFile, check); !s) {
        ReportFailure(s);
        SetStatus(ReadyText);
        return;
    }
    // Missing is the one state that stops the export. CutSave and HandEdit, which the import
    // refuses, still export the results as check.results holds them.
    if (check.state == ResultsState::Missing) {
        platform().message(QStringLiteral("Für die Liga „%1“ sind noch keine Ergebnisse "
                                          "gespeichert.")
                               .arg(qs(check.league.title)),
                           QStringLiteral("Export"), Platform::Icon::Information);
        SetStatus(ReadyText);
        return;
    }
    saveTableAs(table_export::resultsTable(check.results, check.league.title + " – Ergebnisse",
                                           ss(platform().dateText())),
                format, "ergebnisse", QStringLiteral("Ergebnisliste gespeichert in "));
}

void ExportScheduleCommand(ExportFormat format) {
    LeagueData league;
    if (const Status s = ReadLeagueFile(LeagueFile, league); !s) {
        ReportFailure(s);
        SetStatus(ReadyText);
        return;
    }
    const std::string file = ScheduleFileName(LeagueFile);
    // Tested before reading, so that a league without a fixture list gets a plain notice and not a
    // failure report.
    if (!file_io::exists(file)) {
        platform().message(QStringLiteral("Für die Liga „%1“ gibt es noch keinen Spielplan.")
                               .arg(qs(league.title)),
                           QStringLiteral("Export"), Platform::Icon::Information);
        SetStatus(ReadyText);
        return;
    }
    Schedule schedule;
    if (const Status s = ReadScheduleFile(file, schedule); !s) {
        ReportFailure(s);
        SetStatus(ReadyText);
        return;
    }
    saveTableAs(table_export::scheduleTable(schedule, league.title + " – Spielplan",
                                            ss(platform().dateText())),
                format, "spielplan", QStringLiteral("Spielplan gespeichert in "));
}

// Checks the whole file before booking anything, then books row by row on local data and saves
// league and results in one call. The order matters: the season filter comes before the name
// match, and matchdays are numbered before the plan is made, because each step works on the rows
// the previous one left.
void ImportResultsCommand() {
    const QString path =
        platform().openFileName(kImportTitle, QDir::currentPath(),
                                QStringLiteral("CSV-Dateien (*.csv *.CSV);;Alle Dateien (*)"));
    if (path.isEmpty()) {
        SetStatus(ReadyText);
        return;
    }
    results_csv::File file;
    if (const Status s = results_csv::Read(ss(path), file); !s) {
        ReportFailure(s);
        SetStatus(ReadyText);
        return;
    }
    if (!pickSeason(file)) {
        SetStatus(ReadyText);
        return;
    }
    // Comes after pickSeason, so it covers both a file without results and a choice that left no
    // rows.
    if (file.rows.empty()) {
        refuse(QStringLiteral("Die Datei „%1“ enthält keine Ergebnisse. Es wurde nichts "
                              "übernommen.")
                   .arg(fileNameOf(path)));
        return;
    }

    ResultsCheck check;
    if (const Status s = CheckResults(LeagueFile, check); !s) {
        ReportFailure(s);
        SetStatus(ReadyText);
        return;
    }
    // Booking adds to the club records and to the results file alike, so the two have to agree
    // beforehand. In these two states the user is sent to settle the difference first.
    if (check.state == ResultsState::CutSave || check.state == ResultsState::HandEdit) {
        refuse(QStringLiteral("Die Liga „%1“ und ihre Ergebnisdatei „%2“ passen nicht zueinander "
                              "(%3). Bitte zuerst einen Spieltag der Liga öffnen, damit das "
                              "geklärt wird. Es wurde nichts übernommen.")
                   .arg(qs(check.league.title), qs(ResultsFileName(LeagueFile)),
                        qs(check.difference)));
        return;
    }
    // Both names refer into the local check, so the AddMatch calls below change check.results in
    // memory and reach the disk through the save.
    LeagueData& league = check.league;
    ResultsFile& results = check.results;

    // Filled in club order, so that a position in names is also the slot in league.clubs. The
    // slots in match are used as such indexes when booking.
    std::vector<std::string> names;
    for (int i = 0; i < league.count; ++i)
        names.push_back(league.clubs[static_cast<std::size_t>(i)].Name);
    // homeSlot and awaySlot are read by row position. From here on no row of file.rows may be
    // removed or moved, or results would go to the wrong clubs.
    const results_csv::NameMatch match = results_csv::MatchNames(file.rows, names);
    if (!match.unknown.empty()) {
        QStringList listed;
        for (std::size_t i = 0; i < match.unknown.size() && i < kNamesListed; ++i)
            listed.append(qs(match.unknown[i]));
        // With 34 unknown names, 30 are listed and the last line reads "… und 4 weitere".
        if (match.unknown.size() > kNamesListed)
            listed.append(
                QStringLiteral("… und %1 weitere").arg(match.unknown.size() - kNamesListed));
        refuse(QStringLiteral("Diese Namen aus der Datei „%1“ passen zu keinem Verein der Liga "
                              "„%2“:\n\n%3\n\nEs wurde nichts übernommen.")
                   .arg(fileNameOf(path), qs(league.title), listed.join(QLatin1Char('\n'))));
        return;
    }

    // Results the league keeps already, by slot.
    const std::vector<int> slotOf = MapClubSlots(results, league);
    std::vector<results_csv::Kept> kept;
    // Records before the current part are left out of the comparison, as are records that are not
    // matches. Club numbers of the results file go through slotOf, so that kept results and
    // matched rows name clubs by the same slots.
    for (std::size_t i = CurrentPartStart(results); i < results.records.size(); ++i) {
        const ResultsRecord& r = results.records[i];
        if (r.kind == RecordKind::Match)
            kept.push_back({r.matchday, slotOf[static_cast<std::size_t>(r.home)],
                            slotOf[static_cast<std::size_t>(r.away)], r.homeGoals, r.awayGoals});
    }
    // A file without matchdays is numbered on from those the league has: if the last one is 12,
    // numbering is given 13 as its start. PlanBooking receives the rows with these numbers.
    if (!file.hasMatchday)
        results_csv::NumberMatchdays(file.rows, match, LastMatchday(results) + 1);
    results_csv::Plan plan;
    if (const Status s = results_csv::PlanBooking(file.rows, match, kept, ss(path), plan); !s) {
        refuse(qs(s.message) + QStringLiteral(" Es wurde nichts übernommen."));
        return;
    }
    // Nothing new is a notice, not a refusal. Returning here also guarantees at least one booked
    // row below, so firstDay and lastDay get real values.
    if (plan.book.empty()) {
        platform().message(QStringLiteral("Alle %1 Ergebnisse der Datei „%2“ stehen schon in der "
                                          "Liga „%3“. Es wurde nichts geändert.")
                               .arg(plan.skipped)
                               .arg(fileNameOf(path), qs(league.title)),
                           kImportTitle, Platform::Icon::Information);
        SetStatus(ReadyText);
        return;
    }

    // Booked on a copy: a refused result leaves the league as it is.
    ClubTable clubs = league.clubs;
    // Zero means no matchday seen yet; without that test std::min would keep firstDay at 0. For
    // matchdays 5, 3, 7, firstDay goes 5, 3, 3 and lastDay 5, 5, 7.
    int firstDay = 0, lastDay = 0;
    for (std::size_t i : plan.book) {
        const results_csv::Row& r = file.rows[i];
        // References into the copy: BookResult changes the clubs table that is saved afterwards,
        // while league.clubs keeps the old figures.
        ClubRecord& home = clubs[static_cast<std::size_t>(match.homeSlot[i])];
        ClubRecord& away = clubs[static_cast<std::size_t>(match.awaySlot[i])];
        if (const Status s = BookResult(home, away, r.homeGoals, r.awayGoals); !s) {
            refuse(QStringLiteral("Zeile %1 der Datei „%2“: %3 Es wurde nichts übernommen.")
                       .arg(r.line)
                       .arg(fileNameOf(path), qs(s.message)));
            return;
        }
        // Added after BookResult has accepted the result, so each match recorded here has also
        // been booked for both clubs.
        AddMatch(results, r.matchday, r.date, home.Name, away.Name, r.homeGoals, r.awayGoals);
        firstDay = firstDay == 0 ? r.matchday : std::min(firstDay, r.matchday);
        lastDay = std::max(lastDay, r.matchday);
    }
    // Takes the booked copy clubs, not league.clubs; passing the latter would save the new matches
    // beside the old standings.
    if (const Status s =
            SaveLeagueAndResults(LeagueFile, results, league.count, league.title, clubs);
        !s) {
        ReportFailure(s);
        SetStatus(ReadyText);
        return;
    }

    QString text =
        QStringLiteral("Aus der Datei „%1“ %2 in die Liga „%3“ übernommen (%4. bis "
                       "%5. Spieltag).")
            .arg(fileNameOf(path))
            .arg(plan.book.size() == 1 ? QStringLiteral("ist 1 Ergebnis")
                                       : QStringLiteral("sind %1 Ergebnisse").arg(plan.book.size()))
            .arg(qs(league.title))
            .arg(firstDay)
            .arg(lastDay);
    // Results the plan left out because the league had them already are mentioned as well, so the
    // user can account for the rows of the file.
    if (plan.skipped > 0)
        text += plan.skipped == 1
                    ? QStringLiteral("\n1 Ergebnis stand schon in der Liga und wurde übersprungen.")
                    : QStringLiteral("\n%1 Ergebnisse standen schon in der Liga und wurden "
                                     "übersprungen.")
                          .arg(plan.skipped);
    platform().message(text, kImportTitle, Platform::Icon::Information);

    // The table as it now stands.
    if (const Status s = LoadLeague(LeagueFile); !s) {
        // The results are already saved at this point. A failure here concerns the display and
        // does not undo the import.
        ReportFailure(s);
        SetStatus(ReadyText);
        return;
    }
    // There may be no table window yet, hence the test before the close button is shown.
    if (Child* child = TableWindow())
        child->showCloseButton();
    ShowLeagueTable();
}
