// What the three text views (STATIST, BEDIENUN, INFO) share: reading a
// delivered text file line for line and the grey read-only list the lines are
// shown in. The panel with its heading and the door button are general
// builders of platform/controls.h.
#pragma once

#include "core/status.h"
#include "platform/controls.h"

#include <QRect>
#include <QStringList>
#include <string>

class QDialog;
class QListWidget;
class QWidget;

// Line widths the delivered texts keep to (script/make-data.py writes them so).
constexpr int kStatisColumns = 38;
constexpr int kInfoColumns = 40;
constexpr int kBedienColumns = 56;

// Where each view's list sits in its window, in twips.
constexpr QRect kStatisListTwips(150, 435, 3915, 3345);
constexpr QRect kInfoListTwips(105, 450, 4035, 3540);
constexpr QRect kBedienListTwips(120, 405, 5490, 3735);

// Appends the lines of a text file of the working directory to `lines`: whole
// lines, commas and leading blanks kept, the line end removed, Windows-1252
// decoded. CR LF ends a line; so do a lone LF or CR, for a file saved by an
// editor of another system. A failure names the file and appends nothing.
// A text is read once and kept; it is read again only when the file's size
// or modification time has changed.
Status ReadTextLines(const std::string& file, QStringList& lines);

// The list box `Liste1` at a place given in twips: grey, unsorted, read-only,
// in a fixed-pitch font that shows `columns` characters without scrolling.
QListWidget* MakeTextList(QWidget* parent, const QRect& twips, int columns);

// Lets a text view be enlarged: it opens at the size it has now, which
// becomes its smallest; the panel and the list grow with the window, the
// heading stays centred, and the buttons and pictures under the list keep
// their distance to the bottom and their share of the width. Nothing is
// kept: the next opening has the first size again.
void GrowWithWindow(QDialog* dialog, QWidget* panel, QListWidget* list);

// Search in the list: Ctrl+F asks for a text, F3 finds its next place (both
// from the line after the current one, round to the top); the line found
// becomes the current one. Upper and lower case count alike.
void AddListSearch(QDialog* dialog, QListWidget* list, const QString& title);
