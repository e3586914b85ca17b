#include "results/kept_size_label.h"

#include <QStyle>
#include <QTextDocument>
#include <deque>

namespace {

// What QLabel's sizes of a plain text depend on, and what they are.
struct Sizes {
    QString text;
    QString font;
    QString style;
    int dpiX = 0, dpiY = 0;
    int alignment = 0;
    int indent = 0, margin = 0, frameWidth = 0;
    QMargins contents;
    QSize minimum;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool buddy = false;
    QSize hint, minimumHint;

    bool sameAs(const Sizes& o) const {
        return text == o.text && font == o.font && style == o.style && dpiX == o.dpiX &&
               dpiY == o.dpiY && alignment == o.alignment && indent == o.indent &&
               margin == o.margin && frameWidth == o.frameWidth && contents == o.contents &&
               minimum == o.minimum && direction == o.direction && buddy == o.buddy;
    }
};

// A dialogue's captions and a few more.
constexpr std::size_t Kept = 32;
int measuredByQt = 0;

std::deque<Sizes>& store() {
    static std::deque<Sizes> kept;
    return kept;
}

// The text's sizes depend only on the fields above when it is laid out by
// QFontMetrics: one plain text, not wrapped, with no text control of its own.
bool plain(const QLabel& label) {
    if (label.text().isEmpty() || label.wordWrap() ||
        label.textInteractionFlags() != Qt::LinksAccessibleByMouse)
        return false;
    switch (label.textFormat()) {
    case Qt::PlainText:
        break;
    case Qt::AutoText:
        if (Qt::mightBeRichText(label.text()))
            return false;
        break;
    default:
        return false;
    }
    // A style sheet can change the font, margins and frame in ways the key
    // does not show.
    return qstrcmp(label.style()->metaObject()->className(), "QStyleSheetStyle") != 0;
}

// The kept sizes of `label`, measured by Qt the first time; null where Qt
// must measure.
const Sizes* sizesOf(const QLabel& label) {
    label.ensurePolished();
    if (!plain(label))
        return nullptr;
    Sizes key;
    key.text = label.text();
    key.font = label.font().key();
    key.style = QString::fromLatin1(label.style()->metaObject()->className()) + QLatin1Char('/') +
                label.style()->name();
    key.dpiX = label.logicalDpiX();
    key.dpiY = label.logicalDpiY();
    key.alignment = static_cast<int>(label.alignment());
    key.indent = label.indent();
    key.margin = label.margin();
    key.frameWidth = label.frameWidth();
    key.contents = label.contentsMargins();
    key.minimum = label.minimumSize();
    key.direction = label.layoutDirection();
    key.buddy = label.buddy() != nullptr;
    std::deque<Sizes>& kept = store();
    for (const Sizes& s : kept)
        if (s.sameAs(key))
            return &s;
    // Both sizes come from one measurement, as in QLabel.
    key.minimumHint = label.QLabel::minimumSizeHint();
    key.hint = label.QLabel::sizeHint();
    ++measuredByQt;
    if (kept.size() == Kept)
        kept.pop_back();
    kept.push_front(std::move(key));
    return &kept.front();
}

} // namespace

QSize KeptSizeLabel::sizeHint() const {
    const Sizes* s = sizesOf(*this);
    return s ? s->hint : QLabel::sizeHint();
}

QSize KeptSizeLabel::minimumSizeHint() const {
    const Sizes* s = sizesOf(*this);
    return s ? s->minimumHint : QLabel::minimumSizeHint();
}

int KeptSizeLabel::measured() {
    return measuredByQt;
}
