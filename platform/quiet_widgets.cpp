#include "platform/quiet_widgets.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QTextLayout>
#include <deque>

void CalmFocusList::focusInEvent(QFocusEvent* event) {
    const QModelIndex current = currentIndex();
    // Without a current row Qt's list picks one on the focus; with colours
    // that differ every row changes.
    if (!current.isValid() || !palette().isEqual(QPalette::Active, QPalette::Inactive) ||
        !viewport()->palette().isEqual(QPalette::Active, QPalette::Inactive)) {
        QListWidget::focusInEvent(event);
        return;
    }
    // What Qt's list does on the focus besides drawing.
    setAttribute(Qt::WA_InputMethodEnabled, (current.flags() & Qt::ItemIsEditable) != 0);
    viewport()->update(visualRect(current));
    QRegion frame(rect());
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible())
            frame -= w->geometry();
    update(frame);
}

namespace {

// What Qt's measurement depends on, and what it gave.
struct Measured {
    QStringList names;
    QString font;
    QString style;
    int dpi = 0;
    int policy = 0;
    int minimumLength = 0;
    QSize iconSize;
    bool editable = false;
    bool frame = false;
    bool polished = false;
    QSize hint, minimum;

    bool sameAs(const Measured& o) const {
        return names == o.names && font == o.font && style == o.style && dpi == o.dpi &&
               policy == o.policy && minimumLength == o.minimumLength && iconSize == o.iconSize &&
               editable == o.editable && frame == o.frame && polished == o.polished;
    }
};

// A few lists: each dialogue's boxes, before and after they are polished.
constexpr std::size_t Kept = 8;

std::deque<Measured>& store() {
    static std::deque<Measured> kept;
    return kept;
}

// The sizes kept for what `box` shows now, or null for a box with pictures
// (not measured here: none of the archive's boxes has one).
Measured* keptFor(const QComboBox& box) {
    Measured key;
    key.names.reserve(box.count());
    for (int i = 0; i < box.count(); ++i) {
        if (!box.itemIcon(i).isNull())
            return nullptr;
        key.names << box.itemText(i);
    }
    key.font = box.font().key();
    key.style = box.style()->name();
    key.dpi = box.logicalDpiY();
    key.policy = box.sizeAdjustPolicy();
    key.minimumLength = box.minimumContentsLength();
    key.iconSize = box.iconSize();
    key.editable = box.isEditable();
    key.frame = box.hasFrame();
    key.polished = box.testAttribute(Qt::WA_WState_Polished);
    std::deque<Measured>& kept = store();
    for (Measured& m : kept)
        if (m.sameAs(key))
            return &m;
    if (kept.size() == Kept)
        kept.pop_back();
    kept.push_front(std::move(key));
    return &kept.front();
}

// Without a minimum length, Qt's box measures its size and its minimum size
// the same way, over every name: measured afresh (the box's first time, or
// after a change of style), one is the other. The first opening of a run
// measured 43 names four times over.
bool sameMeasure(const QComboBox& box) {
    return box.minimumContentsLength() == 0;
}

} // namespace

QSize MeasuredOnceBox::sizeHint() const {
    if (sizeAdjustPolicy() != AdjustToContentsOnFirstShow)
        return QComboBox::sizeHint();
    if (!m_hint.isValid()) {
        Measured* m = keptFor(*this);
        if (!m)
            return QComboBox::sizeHint();
        if (!m->hint.isValid())
            m->hint =
                sameMeasure(*this) && m->minimum.isValid() ? m->minimum : QComboBox::sizeHint();
        m_hint = m->hint;
    }
    return m_hint;
}

QSize MeasuredOnceBox::minimumSizeHint() const {
    if (sizeAdjustPolicy() != AdjustToContentsOnFirstShow)
        return QComboBox::minimumSizeHint();
    if (!m_minimum.isValid()) {
        Measured* m = keptFor(*this);
        if (!m)
            return QComboBox::minimumSizeHint();
        if (!m->minimum.isValid())
            m->minimum =
                sameMeasure(*this) && m->hint.isValid() ? m->hint : QComboBox::minimumSizeHint();
        m_minimum = m->minimum;
    }
    return m_minimum;
}

// Where Qt's box forgets its sizes.
void MeasuredOnceBox::showEvent(QShowEvent* event) {
    if (!m_shown)
        m_hint = QSize();
    m_shown = true;
    QComboBox::showEvent(event);
}

void MeasuredOnceBox::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::MacSizeChange:
        m_hint = m_minimum = QSize();
        break;
    case QEvent::FontChange:
        m_hint = QSize();
        break;
    default:
        break;
    }
    QComboBox::changeEvent(event);
}

void PlainRowsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const auto aside = QStyleOptionViewItem::HasCheckIndicator |
                       QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::WrapText;
    const bool plain = style->name() == QLatin1String("fusion") && !(opt.features & aside) &&
                       !(opt.state & QStyle::State_Editing) && opt.icon.isNull() &&
                       opt.direction == Qt::LeftToRight && !opt.text.isEmpty() &&
                       (opt.displayAlignment & Qt::AlignHorizontal_Mask) == Qt::AlignLeft &&
                       !opt.text.contains(QChar::LineSeparator);
    if (!plain) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The text's place does not depend on the text: measured without it.
    QStyleOptionViewItem place = opt;
    place.text.clear();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &place, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect room = textRect.adjusted(margin, 0, -margin, 0);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(opt.direction);
    textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    QTextLayout layout(opt.text, opt.font);
    layout.setTextOption(textOption);
    // The glyphs shaped for the line are drawn as they are: without the
    // cache, the end of the layout drops them and the drawing shapes the
    // text again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(room.width());
    line.setPosition(QPointF(0, 0));
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();
    // Too long for its row: Qt's style elides it.
    if (!oneLine || line.naturalTextWidth() > room.width()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect aligned = QStyle::alignedRect(Qt::LeftToRight, opt.displayAlignment,
                                              layout.boundingRect().size().toSize(), room);

    painter->save();
    painter->setClipRegion(painter->hasClipping() ? painter->clipRegion() & opt.rect
                                                  : QRegion(opt.rect));
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    QPalette::ColorGroup group =
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const bool selected = opt.state & QStyle::State_Selected;
    painter->setPen(
        opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    layout.draw(painter, QPointF(room.x(), aligned.top()));
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup g =
            opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor =
            opt.palette.color(g, selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}
