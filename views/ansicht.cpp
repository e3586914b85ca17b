/*
 * Lets the user pick one of eight views of a league and either shows it on screen while its text
 * is written to a file, or prints it. OpenAnsicht is the way in: it runs the dialogue only when
 * the results agree with the league's table. From then on the dialogue works on its own copy of
 * league and results, and each click computes the chosen view afresh from them. Crosstable and
 * position chart have their own branches in showView and printView; the other six views share
 * compute. A computation that fails is reported and leaves the dialogue open.
 */
#include "views/ansicht.h"

#include "core/export.h"
#include "core/file_io.h"
#include "core/table_output.h"
#include "core/text1252.h"
#include "output/screen_medium.h"
#include "platform/platform.h"
#include "platform/quiet_widgets.h"
#include "platform/text_qt.h"
#include "print/printing.h"
#include "shell/child.h"
#include "shell/dialogs.h"
#include "shell/status_panel.h"
#include "shell/table_screen.h"
#include "views/fieber.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Tabellenansichten");
const char* const kDateFormat = "d/m/yyyy";
// A portrait page holds about this many columns of the printer's font.
constexpr int kPortraitColumns = 95;

// In a QDialog, Qt makes push buttons auto-default, so whichever has the focus would take over
// Enter. Switching that off leaves Enter with the one button set as default. The caption is read
// as UTF-8 for the sake of "ß".
QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// DateFormat is not local: it keeps this format after the call, so it is set anew before each date
// is fetched.
std::string today() {
    DateFormat = kDateFormat;
    return ss(platform().dateText());
}

ViewKind kindOf(int row) {
    switch (row) {
    case Ansicht::Home:
        return ViewKind::Home;
    case Ansicht::Away:
        return ViewKind::Away;
    case Ansicht::FirstHalf:
        return ViewKind::FirstHalf;
    case Ansicht::SecondHalf:
        return ViewKind::SecondHalf;
    case Ansicht::Form:
        return ViewKind::Form;
    // Also reached by row -1 (nothing selected) and by Cross and Chart. The callers deal with
    // those two rows before they come here.
    default:
        return ViewKind::AfterMatchday;
    }
}

// Builds a square grid with one leading column: 18 clubs give 19 columns and 18 rows of 19 cells.
// The headings come from shortNames and the cells from names, so both lists must have the same
// length and order for a column to stand under its club.
table_export::Table crossExport(const Crosstable& cross, const std::string& date) {
    table_export::Table t;
    t.heading = cross.title;
    t.date = date;
    t.columns.push_back({"Heim", table_export::Column::Text, {}, {}});
    for (const std::string& s : cross.shortNames)
        t.columns.push_back({s, table_export::Column::Text, {}, {}});
    for (std::size_t i = 0; i < cross.names.size(); ++i) {
        std::vector<table_export::Cell> row{{cross.names[i], 0, 0}};
        for (std::size_t j = 0; j < cross.names.size(); ++j)
            row.push_back({cross.cell(i, j), 0, 0});
        t.rows.push_back(std::move(row));
    }
    return t;
}

} // namespace

Ansicht::Ansicht(LeagueData league, ResultsFile results, std::string outputFile, QWidget* parent)
    : QDialog(parent), m_league(std::move(league)), m_results(std::move(results)),
      m_file(std::move(outputFile)) {
    setObjectName(QStringLiteral("ANSICHT"));
    setWindowTitle(kTitle + QString::fromUtf8(" – ") + qs(m_league.title));
    // Reads the member, since the parameter `results` has already been moved from.
    m_lastMatchday = LastMatchday(m_results);

    // Only matches from the start of the current part count; records before it and records of
    // other kinds are passed over.
    std::size_t games = 0;
    for (std::size_t i = CurrentPartStart(m_results); i < m_results.records.size(); ++i)
        if (m_results.records[i].kind == RecordKind::Match)
            ++games;

    SSPanel1 = new QLabel(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->setMargin(6);
    // arg() applies to the literal alone, so a "%1" in a league's title would stay as it is.
    SSPanel1->setText(
        qs(m_league.title) +
        QStringLiteral(": %1 Ergebnisse, bis Spieltag %2").arg(games).arg(m_lastMatchday));

    Liste1 = new CalmFocusList(this);
    Liste1->setObjectName(QStringLiteral("Liste1"));
    Liste1->setAccessibleName(QStringLiteral("Ansicht"));
    Liste1->addItems({QStringLiteral("Tabelle nach Spieltag"), QStringLiteral("Heimtabelle"),
                      QString::fromUtf8("Auswärtstabelle"), QStringLiteral("Hinrunde"),
                      QString::fromUtf8("Rückrunde"),
                      QString::fromUtf8("Formtabelle (letzte fünf Spieltage)"),
                      QStringLiteral("Kreuztabelle"), QStringLiteral("Fieberkurve")});
    // Set before currentRowChanged is connected, because that handler uses Kombi1, which does not
    // exist yet. The box starts enabled, which suits this row.
    Liste1->setCurrentRow(AfterMatchday);
    Liste1->setMinimumHeight(Liste1->sizeHintForRow(0) * (Liste1->count() + 1));

    Kombi1 = new MeasuredOnceBox(this);
    Kombi1->setObjectName(QStringLiteral("Kombi1"));
    Kombi1->setAccessibleName(QStringLiteral("Spieltag"));
    // In one step: a league of 56 clubs has 110 matchdays.
    QStringList days;
    // With no matchday played the list still holds "1. Spieltag", so the current index is never -1
    // at the start and compute gets 1 as its matchday.
    for (int d = 1; d <= std::max(1, m_lastMatchday); ++d)
        days.append(QStringLiteral("%1. Spieltag").arg(d));
    Kombi1->addItems(days);
    Kombi1->setCurrentIndex(Kombi1->count() - 1);

    SSCommand1 = button(this, "SSCommand1", "&Zeigen");
    SSCommand2 = button(this, "SSCommand2", "&Drucken");
    SSCommand3 = button(this, "SSCommand3", "&Schließen");
    SSCommand1->setDefault(true);

    auto* dayLabel = new QLabel(QStringLiteral("Nach Spiel&tag:"), this);
    dayLabel->setBuddy(Kombi1);
    auto* listLabel = new QLabel(QStringLiteral("&Ansicht:"), this);
    listLabel->setBuddy(Liste1);

    auto* grid = new QGridLayout(this);
    grid->addWidget(SSPanel1, 0, 0, 1, 3);
    grid->addWidget(listLabel, 1, 0, 1, 2);
    grid->addWidget(Liste1, 2, 0, 1, 2);
    grid->addWidget(dayLabel, 3, 0);
    grid->addWidget(Kombi1, 3, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(SSCommand1);
    buttons->addWidget(SSCommand2);
    buttons->addStretch();
    buttons->addWidget(SSCommand3);
    grid->addLayout(buttons, 1, 2, 3, 1);

    // The disabled box keeps its index, so compute still passes a matchday for the other views.
    connect(Liste1, &QListWidget::currentRowChanged, this,
            [this](int row) { Kombi1->setEnabled(row == AfterMatchday); });
    connect(Liste1, &QListWidget::itemActivated, this, &Ansicht::showView);
    connect(SSCommand1, &QPushButton::clicked, this, &Ansicht::showView);
    connect(SSCommand2, &QPushButton::clicked, this, &Ansicht::printView);
    connect(SSCommand3, &QPushButton::clicked, this, &QDialog::reject);
    // Must follow the layout, from which the size hint comes; centring then works with the final
    // size.
    setFixedSize(sizeHint());
    CentreForm(this);
}

// Sets `kind` and `matchday` even when it returns false; callers use none of the three outputs
// then. Index 0 of the box is matchday 1.
bool Ansicht::compute(ViewTable& view, ViewKind& kind, int& matchday) const {
    kind = kindOf(Liste1->currentRow());
    matchday = Kombi1->currentIndex() + 1;
    if (const Status s = ComputeView(m_league, m_results, kind, matchday, view); !s) {
        ReportFailure(s);
        return false;
    }
    return true;
}

void Ansicht::showView() {
    const int row = Liste1->currentRow();
    const std::string date = today();
    if (row == Chart) {
        PositionChart chart;
        if (const Status s = ComputePositionChart(m_league, m_results, chart); !s) {
            ReportFailure(s);
            return;
        }
        // Asked before accept(), which hides the dialogue and so takes its active state away.
        const bool active = isActiveWindow();
        accept();
        // accept() has only hidden this dialogue; the object lives on in OpenAnsicht, so its
        // members can still be used here. The parent is looked up after the hiding, so that the
        // chart does not hang on the closed dialogue.
        Fieber window(std::move(chart), qs(m_league.title), m_file, QApplication::activeWindow());
        window.setActiveWhenShown(active);
        SetStatus(QStringLiteral("Fieberkurve ") + qs(m_league.title));
        platform().runDialog(window);
        SetStatus(ReadyText);
        return;
    }
    if (row == Cross) {
        Crosstable cross;
        if (const Status s = ComputeCrosstable(m_league, m_results, cross); !s) {
            ReportFailure(s);
            return;
        }
        const std::string file = CrosstableFileName(m_file);
        // Written while the dialogue closes and the table window fills.
        TextFileWrite written(file, renderCrosstableText(cross, date));
        accept();
        // The lambda refers to the locals `cross` and `date`, so it must not be called once this
        // function has returned.
        ShowColumns([&](ColumnMedium& m) { renderCrosstable(m, cross, date, false); },
                    qs(cross.title) + QStringLiteral("    Stand: ") + qs(date) +
                        QStringLiteral("    Textdatei ") + qs(file),
                    crossExport(cross, date), file);
        // Asked only after the table has been handed over for display: a failed write is reported
        // but does not withhold the table.
        if (const Status s = written.result(); !s)
            ReportFailure(s);
        return;
    }
    ViewTable view;
    ViewKind kind;
    int matchday;
    if (!compute(view, kind, matchday))
        return;
    const std::string file = ViewFileName(m_file, kind, matchday);
    TextFileWrite written(file, renderViewText(view, date));
    accept();
    ShowColumns(
        [&](ColumnMedium& m) { renderView(m, LayoutId::LeagueScreen, view, date); },
        qs(view.table.title) + QStringLiteral("    Stand: ") + qs(date) +
            QStringLiteral("    Textdatei ") + qs(file),
        table_export::leagueTable(view.table.clubs, view.table.count, view.table.title, date),
        file);
    if (const Status s = written.result(); !s)
        ReportFailure(s);
}

void Ansicht::printView() {
    const int row = Liste1->currentRow();
    const std::string date = today();
    std::string pdf = pdfFileName(m_file);
    if (row == Chart) {
        PositionChart chart;
        if (const Status s = ComputePositionChart(m_league, m_results, chart); !s) {
            ReportFailure(s);
            return;
        }
        ChartOptions o;
        o.title = qs(m_league.title) + QStringLiteral(", Platzierung nach jedem Spieltag");
        // Goes in before the last four characters, taken as the extension: "liga.pdf" becomes
        // "liga-fieber.pdf". A name shorter than four characters would make the position wrap
        // around.
        pdf.insert(pdf.size() - 4, "-fieber");
        PrintPicture(
            QStringLiteral("Tabuliga: ") + o.title, pdf,
            [&](QPainter& p, const QRectF& page) { paintPositionChart(p, page, chart, o); }, true);
        return;
    }
    if (row == Cross) {
        Crosstable cross;
        if (const Status s = ComputeCrosstable(m_league, m_results, cross); !s) {
            ReportFailure(s);
            return;
        }
        pdf.insert(pdf.size() - 4, "-kreuz");
        PrintColumns(
            QStringLiteral("Tabuliga: ") + qs(cross.title), pdf,
            [&](ColumnMedium& m) { renderCrosstable(m, cross, date, true); },
            CrosstableColumns(cross) > kPortraitColumns);
        return;
    }
    ViewTable view;
    ViewKind kind;
    int matchday;
    if (!compute(view, kind, matchday))
        return;
    // The text file's name already tells view and matchday apart, so the PDF takes it over with
    // only the four-character extension exchanged. The name from pdfFileName is dropped here.
    const std::string text = ViewFileName(m_file, kind, matchday);
    pdf = text.substr(0, text.size() - 4) + ".pdf";
    PrintColumns(QStringLiteral("Tabuliga: ") + qs(view.table.title), pdf,
                 [&](ColumnMedium& m) { renderView(m, LayoutId::LeaguePaper, view, date); });
}

void OpenAnsicht() {
    ResultsCheck check;
    if (const Status s = CheckResults(LeagueFile, check); !s) {
        ReportFailure(s);
        SetStatus(ReadyText);
        return;
    }
    // Only Agrees leads on to the dialogue; the other three states explain themselves in a message
    // and return.
    switch (check.state) {
    case ResultsState::Agrees:
        break;
    case ResultsState::Missing:
        platform().message(QString::fromUtf8("Für „%1“ sind noch keine Spielergebnisse "
                                             "gespeichert.\n\nDie Tabellenansichten werden aus den "
                                             "Ergebnissen der Spieltage berechnet.")
                               .arg(qs(check.league.title)),
                           kTitle, Platform::Icon::Information);
        SetStatus(ReadyText);
        return;
    case ResultsState::CutSave:
    case ResultsState::HandEdit:
        // Both values go into one arg() call, which fills the places in a single pass; a "%2"
        // within the title is therefore not replaced.
        platform().message(
            QString::fromUtf8("Die Spielergebnisse von „%1“ passen nicht zur Tabelle der Liga.\n\n"
                              "%2\n\nBitte zuerst „Spielergebnisse“ öffnen; dort wird das "
                              "bereinigt.")
                .arg(qs(check.league.title), qs(check.difference)),
            kTitle, Platform::Icon::Warning);
        SetStatus(ReadyText);
        return;
    }
    // `check` is emptied by the moves and must not be read afterwards.
    Ansicht dialog(std::move(check.league), std::move(check.results), LeagueFile,
                   QApplication::activeWindow());
    platform().runDialog(dialog);
}
