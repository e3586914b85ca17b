/*
 * Two caches on one object owned by the application; a missing pixmap is drawn from the cached
 * icon, so its sizes share one icon.
 */
#include "platform/pictures.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

namespace {

// Lives as long as the application, so that no picture outlives it.
class PictureStore : public QObject {
public:
    using QObject::QObject;
    QHash<QString, QIcon> icons;
    QHash<QString, QPixmap> pictures;

    static PictureStore& instance() {
        static QPointer<PictureStore> store;
        // The QPointer becomes null when the application deletes the store, so a later call makes
        // an empty one instead of following a dangling pointer.
        if (!store)
            store = new PictureStore(QCoreApplication::instance());
        return *store;
    }
};

} // namespace

QIcon SharedIcon(const QString& path) {
    QHash<QString, QIcon>& icons = PictureStore::instance().icons;
    auto it = icons.find(path);
    if (it == icons.end())
        it = icons.insert(path, QIcon(path));
    return *it;
}

QPixmap SharedPicture(const QString& path, const QSize& size) {
    QHash<QString, QPixmap>& pictures = PictureStore::instance().pictures;
    // One entry per size: "a.svg" at 32 by 24 becomes "a.svg@32x24".
    const QString key = path + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
                        QString::number(size.height());
    auto it = pictures.find(key);
    if (it == pictures.end())
        it = pictures.insert(key, SharedIcon(path).pixmap(size));
    return *it;
}
