// Small builders for the controls of the dialogues: buttons placed in twips,
// the door button, the 3-D panels (SSPanel) and captioned frames (SSFrame),
// the caption font. The one header for them: a screen that needs another
// general builder adds it here.
#pragma once

#include "platform/pictures.h"
#include "platform/platform.h"
#include "platform/text_panel.h"

#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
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

// A picture-only button with an exit door, `size` twips square, at `left`, `top`.
inline QPushButton* MakeDoorButton(QWidget* parent, const char* name, int left, int top, int size,
                                   const QString& accessibleName) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(QRect(twipsToPixels(QPoint(left, top)), twipsToPixels(QSize(size, size))));
    b->setIcon(SharedIcon(QStringLiteral(":/pictures/door.svg")));
    b->setIconSize(b->size() * 0.8);
    b->setAccessibleName(accessibleName);
    b->setToolTip(accessibleName);
    return b;
}

// A raised panel.
inline QFrame* MakePanel(const char* name, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    return panel;
}

// A panel that carries one text; the label is the panel itself (its sizes
// measured once per run, see platform/text_panel.h).
inline QLabel* MakeTextPanel(const char* name, const QString& text, QWidget* parent) {
    auto* panel = new TextPanel(text, parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setWordWrap(true);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMargin(6);
    return panel;
}

// The 3-D panel `SSPanel1` that fills `dialog`, with `heading` centred at its top.
inline QFrame* MakeHeadedPanel(QDialog* dialog, const QString& heading) {
    auto* panel = new QFrame(dialog);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(dialog->rect());
    auto* caption = new QLabel(heading, panel);
    caption->setFont(boldFont(caption->font(), 9.75));
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    caption->setGeometry(0, twipsToPixels(90), dialog->width(), twipsToPixels(300));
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
