// Small builders for the controls of the dialogues: buttons placed in twips,
// the 3-D panels (SSPanel) and captioned frames (SSFrame), the caption font.
#pragma once

#include "platform/platform.h"

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRect>

// A push button at a place given in twips, named for tests and screen
// readers; it is never the default button, so Enter does not press it.
inline QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                               const QRect& twips) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setGeometry(QRect(twipsToPixels(twips.topLeft()), twipsToPixels(twips.size())));
    return b;
}

// The caption font of the picture dialogues: the base font, bold, at `points`.
inline QFont boldFont(const QFont& base, double points) {
    QFont f = base;
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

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
