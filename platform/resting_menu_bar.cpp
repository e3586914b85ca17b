#include "platform/resting_menu_bar.h"

#include <QActionEvent>
#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

bool RestingMenuBar::resting() const {
    if (activeAction() || hasFocus())
        return false;
    // A child drawn on the bar (the arrow for titles that do not fit) would
    // be kept in the picture as it was. The window may still be hidden: the
    // main window is drawn unseen while the start screen waits, and its
    // first drawing on the screen then comes from the picture as well.
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && w->isVisibleTo(this))
            return false;
    // At a fractional scale the bar's edges fall between device pixels,
    // where a picture of its own could differ from the window's drawing.
    const qreal ratio = devicePixelRatioF();
    return ratio == std::round(ratio);
}

RestingMenuBar::Look RestingMenuBar::look() const {
    // Where the active and the inactive colours are the same (the style's
    // palette), the window's activation changes nothing.
    const QPalette& p = palette();
    const QPalette::ColorGroup group = p.isEqual(QPalette::Active, QPalette::Inactive) &&
                                               p.currentColorGroup() != QPalette::Disabled
                                           ? QPalette::Active
                                           : p.currentColorGroup();
    return {size(), devicePixelRatioF(), group};
}

void RestingMenuBar::paintEvent(QPaintEvent* event) {
    m_fromPicture = false;
    if (m_drawing || !resting()) {
        QMenuBar::paintEvent(event);
        return;
    }
    if (!m_picture.isNull() && m_look == look()) {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), m_picture);
        m_fromPicture = true;
        return;
    }
    QMenuBar::paintEvent(event);
    // Kept once the window has finished this drawing: a window's drawing
    // cannot draw it again inside itself.
    if (!m_keepPosted) {
        m_keepPosted = true;
        QTimer::singleShot(0, this, [this] {
            m_keepPosted = false;
            keepPicture();
        });
    }
}

void RestingMenuBar::keepPicture() {
    if (!resting())
        return;
    QWidget* top = window();
    // The window's own picture format, so that the kept drawing is the
    // window's pixel for pixel.
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    if (QBackingStore* store = top->backingStore())
        if (const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
            image && !image->isNull())
            format = image->format();
    const qreal ratio = devicePixelRatioF();
    QImage picture(size() * ratio, format);
    picture.setDevicePixelRatio(ratio);
    // What lies under the bar (the window's background) with the bar on it,
    // as the window draws that part of itself.
    const QRect place(mapTo(top, QPoint(0, 0)), size());
    m_drawing = true;
    top->render(&picture, QPoint(), QRegion(place),
                QWidget::DrawWindowBackground | QWidget::DrawChildren);
    m_drawing = false;
    // A resting bar has some two hundred colours (the titles' edges), so a
    // picture of one byte a pixel gives back every pixel, in a quarter of
    // the memory; where it would not, the picture is kept as it is drawn.
    QImage fewer = picture.convertToFormat(QImage::Format_Indexed8);
    if (fewer.convertToFormat(picture.format()) == picture)
        m_picture = std::move(fewer);
    else
        // A copy without the drawing machinery the painting left on it.
        m_picture = picture.copy();
    m_look = look();
}

void RestingMenuBar::forget() {
    m_picture = QImage();
}

void RestingMenuBar::resizeEvent(QResizeEvent* event) {
    forget();
    QMenuBar::resizeEvent(event);
}

void RestingMenuBar::changeEvent(QEvent* event) {
    // Font, style, palette, language, direction, enabled: any of them may
    // change the look.
    forget();
    QMenuBar::changeEvent(event);
}

void RestingMenuBar::actionEvent(QActionEvent* event) {
    // A title added, removed, renamed, hidden or disabled.
    forget();
    QMenuBar::actionEvent(event);
}
