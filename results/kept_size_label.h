// A label whose sizes are measured once per run for the same text and look.
// Qt's label lays its text out three times for its sizes (as it is, on one
// line, and as narrow as it goes), for every label made; the dialogue's
// captions were a few tenths of a millisecond of each opening. The sizes are
// Qt's own, kept under everything they depend on, and measured again after
// what Qt's label measures again for (text, font, margins, alignment).
// Word-wrapped, rich or selectable text, pictures and style sheets are
// measured by Qt every time.
#pragma once

#include <QLabel>

class KeptSizeLabel : public QLabel {
public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // How many times a label's sizes were measured by Qt; for the tests.
    static int measured();
};
