/*
 * Keeps the status text and colour apart from the label that shows them, so both can be set while
 * no label is bound.
 */
#include "shell/status_panel.h"

#include <QLabel>
#include <QPalette>
#include <QPointer>

const QString ReadyText = QStringLiteral("Programm ist bereit");

namespace {
QString g_text;
QColor g_colour = Qt::black;
// Becomes null by itself when the label is destroyed; apply() then does nothing.
QPointer<QLabel> g_label;

void apply() {
    if (!g_label)
        return;
    g_label->setText(g_text);
    QPalette p = g_label->palette();
    p.setColor(QPalette::WindowText, g_colour);
    g_label->setPalette(p);
}
} // namespace

void SetStatus(const QString& text) {
    g_text = text;
    apply();
}

QString StatusText() {
    return g_text;
}

void SetStatusColour(const QColor& colour) {
    g_colour = colour;
    apply();
}

QColor StatusColour() {
    return g_colour;
}

void BindStatusPanel(QLabel* label) {
    g_label = label;
    // A label bound late shows what was set before.
    apply();
}
