/*
 * Draws print jobs with one QPainter that stays open on a paged device from construction to
 * finish(). A printer and a PDF writer go through the same class; the factories differ only in how
 * they set the device up. Line numbers become device units through the metrics of the job's font.
 * A failure to begin, to turn a page or to end is kept in one flag, which stops later drawing and
 * comes out of finish().
 */
#include "platform/print_job.h"

#include <QFont>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>

#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace {

class PainterJob final : public PrintJob {
public:
    // `printer` is the device again when it is a printer, to read its state.
    PainterJob(std::unique_ptr<QPagedPaintDevice> device, QPrinter* printer)
        : m_device(std::move(device)), m_printer(printer) {
        // The painter starts with the default font, resolved for the device:
        // the printout uses the printer's default font.
        m_ok = m_painter.begin(m_device.get());
        // If the painter could not begin, m_font stays the default font, so metrics() still has
        // something to measure.
        if (m_ok)
            m_font = m_painter.font();
    }

    ~PainterJob() override {
        if (m_painter.isActive())
            m_painter.end();
    }

    QFontMetricsF metrics() const override { return QFontMetricsF(m_font, m_device.get()); }

    double pageHeight() const override { return m_device->height(); }

    void drawText(int line, double x, const QString& text) override {
        if (!m_ok || text.isEmpty())
            return;
        const QFontMetricsF m = metrics();
        m_painter.drawText(QPointF(x, line * m.lineSpacing() + m.ascent()), text);
    }

    void drawRule(int line, double x, double width, const QString&) override {
        if (!m_ok || width <= 0)
            return;
        const QFontMetricsF m = metrics();
        const QRectF band = RuleBand(m_font, m);
        m_painter.fillRect(
            QRectF(x, line * m.lineSpacing() + m.ascent() + band.top(), width, band.height()),
            m_painter.pen().color());
    }

    void newPage() override {
        if (m_ok && !m_device->newPage())
            m_ok = false;
    }

    QPainter* painter() override { return m_ok ? &m_painter : nullptr; }
    QRectF pageRect() const override { return QRectF(0, 0, m_device->width(), m_device->height()); }

    bool finish() override {
        // Ending the painter completes the output, so the printer's state is read only after it.
        if (m_painter.isActive() && !m_painter.end())
            m_ok = false;
        if (m_printer && (m_printer->printerState() == QPrinter::Error ||
                          m_printer->printerState() == QPrinter::Aborted))
            m_ok = false;
        return m_ok;
    }

private:
    // Declared before m_painter and so destroyed after it: a painter must not outlive its device.
    std::unique_ptr<QPagedPaintDevice> m_device;
    // Not owned: the same object as m_device, or null for a PDF job.
    QPrinter* m_printer;
    QPainter m_painter;
    QFont m_font;
    bool m_ok = false;
};

} // namespace

QRectF RuleBand(const QFont& font, const QFontMetricsF& metrics) {
    // The glyph's outline: the font's own box for the macron is often as
    // tall as a letter. The outline comes at the screen's scale; `metrics`
    // gives the scale of the device.
    QPainterPath macron;
    macron.addText(0, 0, font, QString(QChar(0xAF)));
    const QRectF glyph = macron.boundingRect();
    const double onScreen = QFontMetricsF(font).height();
    // A font 20 high on screen and 125 high in `metrics` gives 6.25; an outline from -12 to -10
    // then becomes a band at -75, 12.5 thick.
    const double scale = onScreen > 0 ? metrics.height() / onScreen : 1.0;
    // Without an outline above the baseline, the band sits at four fifths of the ascent, at least
    // one unit thick.
    if (glyph.isEmpty() || glyph.top() >= 0)
        return QRectF(0, -metrics.ascent() * 0.8, 1, std::max(metrics.lineWidth(), 1.0));
    return QRectF(0, glyph.top() * scale, 1,
                  std::max(glyph.height() * scale, std::max(metrics.lineWidth(), 1.0)));
}

std::unique_ptr<PrintJob> defaultPrinterJob(const QString& documentName, bool landscape) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(documentName);
    printer->setCreator(QStringLiteral("Tabuliga"));
    if (landscape)
        printer->setPageOrientation(QPageLayout::Landscape);
    return printerJob(std::move(printer));
}

std::unique_ptr<PrintJob> printerJob(std::unique_ptr<QPrinter> printer) {
    // Taken before the move, which leaves `printer` empty.
    QPrinter* raw = printer.get();
    return std::make_unique<PainterJob>(std::move(printer), raw);
}

std::unique_ptr<PrintJob> pdfJob(QIODevice& out, const QString& documentName, bool landscape) {
    auto writer = std::make_unique<QPdfWriter>(&out);
    writer->setTitle(documentName);
    writer->setCreator(QStringLiteral("Tabuliga"));
    writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter));
    return std::make_unique<PainterJob>(std::move(writer), nullptr);
}
