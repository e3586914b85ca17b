// The 3-D controls of the entry dialogues built from plain Qt widgets: a
// raised panel (SSPanel) and a captioned frame (SSFrame).
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>

// A raised panel.
inline QFrame* MakePanel(const char* name, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    return panel;
}

// A panel that carries one text; the label is the panel itself.
inline QLabel* MakeTextPanel(const char* name, const QString& text, QWidget* parent) {
    auto* panel = new QLabel(text, parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setWordWrap(true);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMargin(6);
    return panel;
}

inline QGroupBox* MakeFrame(const char* name, const QString& caption, QWidget* parent) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

// After a message box or warning: the dialogue takes the keyboard back (not
// every desktop returns it by itself) and `w` gets the focus.
inline void FocusAfterMessage(QWidget* w) {
    w->window()->activateWindow();
    w->setFocus();
}

inline QFont BoldFont(const QFont& base, double points) {
    QFont f = base;
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}
