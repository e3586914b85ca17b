#include "results/sized_combo.h"

#include <QStyle>
#include <QStyleOptionComboBox>

#include <cmath>

SizedComboBox::SizedComboBox(int characters, QWidget* parent) : QComboBox(parent) {
    // With the default policy this only records the count.
    setMinimumContentsLength(characters);
}

QSize SizedComboBox::sizeHint() const {
    // The room of `characters` capital X and an icon, the text's height
    // (at least that of the icon), then the style's frame and arrow.
    const QFontMetrics fm = fontMetrics();
    const QSize icon = iconSize();
    const int characters = minimumContentsLength();
    QSize text(
        characters > 0 ? characters * fm.horizontalAdvance(QLatin1Char('X')) + icon.width() + 4 : 0,
        std::max(static_cast<int>(std::ceil(QFontMetricsF(font()).height())), 14) + 2);
    text.setHeight(std::max(text.height(), icon.height() + 2));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, text, this);
}

QSize SizedComboBox::minimumSizeHint() const {
    return sizeHint();
}
