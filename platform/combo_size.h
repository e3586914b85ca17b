// The size Qt gives a drop-down list sized from a character count
// (AdjustToMinimumContentsLengthWithIcon). Setting that policy, or any
// policy, makes the list build its drop-down window at once: a popup frame,
// its view, two scroll bars and two scrollers, at every opening of a
// dialogue whose lists are mostly never opened. A list keeps the default
// policy and answers its size hints from here instead.
#pragma once

#include <QFont>
#include <QSize>

struct ComboSize {
    QSize hint;
    QSize minimum;
};

// Measured once per font, count, icon size and style by a combo box that is
// never shown.
ComboSize ComboSizeForCharacters(const QFont& font, int characters, const QSize& iconSize);
