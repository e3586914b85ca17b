// Rendering into the table window through the column engine.
#include "shell/table_screen.h"

#include "core/export.h"
#include "core/ranking.h"
#include "core/table_output.h"
#include "platform/platform.h"
#include "platform/text_qt.h"
#include "shell/child.h"
#include "shell/status_panel.h"

namespace {

const char* const kDateFormat = "d/m/yyyy";
const std::string kEternalFile = "ligaewig.dat";

void render(LayoutId id, int first, int last, bool eternal) {
    DateFormat = kDateFormat;
    const QString date = platform().dateText();
    SetStatus(qs(tableStatusText(LeagueTitle, ss(date), eternal)));
    Child* child = TableWindow();
    if (!child)
        return;
    // The export takes every row, whichever page is on the screen.
    child->setShownTable(table_export::leagueTable(Clubs, ClubCount, LeagueTitle, ss(date)),
                         eternal ? kEternalFile : LeagueFile);
    FontMedium medium(child->canvas()->font());
    renderTable(medium, layoutFor(id), Clubs, first, last, TableText{LeagueTitle, ss(date)});
    child->canvas()->setItems(medium.items(), medium.lineCount());
}

// The text file is written while the table goes to the screen.
TextFileWrite startTextFile(const std::string& leagueFile, LayoutId id) {
    DateFormat = kDateFormat;
    return TextFileWrite(
        textFileName(leagueFile),
        renderTableText(id, Clubs, ClubCount, TableText{LeagueTitle, ss(platform().dateText())}));
}

void reportTextFile(TextFileWrite& written) {
    if (const Status s = written.result(); !s)
        ReportFailure(s);
}

} // namespace

void ShowLeagueTable() {
    if (Child* child = TableWindow())
        child->clearText();
    SortTable();
    TextFileWrite written = startTextFile(LeagueFile, LayoutId::LeagueText);
    render(LayoutId::LeagueScreen, 0, ClubCount - 1, false);
    reportTextFile(written);
}

void ShowEternalPage1() {
    // Also after the season merge, when LeagueFile names the first division:
    // what is shown is the eternal table, so it goes to ligaewig.txt.
    TextFileWrite written = startTextFile(kEternalFile, LayoutId::EternalText);
    render(LayoutId::EternalScreen, 0, std::min<int>(ClubCount, 23) - 1, true);
    reportTextFile(written);
}

void ShowEternalPage2() {
    render(LayoutId::EternalScreen, 23, ClubCount - 1, true);
}

void ShowEternalTable() {
    Child* child = TableWindow();
    LeagueFile = kEternalFile;
    const Status s = LoadLeague(LeagueFile);
    if (!s) {
        // Nothing to page through: the window stays empty.
        if (child) {
            child->clearText();
            child->hideButtons();
        }
        ReportFailure(s);
        SetStatus(ReadyText);
        return;
    }
    if (child)
        child->showEternalButtons();
    SortTable();
    ShowEternalPage1();
}

void ShowColumns(const std::function<void(ColumnMedium&)>& render, const QString& status,
                 table_export::Table shown, const std::string& file) {
    SetStatus(status);
    Child* child = TableWindow();
    if (!child)
        return;
    child->clearText();
    child->showCloseButton();
    child->setShownTable(std::move(shown), file);
    FontMedium medium(child->canvas()->font());
    render(medium);
    child->canvas()->setItems(medium.items(), medium.lineCount());
}
