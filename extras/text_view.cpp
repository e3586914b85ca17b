#include "extras/text_view.h"

#include "core/file_io.h"
#include "core/text1252.h"
#include "core/text_lines.h"
#include "platform/platform.h"
#include "platform/text_qt.h"

#include <QDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRect>
#include <QStyle>

Status ReadTextLines(const std::string& file, QStringList& lines) {
    std::vector<std::string> read;
    if (Status s = ReadTextFileLines(file, read); !s)
        return s;
    lines.reserve(lines.size() + static_cast<qsizetype>(read.size()));
    for (const std::string& line : read)
        lines.append(qs(line));
    return Status::success();
}

namespace {

// The delivered texts are laid out in columns of blanks, which only a
// fixed-pitch font keeps. The largest size up to 9 points at which `columns`
// characters fit beside the vertical scroll bar; longer lines scroll sideways.
QFont fittingFixedFont(const QListWidget* list, int columns) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setStyleHint(QFont::TypeWriter);
    const int room = list->width() - 2 * list->frameWidth() -
                     list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) - 6;
    const QString sample(columns, QLatin1Char('M'));
    for (double points = 9.0; points > 6.0; points -= 0.25) {
        f.setPointSizeF(points);
        if (QFontMetrics(f).horizontalAdvance(sample) <= room)
            break;
    }
    return f;
}

} // namespace

QFrame* MakeHeadedPanel(QDialog* dialog, const QString& heading) {
    auto* panel = new QFrame(dialog);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(dialog->rect());
    auto* caption = new QLabel(heading, panel);
    QFont f = caption->font();
    f.setPointSizeF(9.75);
    f.setBold(true);
    caption->setFont(f);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    caption->setGeometry(0, twipsToPixels(90), dialog->width(), twipsToPixels(300));
    return panel;
}

QListWidget* MakeTextList(QWidget* parent, const QRect& twips, int columns) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("Liste1"));
    list->setGeometry(QRect(twipsToPixels(twips.topLeft()), twipsToPixels(twips.size())));
    list->setSortingEnabled(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every line is one plain text row: uniform rows keep a list of several
    // hundred lines as quick to fill and scroll as a short one.
    list->setUniformItemSizes(true);
    list->setWordWrap(false);
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setFont(fittingFixedFont(list, columns));
    QPalette p = list->palette();
    p.setColor(QPalette::Base, QColor(192, 192, 192));
    p.setColor(QPalette::Text, Qt::black);
    list->setPalette(p);
    return list;
}

QPushButton* MakeDoorButton(QWidget* parent, const char* name, int left, int top, int size,
                            const QString& accessibleName) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(QRect(twipsToPixels(QPoint(left, top)), twipsToPixels(QSize(size, size))));
    b->setIcon(QIcon(QStringLiteral(":/pictures/door.svg")));
    b->setIconSize(b->size() * 0.8);
    b->setAccessibleName(accessibleName);
    b->setToolTip(accessibleName);
    return b;
}
