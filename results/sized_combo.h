// A drop-down list whose width comes from a character count, the size Qt
// gives a list with AdjustToMinimumContentsLengthWithIcon. Setting that
// policy (any policy) makes Qt build the list's drop-down window at once:
// a popup frame, its view with two scroll bars, two scrollers and their
// connections, about a tenth of a millisecond for each list, at every
// opening. Computed here instead, the drop-down window is built when the
// list first opens.
#pragma once

#include <QComboBox>

class SizedComboBox : public QComboBox {
public:
    SizedComboBox(int characters, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
