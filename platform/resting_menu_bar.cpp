#include "platform/resting_menu_bar.h"

#include <QActionEvent>
#include <QBackingStore>
#include <QHash>
#include <QList>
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
    if (!resting()) {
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
    // Kept once the window has finished this drawing.
    if (!m_keepPosted) {
        m_keepPosted = true;
        QTimer::singleShot(0, this, [this] {
            m_keepPosted = false;
            keepPicture();
        });
    }
}

void RestingMenuBar::keepPicture() {
    if (!resting() || (!m_picture.isNull() && m_look == look()))
        return;
    // The bar as the window has just drawn it, taken from the window's own
    // picture: pixel for pixel what Qt drew, with nothing drawn again.
    QBackingStore* store = window()->backingStore();
    const auto* shown = store ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
    const qreal ratio = devicePixelRatioF();
    const QRect place(mapTo(window(), QPoint(0, 0)) * ratio, size() * ratio);
    if (!shown || !shown->rect().contains(place) ||
        (shown->format() != QImage::Format_RGB32 &&
         shown->format() != QImage::Format_ARGB32_Premultiplied))
        return;
    // A resting bar has some two hundred colours (the titles' edges), so a
    // picture of one byte a pixel holds it in a quarter of the memory. A
    // bar of more colours, or not opaque, is drawn by Qt as before.
    QImage picture(place.size(), QImage::Format_Indexed8);
    QList<QRgb> colours;
    QHash<QRgb, uchar> index;
    for (int y = 0; y < place.height(); ++y) {
        const auto* from =
            reinterpret_cast<const QRgb*>(shown->constScanLine(place.top() + y)) + place.left();
        uchar* to = picture.scanLine(y);
        for (int x = 0; x < place.width(); ++x) {
            const QRgb c = from[x];
            if (qAlpha(c) != 255)
                return;
            auto found = index.constFind(c);
            if (found == index.constEnd()) {
                if (colours.size() == 256)
                    return;
                found = index.insert(c, static_cast<uchar>(colours.size()));
                colours.append(c);
            }
            to[x] = *found;
        }
    }
    picture.setColorTable(colours);
    picture.setDevicePixelRatio(ratio);
    m_picture = std::move(picture);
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
