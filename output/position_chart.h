// The position chart (Fieberkurve) drawn with a QPainter: each club's
// position after every matchday as a line, or its plus points, the chosen
// clubs in colour with a legend, the others grey. One drawing for the screen,
// the printer, PNG, SVG and PDF.
#pragma once

#include "core/views.h"

#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

struct ChartOptions {
    bool plusPoints = false;       // false: positions, true: plus points
    std::vector<bool> highlighted; // per club of the chart; missing entries: not chosen
    QString title;
};

// The area of the lines inside `area`, with room for the axes, their
// labels, the title and the legend, for text of `textHeight` pixels.
QRectF chartPlotArea(const QRectF& area, double textHeight);

// The line of `club` through its points in `plot`: x per matchday from left
// to right, y from position 1 at the top (or the most plus points at the top).
QPolygonF chartLine(const PositionChart& chart, int club, const QRectF& plot, bool plusPoints);

// Draws the whole chart into `area` of `painter`.
void paintPositionChart(QPainter& painter, const QRectF& area, const PositionChart& chart,
                        const ChartOptions& options);
