/*
 * Splits the placed lines into pages, by a line count taken from the job's metrics on
 * construction.
 */
#include "output/paper_medium.h"

#include <algorithm>
#include <cmath>

PaperMedium::PaperMedium(const PrintJob& job) : FontMedium(job.metrics()) {
    const double spacing = job.metrics().lineSpacing();
    // At least 1, because print() divides by it.
    m_linesPerPage =
        spacing > 0 ? std::max(1, static_cast<int>(std::floor(job.pageHeight() / spacing))) : 1;
}

bool PaperMedium::print(PrintJob& job) const {
    int page = 0;
    for (const PlacedText& item : items()) {
        // Empty lines between items still take their place, also across pages.
        const int itemPage = item.line / m_linesPerPage;
        for (; page < itemPage; ++page)
            job.newPage();
        if (item.ruleWidth > 0)
            job.drawRule(item.line % m_linesPerPage, item.x, item.ruleWidth, item.text);
        else
            job.drawText(item.line % m_linesPerPage, item.x, item.text);
    }
    return job.finish();
}
