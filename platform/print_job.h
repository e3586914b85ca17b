// Print jobs drawn with a QPainter: on the system's default printer, on a
// printer set up by the caller, or into a PDF document.
#pragma once

#include <QFontMetricsF>
#include <QRectF>
#include <QString>

#include <memory>

class QIODevice;
class QPainter;
class QPrinter;

// One print job: lines of text on pages, in the font the job prints with.
// Units are those of the job's device.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    // The font of the printout, measured on the job's device.
    virtual QFontMetricsF metrics() const = 0;
    // Height of the printable area of a page.
    virtual double pageHeight() const = 0;
    // Draws `text` with its left edge at `x` on line `line` (from 0) of the
    // current page; lines are the font's line spacing apart.
    virtual void drawText(int line, double x, const QString& text) = 0;
    // A separator line from `x`, `width` wide, on line `line`; `text` is the
    // same line as macrons, for a job that can only print text.
    virtual void drawRule(int line, double x, double width, const QString& text) {
        Q_UNUSED(width);
        drawText(line, x, text);
    }
    virtual void newPage() = 0;
    // Finishes the page and closes the document; false when the printer
    // failed at any point of the job.
    virtual bool finish() = 0;
    // The painter of a job drawn with one (charts draw on it directly), and
    // the printable area of a page in its units; null for other jobs.
    virtual QPainter* painter() { return nullptr; }
    virtual QRectF pageRect() const { return {}; }
};

// Where a separator line sits in `font` as measured by `metrics` (of the
// screen or of a printer): the macron's own height and thickness, relative
// to the baseline, so that screen and paper draw it where the glyph was.
QRectF RuleBand(const QFont& font, const QFontMetricsF& metrics);

// A job on the default printer with its default font and page; null when the
// system has no default printer.
std::unique_ptr<PrintJob> defaultPrinterJob(const QString& documentName, bool landscape = false);

// A job on `printer` (a PDF printer in the tests).
std::unique_ptr<PrintJob> printerJob(std::unique_ptr<QPrinter> printer);

// A job that writes an A4 PDF document into `out`, in the font a printer
// would get. `out` must stay open until the job has finished.
std::unique_ptr<PrintJob> pdfJob(QIODevice& out, const QString& documentName,
                                 bool landscape = false);
