#include "results/filled_frame.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <algorithm>
#include <vector>

namespace {

// A style's group box frame taken apart: four corners as the style drew them,
// each row of the top and bottom rims and each column of the side rims in one
// colour, and the plain middle in one colour (all premultiplied). Any size of
// the frame is those pieces, the rims and the middle stretched.
struct Fill {
    bool fits = false;
    QMargins insets;
    QImage corners[4]; // top left, top right, bottom left, bottom right
    std::vector<QRgb> top, bottom, left, right;
    QRgb middle = 0;
};

void fillPlain(QPainter* painter, const QRect& r, QRgb colour) {
    if (qAlpha(colour) != 0 && !r.isEmpty())
        painter->fillRect(r, QColor::fromRgba(qUnpremultiply(colour)));
}

// The frame from its pieces; a frame too small for a middle as the style draws it.
void drawFilled(QPainter* painter, const QStyle* style, const QStyleOptionGroupBox& frame,
                const QWidget* widget, const Fill& fill) {
    const QRect r = frame.rect;
    const QRect inner = r.marginsRemoved(fill.insets);
    if (inner.width() <= 0 || inner.height() <= 0) {
        style->drawComplexControl(QStyle::CC_GroupBox, &frame, painter, widget);
        return;
    }
    painter->drawImage(r.topLeft(), fill.corners[0]);
    painter->drawImage(QPoint(inner.right() + 1, r.top()), fill.corners[1]);
    painter->drawImage(QPoint(r.left(), inner.bottom() + 1), fill.corners[2]);
    painter->drawImage(QPoint(inner.right() + 1, inner.bottom() + 1), fill.corners[3]);
    for (int y = 0; y < fill.insets.top(); ++y)
        fillPlain(painter, QRect(inner.left(), r.top() + y, inner.width(), 1), fill.top[y]);
    for (int y = 0; y < fill.insets.bottom(); ++y)
        fillPlain(painter, QRect(inner.left(), inner.bottom() + 1 + y, inner.width(), 1),
                  fill.bottom[y]);
    for (int x = 0; x < fill.insets.left(); ++x)
        fillPlain(painter, QRect(r.left() + x, inner.top(), 1, inner.height()), fill.left[x]);
    for (int x = 0; x < fill.insets.right(); ++x)
        fillPlain(painter, QRect(inner.right() + 1 + x, inner.top(), 1, inner.height()),
                  fill.right[x]);
    fillPlain(painter, inner, fill.middle);
}

// Takes the style's own frame apart, drawn once on a clear picture, and
// checks that the pieces give exactly the style's pixels on three grounds
// and in both of the window's picture formats.
Fill findFill(const QStyle* style, const QStyleOptionGroupBox& frame, const QWidget* widget,
              QPainter::RenderHints hints) {
    constexpr int side = 72;
    QStyleOptionGroupBox probe = frame;
    probe.rect = QRect(0, 0, side, side);
    QImage clear(side, side, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    {
        QPainter p(&clear);
        p.setRenderHints(hints);
        style->drawComplexControl(QStyle::CC_GroupBox, &probe, &p, widget);
    }
    // Premultiplied, as the picture holds it.
    const auto at = [&clear](int x, int y) {
        return reinterpret_cast<const QRgb*>(clear.constScanLine(y))[x];
    };
    const int mid = side / 2;
    const QRgb colour = at(mid, mid);
    int left = mid, right = mid, top = mid, bottom = mid;
    while (left > 0 && at(left - 1, mid) == colour)
        --left;
    while (right < side - 1 && at(right + 1, mid) == colour)
        ++right;
    while (top > 0 && at(mid, top - 1) == colour)
        --top;
    while (bottom < side - 1 && at(mid, bottom + 1) == colour)
        ++bottom;
    // The corners take in what of the rims is not plain along them (the
    // rounding of the frame's corners).
    const auto rowPlainAt = [&](int x) {
        for (int y = 0; y < side; ++y)
            if ((y < top || y > bottom) && at(x, y) != at(mid, y))
                return false;
        return true;
    };
    const auto columnPlainAt = [&](int y) {
        for (int x = 0; x < side; ++x)
            if ((x < left || x > right) && at(x, y) != at(x, mid))
                return false;
        return true;
    };
    while (left < mid && !rowPlainAt(left))
        ++left;
    while (right > mid && !rowPlainAt(right))
        --right;
    while (top < mid && !columnPlainAt(top))
        ++top;
    while (bottom > mid && !columnPlainAt(bottom))
        --bottom;
    Fill fill;
    // A rim on every side, the middle plain throughout, each rim's rows or
    // columns plain along the middle.
    if (left == 0 || top == 0 || right == side - 1 || bottom == side - 1)
        return fill;
    for (int y = 0; y < side; ++y)
        for (int x = left; x <= right; ++x)
            if (at(x, y) != at(left, y))
                return fill;
    for (int x = 0; x < side; ++x)
        for (int y = top; y <= bottom; ++y)
            if (at(x, y) != at(x, top))
                return fill;
    fill.insets = QMargins(left, top, side - 1 - right, side - 1 - bottom);
    fill.middle = colour;
    fill.corners[0] = clear.copy(0, 0, left, top);
    fill.corners[1] = clear.copy(right + 1, 0, side - 1 - right, top);
    fill.corners[2] = clear.copy(0, bottom + 1, left, side - 1 - bottom);
    fill.corners[3] = clear.copy(right + 1, bottom + 1, side - 1 - right, side - 1 - bottom);
    for (int y = 0; y < top; ++y)
        fill.top.push_back(at(left, y));
    for (int y = bottom + 1; y < side; ++y)
        fill.bottom.push_back(at(left, y));
    for (int x = 0; x < left; ++x)
        fill.left.push_back(at(x, top));
    for (int x = right + 1; x < side; ++x)
        fill.right.push_back(at(x, top));
    const QColor grounds[] = {widget->palette().color(QPalette::Window), Qt::black,
                              QColor(0x80, 0x40, 0xc0)};
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const QColor& ground : grounds) {
            // Larger than the piece picture, at an offset, so that the
            // stretching is checked too.
            QImage theirs(side + 57, side + 31, format), ours(side + 57, side + 31, format);
            theirs.fill(ground);
            ours.fill(ground);
            QStyleOptionGroupBox placed = probe;
            placed.rect = QRect(3, 2, side + 50, side + 27);
            {
                QPainter p(&theirs);
                p.setRenderHints(hints);
                style->drawComplexControl(QStyle::CC_GroupBox, &placed, &p, widget);
            }
            {
                QPainter p(&ours);
                p.setRenderHints(hints);
                drawFilled(&p, style, placed, widget, fill);
            }
            if (theirs != ours)
                return Fill{};
        }
    }
    fill.fits = true;
    return fill;
}

// The palette's colours: a new dialogue's palette is a new copy with the
// same colours.
size_t colours(const QPalette& palette) {
    size_t seed = 0;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            seed = qHashMulti(seed, palette
                                        .color(static_cast<QPalette::ColorGroup>(group),
                                               static_cast<QPalette::ColorRole>(role))
                                        .rgba());
    return seed;
}

// What a frame's drawing depends on.
struct FillKey {
    const QStyle* style;
    int textHeight;
    bool plainTitle;
    int state;
    size_t palette;
    int hints;
    bool operator==(const FillKey&) const = default;
    friend size_t qHash(const FillKey& k, size_t seed = 0) {
        return qHashMulti(seed, k.style, k.textHeight, k.plainTitle, k.state, k.palette, k.hints);
    }
};

// Found once per style and what its frame depends on, among them the
// painter's hints (a widget's painter smooths the stretched picture).
const Fill& fillFor(const QStyle* style, const QStyleOptionGroupBox& frame, const QWidget* widget,
                    bool plainTitle, QPainter::RenderHints hints) {
    static QHash<FillKey, Fill> known;
    const FillKey key{style,
                      frame.fontMetrics.height(),
                      plainTitle,
                      static_cast<int>(frame.state),
                      colours(frame.palette),
                      static_cast<int>(hints)};
    auto found = known.constFind(key);
    if (found == known.cend())
        found = known.insert(key, findFill(style, frame, widget, hints));
    return *found;
}

} // namespace

FilledFrameBox::FilledFrameBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

QSize FilledFrameBox::minimumSizeHint() const {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QFontMetrics metrics = fontMetrics();
    // The dialogue's few captions, with the font they were measured in.
    struct Caption {
        QString title;
        QFont font;
        int width;
    };
    static std::vector<Caption> measured;
    auto caption = std::find_if(measured.begin(), measured.end(), [this](const Caption& c) {
        return c.title == title() && c.font == font();
    });
    if (caption == measured.end()) {
        if (measured.size() == 8)
            measured.erase(measured.begin());
        measured.push_back({title(), font(),
                            metrics.horizontalAdvance(title()) + metrics.horizontalAdvance(u' ')});
        caption = measured.end() - 1;
    }
    int width = caption->width;
    int height = metrics.height();
    if (isCheckable()) {
        width += style()->pixelMetric(QStyle::PM_IndicatorWidth, &option);
        width += style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option);
        height = std::max(height, style()->pixelMetric(QStyle::PM_IndicatorHeight, &option));
    }
    return style()
        ->sizeFromContents(QStyle::CT_GroupBox, &option, QSize(width, height), this)
        .expandedTo(QWidget::minimumSizeHint());
}

void FilledFrameBox::paintEvent(QPaintEvent* event) {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // Fusion draws its frame below the caption, unclipped; other styles cut
    // the caption out of the frame. A fractional pixel ratio places the rim's
    // pieces differently from the probe.
    if (!(option.subControls & QStyle::SC_GroupBoxFrame) || devicePixelRatio() != 1.0 ||
        style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        QGroupBox::paintEvent(event);
        return;
    }
    // The frame alone, as the style draws it for a group box.
    QStyleOptionGroupBox frame = option;
    frame.subControls = QStyle::SC_GroupBoxFrame;
    QStylePainter painter(this);
    const Fill& fill =
        fillFor(style(), frame, this, !isCheckable() && title().isEmpty(), painter.renderHints());
    if (!fill.fits) {
        painter.drawComplexControl(QStyle::CC_GroupBox, option);
        return;
    }
    drawFilled(&painter, style(), frame, this, fill);
    option.subControls &= ~QStyle::SC_GroupBoxFrame;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
    ++m_filled;
}
