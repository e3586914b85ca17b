// A drop-down list whose width comes from a character count, without the
// policy that would build its drop-down window at once (platform/combo_size.h):
// the window is built when the list first opens.
#pragma once

#include <QComboBox>

class SizedComboBox : public QComboBox {
public:
    SizedComboBox(int characters, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
