// The paper medium of the column engine: the column rules of the screen with
// the font of the print job. Lines that run past the bottom of a page go on
// at the top of the next page; headings are not repeated.
#pragma once

#include "output/screen_medium.h"
#include "platform/platform.h"

class PaperMedium : public FontMedium {
public:
    explicit PaperMedium(const PrintJob& job);

    int linesPerPage() const { return m_linesPerPage; }
    // Sends every line to the job, page after page, and ends the job after
    // the last line, so that no empty page follows. False when the printer failed.
    bool print(PrintJob& job) const;

private:
    int m_linesPerPage;
};
