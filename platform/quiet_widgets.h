// Lists and boxes of the archive's and the views' dialogues. They look and
// behave as Qt's own; they only leave out work that an opening pays for and
// the user cannot see.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QStyledItemDelegate>

// A list that draws again only what its focus changes. Qt's list view draws
// its whole area again when it gets the focus, since the selection's colours
// may differ with and without it. Where they are the same (the style's
// palette), only the current row's focus mark and the frame can change.
// That whole second drawing came right after a dialogue's first one, when
// its window became active and gave the list the focus.
class CalmFocusList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

// A drop-down list whose size is measured once per run for the same names.
// Qt's combo box measures every name for its size, and again for its
// minimum size, and the size again when it is first shown; two boxes of 43
// clubs were a few milliseconds of each opening. The sizes are Qt's own,
// kept under the names, the font and the style they were measured with, and
// a box keeps them as Qt's does: its size is measured again when it is first
// shown or its font or style changes, not when names come or go after that.
class MeasuredOnceBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    mutable QSize m_hint, m_minimum;
    bool m_shown = false;
};

// Rows of plain one-line text drawn as Qt's style draws them, with the text
// laid out once. Qt's style lays a row's text out five times to draw it (for
// the places of check box, picture and text, to elide it, to draw it); the
// 14 rows of the season list took a good part of the dialogue's first
// drawing. Anything but a left-aligned text that fits its row from left to
// right, without picture, check box or editing, in the Fusion style, is
// drawn by Qt's own delegate.
class PlainRowsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
