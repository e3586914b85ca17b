/*
 * Keeps QLabel's answers about the size of a text in one store shared by all panels. Each size
 * question builds a key from the label's present state and asks QLabel only when the store has no
 * answer; a changed text or font gives another key, so nothing has to be invalidated by hand. The
 * store has no lock and relies on Qt's rule that widgets are used on the GUI thread only.
 */
#include "platform/text_panel.h"

#include <QApplication>
#include <QHash>
#include <QStyle>

namespace {

struct Measured {
    QSize hint;
    QSize minimum;
    QHash<int, int> heights;
};

// Everything QLabel's measuring of a text depends on.
QString keyOf(const QLabel& label) {
    const QMargins m = label.contentsMargins();
    const int numbers[] = {label.margin(),
                           label.indent(),
                           static_cast<int>(label.alignment()),
                           label.wordWrap() ? 1 : 0,
                           static_cast<int>(label.textFormat()),
                           static_cast<int>(label.textInteractionFlags()),
                           label.frameWidth(),
                           m.left(),
                           m.top(),
                           m.right(),
                           m.bottom()};
    QString key =
        label.text() + QChar(0x1f) + label.font().key() + QChar(0x1f) + label.style()->name();
    // The separator keeps neighbouring numbers apart: margin 1 with indent 12 and margin 11 with
    // indent 2 would both read 112 without it.
    for (const int n : numbers)
        key += QChar(0x1f) + QString::number(n);
    return key;
}

// A few dozen texts at most in a run; should texts made from data pile up,
// the store starts again.
QHash<QString, Measured>& measured() {
    static QHash<QString, Measured> store;
    // Clearing here, before the caller's lookup, means that no iterator into the store is held
    // yet.
    if (store.size() > 256)
        store.clear();
    return store;
}

} // namespace

TextPanel::TextPanel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

QSize TextPanel::sizeHint() const {
    const QString key = keyOf(*this);
    auto& store = measured();
    auto found = store.find(key);
    if (found == store.end())
        found = store.insert(key, {QLabel::sizeHint(), QLabel::minimumSizeHint(), {}});
    return found->hint;
}

QSize TextPanel::minimumSizeHint() const {
    const QString key = keyOf(*this);
    auto& store = measured();
    auto found = store.find(key);
    if (found == store.end())
        found = store.insert(key, {QLabel::sizeHint(), QLabel::minimumSizeHint(), {}});
    return found->minimum;
}

int TextPanel::heightForWidth(int width) const {
    const QString key = keyOf(*this);
    auto& store = measured();
    auto found = store.find(key);
    if (found == store.end())
        found = store.insert(key, {QLabel::sizeHint(), QLabel::minimumSizeHint(), {}});
    // A known text at a new width costs one measuring, and none when that width is asked again.
    const auto height = found->heights.constFind(width);
    if (height != found->heights.cend())
        return *height;
    const int h = QLabel::heightForWidth(width);
    found->heights.insert(width, h);
    return h;
}
