/*
 * Keeps measured sizes for the rest of the run; on a miss a throwaway combo box takes on the
 * request and Qt computes both hints from it.
 */
#include "platform/combo_size.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QStyle>

ComboSize ComboSizeForCharacters(const QFont& font, int characters, const QSize& iconSize) {
    static QHash<QString, ComboSize> known;
    // The style's name belongs in the key: the same font and count can measure differently after a
    // style change.
    const QString key = QStringLiteral("%1|%2|%3x%4|%5")
                            .arg(font.key())
                            .arg(characters)
                            .arg(iconSize.width())
                            .arg(iconSize.height())
                            .arg(QApplication::style()->name());
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    QComboBox probe;
    probe.setFont(font);
    probe.setIconSize(iconSize);
    probe.setMinimumContentsLength(characters);
    probe.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    const ComboSize size{probe.sizeHint(), probe.minimumSizeHint()};
    known.insert(key, size);
    return size;
}
