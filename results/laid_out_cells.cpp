#include "results/laid_out_cells.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>
#include <utility>

namespace {

// Texts of more lists than one dialogue shows would be kept for nothing:
// a matchday of 56 clubs is about 80 texts, a club's season about 200.
constexpr qsizetype kMostTexts = 1024;
// What is left for the next dialogue; a list switched through many
// matchdays leaves nothing rather than a kilobyte or two per text.
constexpr qsizetype kMostKept = 256;

// Only what a results cell is: one text, no check mark, no icon, no editor,
// no focus frame of its own (the row's frame is the view's), left to right.
bool plainCell(const QStyleOptionViewItem& opt) {
    const auto plain = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::Alternate;
    return !(opt.features & ~plain) && (opt.features & QStyleOptionViewItem::HasDisplay) &&
           !opt.text.isEmpty() && !(opt.state & (QStyle::State_HasFocus | QStyle::State_Editing)) &&
           opt.direction == Qt::LeftToRight && opt.showDecorationSelected &&
           opt.decorationPosition == QStyleOptionViewItem::Left;
}

} // namespace

LaidOutTextDelegate::Texts& LaidOutTextDelegate::kept() {
    static Texts texts;
    return texts;
}

LaidOutTextDelegate::LaidOutTextDelegate(QObject* parent)
    : QStyledItemDelegate(parent), m_laid(std::exchange(kept(), {})) {}

LaidOutTextDelegate::~LaidOutTextDelegate() {
    if (m_laid.size() <= kMostKept)
        kept() = std::move(m_laid);
}

const LaidOutTextDelegate::Laid& LaidOutTextDelegate::laid(const QStyleOptionViewItem& opt,
                                                           int width) const {
    Key key{opt.text, opt.font, width, static_cast<int>(opt.displayAlignment)};
    if (auto it = m_laid.constFind(key); it != m_laid.constEnd())
        return *it;
    if (m_laid.size() >= kMostTexts)
        m_laid.clear();
    ++m_laidOut;
    // Laid out as the style lays out a cell's text: one line as wide as the
    // cell less its margins, aligned in it.
    auto layout = std::make_shared<QTextLayout>(opt.text, opt.font);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(opt.direction);
    option.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    layout->setTextOption(option);
    // Keeps the shaped glyphs, which the layout would otherwise shape again
    // at every drawing.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    bool oneLine = line.isValid();
    if (oneLine) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
        oneLine = !layout->createLine().isValid() && line.naturalTextWidth() <= width;
    }
    layout->endLayout();
    Laid result;
    if (oneLine) {
        result.bounds = layout->boundingRect().size().toSize();
        result.lineHeight = layout->lineAt(0).height();
        result.layout = std::move(layout);
    }
    return *m_laid.insert(std::move(key), std::move(result));
}

void LaidOutTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    const QStyle* style = (widget ? widget->style() : QApplication::style())->proxy();
    if (!plainCell(opt)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The text's place as the style finds it: the whole cell, less the
    // focus frame's margin and a pixel on either side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    const Laid& text = laid(opt, textRect.width());
    const QRect layoutRect =
        QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment, text.bounds, textRect);
    if (!text.layout || text.lineHeight + layoutRect.top() <= textRect.top()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    painter->save();
    const QRegion clip =
        painter->hasClipping() ? (painter->clipRegion() & opt.rect) : QRegion(opt.rect);
    painter->setClipRegion(clip);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    QPalette::ColorGroup group =
        (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->setPen(opt.palette.color(
        group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    text.layout->draw(painter, QPointF(textRect.x(), layoutRect.top()));
    painter->restore();
    ++m_drawn;
}
