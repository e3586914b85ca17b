// A group box that paints the plain middle of its frame as one fill. Fusion
// stretches a small picture over the whole box at every paint, pixel by pixel
// with a scaled blend; the middle of that picture is one colour, so the
// dialogue's two wide boxes spent about a millisecond of each opening on it.
// The frame's rim is still the style's own drawing, the middle is filled with
// the colour the style's picture has there, and the caption is the style's.
// The fill is used only where it was found to give the style's pixels (see
// filledFrameFits); anywhere else the box paints as QGroupBox does.
#pragma once

#include <QGroupBox>

class FilledFrameBox : public QGroupBox {
public:
    FilledFrameBox(const QString& title, QWidget* parent);

    // QGroupBox's, with the caption's width measured once per caption and
    // font: QGroupBox measures it at every call, a few times per opening.
    QSize minimumSizeHint() const override;

    // How many paints used the fill; for the tests.
    int filledPaints() const { return m_filled; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_filled = 0;
};
