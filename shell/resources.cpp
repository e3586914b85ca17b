#include "shell/resources.h"

#include "platform/access_keys.h"
#include "platform/activation_repaint.h"

#include <QPixmapCache>
#include <QtGlobal>

void InitTabuligaResources() {
    Q_INIT_RESOURCE(pictures);
    InstallInstantAccessKeys();
    InstallCalmActivation();
    // Qt keeps up to 10 MB of drawn pictures (the style's bevels and frames
    // at every size, icons) and fills it with use: memory grew with every
    // dialogue opened. What the program's screens draw again and again fits
    // in far less.
    QPixmapCache::setCacheLimit(512);
}
