// The 3-D panel that carries one word-wrapped text (SSPanel). A layout asks
// a wrapped text for its height at several widths, and each answer lays the
// text out through the font again, at every opening of its dialogue. The
// answers depend only on the text, the font and the panel's settings, so
// they are worked out once per run and kept.
#pragma once

#include <QLabel>

class TextPanel : public QLabel {
public:
    TextPanel(const QString& text, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;
};
