// Small builders for the controls that every dialogue places in twips.
#pragma once

#include "shell/platform.h"

#include <QPushButton>
#include <QRect>

// A push button at a place given in twips, named for tests and screen
// readers; it is never the default button, so Enter does not press it.
inline QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& twips) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setGeometry(QRect(twipsToPixels(twips.topLeft()), twipsToPixels(twips.size())));
    return b;
}
