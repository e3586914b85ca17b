/*
 * Puts tables, text lines and pictures on the default printer or, when there is none, into a PDF
 * file if the user agrees. The entry points hand a drawing function to printJobDocument(), which
 * runs it on the printer's job or passes it on to offerPdf(), so paper and PDF come from the same
 * drawing code. The clubs, the title and LeagueFile are global state, and the table drawing reads
 * it while the job runs, so it has to be loaded and sorted before.
 */
#include "print/printing.h"

#include "core/text_lines.h"

#include "core/file_io.h"
#include "core/league_store.h"
#include "core/ranking.h"
#include "core/read_limits.h"
#include "core/table_output.h"
#include "core/text1252.h"
#include "output/paper_medium.h"
#include "platform/platform.h"
#include "platform/print_job.h"
#include "platform/text_qt.h"
#include "shell/table_screen.h"

#include <QBuffer>
#include <QPainter>
#include <functional>

namespace {

const char* const kDateFormat = "d/m/yyyy";
const QString kErrorTitle = QStringLiteral("Fehler");

using Render = std::function<void(ColumnMedium&)>;
// Draws a whole printout onto a job; false when the printer failed.
using JobRender = std::function<bool(PrintJob&)>;

// Adapts a drawing of columns to a job: the medium takes the columns, and its print() gives the
// result. render is captured by value, so the returned function does not depend on the argument's
// lifetime.
JobRender onColumns(const Render& render) {
    return [render](PrintJob& job) {
        PaperMedium medium(job);
        render(medium);
        return medium.print(job);
    };
}

// No default printer: the same printout into a PDF file, if the user wants it.
void offerPdf(const QString& documentName, const std::string& pdfName, const JobRender& render,
              bool landscape) {
    const QString question =
        QString::fromUtf8("Es ist kein Standarddrucker eingerichtet.\n\n"
                          "Soll der Ausdruck stattdessen als PDF-Datei %1 im Arbeitsverzeichnis "
                          "gespeichert werden?")
            .arg(qs(file_io::quotedName(pdfName)));
    if (!platform().question(question, QStringLiteral("Kein Drucker")))
        return;
    // The PDF is built in memory first, so a failed drawing leaves an older file of that name as
    // it was.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    platform().setHourglass(true);
    const bool ok = render(*pdfJob(buffer, documentName, landscape));
    platform().setHourglass(false);
    if (!ok) {
        platform().message(QString::fromUtf8("Die PDF-Datei %1 konnte nicht erzeugt werden.")
                               .arg(qs(file_io::quotedName(pdfName))),
                           kErrorTitle, Platform::Icon::Warning);
        return;
    }
    // Replaced only once complete, like every file of the program.
    const Status s = file_io::replaceAtomically(pdfName, buffer.data().toStdString());
    if (!s)
        ReportFailure(s);
}

void printJobDocument(const QString& documentName, const std::string& pdfName,
                      const JobRender& render, bool landscape) {
    platform().setHourglass(true);
    std::unique_ptr<PrintJob> job =
        landscape ? platform().landscapePrintJob(documentName) : platform().printJob(documentName);
    // No job means no default printer. The hourglass goes before the question waits for an answer;
    // offerPdf() sets it again while it draws.
    if (!job) {
        platform().setHourglass(false);
        offerPdf(documentName, pdfName, render, landscape);
        return;
    }
    // A failure from here on ends with the message; the PDF is offered only when there was no job
    // at all.
    const bool ok = render(*job);
    platform().setHourglass(false);
    if (!ok)
        platform().message(
            QString::fromUtf8("Der Drucker meldet einen Fehler. Der Ausdruck ist nicht "
                              "oder nicht vollständig gedruckt worden."),
            kErrorTitle, Platform::Icon::Warning);
}

void printDocument(const QString& documentName, const std::string& pdfName, const Render& render) {
    printJobDocument(documentName, pdfName, onColumns(render), false);
}

QString todayText() {
    // The global DateFormat keeps this value after the call.
    DateFormat = kDateFormat;
    return platform().dateText();
}

} // namespace

void PrintColumns(const QString& documentName, const std::string& pdfName,
                  const std::function<void(ColumnMedium&)>& render, bool landscape) {
    printJobDocument(documentName, pdfName, onColumns(render), landscape);
}

void PrintPicture(const QString& documentName, const std::string& pdfName,
                  const std::function<void(QPainter&, const QRectF&)>& paint, bool landscape) {
    // Capturing paint by reference relies on printJobDocument() being done with the function when
    // it returns; keeping it for later would leave the reference dangling.
    printJobDocument(
        documentName, pdfName,
        [&paint](PrintJob& job) {
            QPainter* painter = job.painter();
            // A job without a painter counts as a failed printout, so the user gets the same
            // message as for a printer error.
            if (!painter)
                return false;
            paint(*painter, job.pageRect());
            return job.finish();
        },
        landscape);
}

void renderLeaguePaper(ColumnMedium& medium, const std::string& date) {
    // The last club is given by its index, not by a count: 18 clubs make the range 0 to 17.
    renderTable(medium, layoutFor(LayoutId::LeaguePaper), Clubs, 0, ClubCount - 1,
                TableText{LeagueTitle, date});
}

void renderEternalPaper(ColumnMedium& medium, const std::string& date) {
    renderTable(medium, layoutFor(LayoutId::EternalPaper), Clubs, 0, ClubCount - 1,
                TableText{LeagueTitle, date});
}

void renderTextLines(ColumnMedium& medium, const std::vector<std::string>& lines) {
    ColumnWriter out(medium);
    for (const std::string& line : lines) {
        out.tab(8);
        out.text(line);
        out.endLine();
    }
}

// The directory goes first, so that a dot in its name is not taken for the extension:
// "data.d/liga" gives "liga.pdf". Only the last dot of the name counts, so "a.b.txt" gives
// "a.b.pdf".
std::string pdfFileName(const std::string& file) {
    const std::size_t slash = file.find_last_of("/\\");
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name + ".pdf";
}

void PrintLeagueTable() {
    // Asked before loading, so that a league not yet created gets its own message instead of a
    // load failure.
    if (!LeagueFileExists(LeagueFile)) {
        platform().beep();
        platform().message(QStringLiteral("Liga ist noch nicht erstellt!"),
                           QStringLiteral("Status"));
        return;
    }
    const Status s = LoadLeague(LeagueFile);
    if (!s) {
        ReportFailure(s);
        return;
    }
    // Sorted after loading and before drawing, since the drawing takes Clubs as it finds it.
    SortTable();
    const std::string date = ss(todayText());
    printDocument(QStringLiteral("Tabuliga: ") + qs(LeagueTitle), pdfFileName(LeagueFile),
                  [&](ColumnMedium& m) { renderLeaguePaper(m, date); });
}

// Prints what Clubs holds at the moment; the caller sorts first, as Drucker1::print() does. The
// PDF name is fixed and does not follow LeagueFile.
void PrintEternalTable() {
    const std::string date = ss(todayText());
    printDocument(QStringLiteral("Tabuliga: Ewige Tabelle der Bundesliga"), "ligaewig.pdf",
                  [&](ColumnMedium& m) { renderEternalPaper(m, date); });
}

void PrintTextFile() {
    // Read whole before the job starts: a file that cannot be read prints nothing.
    std::string bytes;
    const Status s = file_io::readAll(LeagueFile, bytes, read_limits::TextFileBytes);
    if (!s) {
        ReportFailure(s);
        return;
    }
    // LeagueFile names a text file here, not a league. Its bytes are decoded from Windows-1252
    // before they are split into lines.
    const std::vector<std::string> lines = SplitTextLines(text1252::decode(bytes));
    printDocument(QStringLiteral("Tabuliga: ") + qs(LeagueFile), pdfFileName(LeagueFile),
                  [&](ColumnMedium& m) { renderTextLines(m, lines); });
}
