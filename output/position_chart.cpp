#include "output/position_chart.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

namespace {

// Colours that stay apart on screen and on a grey-scale printout.
const QColor kColours[] = {QColor(0xc0, 0x10, 0x10), QColor(0x10, 0x40, 0xc0),
                           QColor(0x10, 0x90, 0x20), QColor(0xe0, 0x80, 0x00),
                           QColor(0x80, 0x20, 0xa0), QColor(0x00, 0x90, 0x90),
                           QColor(0x90, 0x60, 0x20), QColor(0xd0, 0x30, 0x90)};
const QColor kGrey(0xb8, 0xb8, 0xb8);

int topValue(const PositionChart& chart, bool plusPoints) {
    if (!plusPoints)
        return static_cast<int>(chart.names.size());
    int top = 2;
    for (const std::vector<int>& line : chart.plusPoints)
        for (int v : line)
            top = std::max(top, v);
    return top;
}

double yOf(int value, int top, const QRectF& plot, bool plusPoints) {
    if (plusPoints)
        return plot.bottom() - plot.height() * value / std::max(1, top);
    // Position 1 at the top, the last position at the bottom.
    if (top <= 1)
        return plot.top();
    return plot.top() + plot.height() * (value - 1) / (top - 1);
}

double xOf(std::size_t i, std::size_t count, const QRectF& plot) {
    if (count <= 1)
        return plot.left();
    return plot.left() + plot.width() * static_cast<double>(i) / static_cast<double>(count - 1);
}

// Qt's raster engine writes the pixels of a one-pixel line straight into the
// picture only while the painter has a rectangle to clip to; without one
// every pixel goes through its span functions, three times as slow for the
// grid and the grey lines. The same pixels either way; on vector devices the
// clip would only add to the file.
class LineClip {
public:
    LineClip(QPainter& painter, const QRectF& area) : m_painter(painter) {
        const QPaintEngine* engine = painter.paintEngine();
        m_on = engine && engine->type() == QPaintEngine::Raster;
        if (!m_on)
            return;
        painter.save();
        painter.setClipRect(area.toAlignedRect(), Qt::IntersectClip);
    }
    ~LineClip() {
        if (m_on)
            m_painter.restore();
    }
    LineClip(const LineClip&) = delete;
    LineClip& operator=(const LineClip&) = delete;

private:
    QPainter& m_painter;
    bool m_on = false;
};

bool chosen(const ChartOptions& o, std::size_t club) {
    return club < o.highlighted.size() && o.highlighted[club];
}

// A label step so that labels do not crowd: every 1st, 2nd, 5th, 10th …
int labelStep(int count, double room, double labelWidth) {
    for (int step : {1, 2, 5, 10, 20, 50})
        if (count / step * labelWidth <= room)
            return step;
    return 100;
}

} // namespace

QRectF chartPlotArea(const QRectF& area, double textHeight) {
    // Room for "Borussia Mönchengladbach" beside its colour sample.
    const double legend = std::min(area.width() * 0.3, textHeight * 17.5);
    return QRectF(area.left() + textHeight * 3.5, area.top() + textHeight * 2.5,
                  std::max(10.0, area.width() - textHeight * 4.5 - legend),
                  std::max(10.0, area.height() - textHeight * 5.5));
}

QPolygonF chartLine(const PositionChart& chart, int club, const QRectF& plot, bool plusPoints) {
    QPolygonF line;
    const std::vector<int>& values = plusPoints ? chart.plusPoints[static_cast<std::size_t>(club)]
                                                : chart.positions[static_cast<std::size_t>(club)];
    const int top = topValue(chart, plusPoints);
    for (std::size_t i = 0; i < values.size(); ++i)
        line << QPointF(xOf(i, values.size(), plot), yOf(values[i], top, plot, plusPoints));
    return line;
}

void paintPositionChart(QPainter& painter, const QRectF& area, const PositionChart& chart,
                        const ChartOptions& options) {
    painter.save();
    painter.fillRect(area, Qt::white);

    // Text in proportion to the area, so that a large printout or a scale
    // factor of 2 stays as readable as the window.
    QFont font = painter.font();
    font.setPixelSize(
        std::max(11, static_cast<int>(std::min(area.height() / 38, area.width() / 70))));
    painter.setFont(font);
    const QFontMetricsF fm(font, painter.device());
    const double th = fm.height();
    const QRectF plot = chartPlotArea(area, th);
    const int top = topValue(chart, options.plusPoints);
    const std::size_t days = chart.matchdays.size();

    painter.setPen(Qt::black);
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRectF(area.left(), area.top() + th * 0.3, area.width(), th * 1.4),
                     Qt::AlignHCenter | Qt::AlignVCenter, options.title);
    painter.setFont(font);

    // Grid and the y axis labels.
    QPen gridPen(QColor(0xe4, 0xe4, 0xe4), 0);
    gridPen.setCosmetic(true);
    const QPen axisPen(Qt::black, std::max(1.0, th / 12));
    // The grid goes in one call per axis: a pen change per line costs more
    // than the line (56 and 110 of them).
    QList<QLineF> grid;
    const int ySteps = options.plusPoints ? labelStep(top, plot.height(), th * 1.6) : 1;
    for (int v = options.plusPoints ? 0 : 1; v <= top; v += ySteps)
        grid << QLineF(plot.left(), yOf(v, top, plot, options.plusPoints), plot.right(),
                       yOf(v, top, plot, options.plusPoints));
    for (std::size_t i = 0; i < days; ++i)
        grid << QLineF(xOf(i, days, plot), plot.top(), xOf(i, days, plot), plot.bottom());
    {
        const LineClip clip(painter, area);
        painter.setPen(gridPen);
        painter.drawLines(grid);
    }
    painter.setPen(Qt::black);
    // Every position has its grid line, but its number only where there is
    // room: in a league of 56 clubs they would write over each other.
    const int numberSteps = options.plusPoints ? 1 : labelStep(top, plot.height(), th * 1.05);
    double lastNumber = -1e9;
    for (int v = options.plusPoints ? 0 : 1; v <= top; v += ySteps) {
        const double y = yOf(v, top, plot, options.plusPoints);
        if (numberSteps > 1 && ((v != 1 && v % numberSteps != 0) || y - lastNumber < th * 1.05))
            continue;
        lastNumber = y;
        painter.drawText(QRectF(area.left(), y - th / 2, plot.left() - area.left() - th * 0.4, th),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }
    // The matchdays under the x axis.
    const int xSteps = labelStep(static_cast<int>(days), plot.width(),
                                 fm.horizontalAdvance(QStringLiteral("000")));
    const double labelRoom = fm.horizontalAdvance(QStringLiteral("000"));
    double lastLabel = -1e9;
    for (std::size_t i = 0; i < days; ++i) {
        const double x = xOf(i, days, plot);
        if ((chart.matchdays[i] % xSteps != 0 && i != 0 && i + 1 != days) ||
            x - lastLabel < labelRoom)
            continue;
        lastLabel = x;
        painter.drawText(QRectF(x - th * 2, plot.bottom() + th * 0.3, th * 4, th),
                         Qt::AlignHCenter | Qt::AlignTop, QString::number(chart.matchdays[i]));
    }
    painter.setPen(axisPen);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.setPen(Qt::black);
    QString xCaption = QStringLiteral("Spieltag");
    if (chart.fromMatchday > 0)
        xCaption += QStringLiteral(" (gezählt ab Spieltag %1)").arg(chart.fromMatchday);
    painter.drawText(QRectF(plot.left(), plot.bottom() + th * 1.5, plot.width(), th * 1.2),
                     Qt::AlignHCenter | Qt::AlignTop, xCaption);
    painter.save();
    painter.translate(area.left() + th * 0.2, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), th * 1.2), Qt::AlignCenter,
                     options.plusPoints ? QStringLiteral("Pluspunkte") : QStringLiteral("Platz"));
    painter.restore();

    // The other clubs grey first, as thin lines without smoothing (56 clubs
    // of 110 matchdays draw at once), the chosen ones over them in colour.
    const double thin = std::max(1.0, th / 10);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A hairline on the screen, one pixel wide: wider cosmetic lines go
    // through the stroker and take ten times as long for a 56-club league.
    // On a printer's fine raster the same share of the text height, or the
    // lines would vanish.
    QPen grey(kGrey, thin < 2 ? 1 : thin);
    grey.setCosmetic(thin < 2);
    {
        const LineClip clip(painter, area);
        painter.setPen(grey);
        for (std::size_t c = 0; c < chart.names.size(); ++c)
            if (!chosen(options, c))
                painter.drawPolyline(
                    chartLine(chart, static_cast<int>(c), plot, options.plusPoints));
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    std::size_t colour = 0;
    for (std::size_t c = 0; c < chart.names.size(); ++c) {
        if (!chosen(options, c))
            continue;
        painter.setPen(QPen(kColours[colour++ % std::size(kColours)], thin * 3, Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(chartLine(chart, static_cast<int>(c), plot, options.plusPoints));
    }

    // The legend: the chosen clubs with their colours.
    const double lx = plot.right() + th * 1.2;
    double ly = plot.top();
    colour = 0;
    bool any = false;
    for (std::size_t c = 0; c < chart.names.size(); ++c) {
        if (!chosen(options, c))
            continue;
        any = true;
        const QColor col = kColours[colour++ % std::size(kColours)];
        painter.setPen(QPen(col, thin * 3));
        painter.drawLine(QPointF(lx, ly + th / 2), QPointF(lx + th * 1.5, ly + th / 2));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(lx + th * 2, ly, area.right() - lx - th * 2, th),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         fm.elidedText(QString::fromStdString(chart.names[c]), Qt::ElideRight,
                                       area.right() - lx - th * 2));
        ly += th * 1.3;
    }
    if (!any) {
        painter.setPen(Qt::darkGray);
        painter.drawText(QRectF(lx, ly, area.right() - lx, th * 4),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         QStringLiteral("Vereine in der Liste anklicken, um sie hervorzuheben"));
    }
    painter.restore();
}
