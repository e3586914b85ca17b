#include "shell/resources.h"

#include "platform/access_keys.h"
#include "platform/activation_repaint.h"
#include "platform/heap_trim.h"

#include <QPixmapCache>
#include <QThreadPool>
#include <QtGlobal>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void InitTabuligaResources() {
    Q_INIT_RESOURCE(pictures);
    InstallInstantAccessKeys();
    InstallCalmActivation();
    InstallHeapTrimAfterDialogues();
    // Qt's painting of large areas and its picture conversions share out
    // the work to a thread for each processor (15 on the development
    // machine), and each thread keeps its stack and its heap for 30 s after
    // its last job. Four share a dialogue's drawing just as fast.
    QThreadPool::globalInstance()->setMaxThreadCount(
        std::min(4, QThreadPool::globalInstance()->maxThreadCount()));
    // Qt keeps up to 10 MB of drawn pictures (the style's bevels and frames
    // at every size, icons) and fills it with use: memory grew with every
    // dialogue opened. What the program's screens draw again and again fits
    // in far less.
    QPixmapCache::setCacheLimit(512);
#if defined(__GLIBC__)
    // glibc raises its threshold for giving a large block a mapping of its
    // own each time such a block is freed. After the first dialogue has
    // closed, its pictures (a screen-sized image, a decoded text) came from
    // the heap instead, and the holes they left between long-lived objects
    // stayed resident: nearly 4 MB after 1 300 openings, with no object
    // left behind. A fixed threshold hands every block of 128 KB or more
    // back to the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
