/*
 * Computes both size hints from the font, the icon size and the character count kept in
 * minimumContentsLength. When the widget's style is not the application's own, the answer comes
 * from QComboBox instead.
 */
#include "results/sized_combo.h"

#include "platform/combo_size.h"

#include <QApplication>

SizedComboBox::SizedComboBox(int characters, QWidget* parent) : QComboBox(parent) {
    // With the default policy this only records the count.
    setMinimumContentsLength(characters);
}

QSize SizedComboBox::sizeHint() const {
    if (style() != QApplication::style())
        return QComboBox::sizeHint();
    return ComboSizeForCharacters(font(), minimumContentsLength(), iconSize()).hint;
}

QSize SizedComboBox::minimumSizeHint() const {
    if (style() != QApplication::style())
        return QComboBox::minimumSizeHint();
    return ComboSizeForCharacters(font(), minimumContentsLength(), iconSize()).minimum;
}
