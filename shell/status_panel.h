// The status panel of the main window, the program's one line of feedback.
// Any screen may write it; without a main window (tests of single dialogues)
// the text is still kept.
#pragma once

#include <QColor>
#include <QString>

class QLabel;

namespace Status3 {
inline const QColor DarkRed{128, 0, 0};
}

extern const QString ReadyText; // "Programm ist bereit"

void SetStatus(const QString& text);
QString StatusText();
void SetStatusColour(const QColor& colour);
QColor StatusColour();
// The label that shows the text (the main window's SSPanel3).
void BindStatusPanel(QLabel* label);
