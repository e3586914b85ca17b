// The program's pictures, each made once per run: an SVG is read and parsed
// once, and drawn once at each size, however often the dialogue showing it
// opens. Every opening of a dialogue used to make its icons anew, with new
// drawings kept in Qt's pixmap cache each time (memory that grew with use).
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The icon of a picture file (":/pictures/door.svg"), shared by every button
// that shows it; its drawings at each size are kept with it.
QIcon SharedIcon(const QString& path);

// The picture drawn at `size`, drawn the first time it is asked for.
QPixmap SharedPicture(const QString& path, const QSize& size);
