#include "platform/heap_trim.h"

#include "core/file_io.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QVariant>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A dialogue's widgets, layouts and texts are freed when it closes, but
// glibc keeps the pages of the holes they leave in the heap. Trimming once
// the dialogue has gone (from the event loop, after the command that showed
// it has returned and destroyed it) returns them, so that long use does not
// keep the high-water mark of every dialogue opened.
class TrimAfterDialogues final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && !m_pending && qobject_cast<QDialog*>(watched) &&
            static_cast<QWidget*>(watched)->isWindow()) {
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                TrimHeap();
            });
        }
        return false;
    }

private:
    bool m_pending = false;
};

} // namespace

void TrimHeap() {
    // A large file's read buffer (a results file of thousands of games) is
    // taken fresh at its next read, which costs a few microseconds.
    file_io::giveBackKeptReadBuffer();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void InstallHeapTrimAfterDialogues() {
    QCoreApplication* app = QCoreApplication::instance();
    const char* const installed = "tabuligaHeapTrim";
    if (!app || app->property(installed).toBool())
        return;
    app->setProperty(installed, true);
    app->installEventFilter(new TrimAfterDialogues(app));
}
