#include "platform/activation_repaint.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBackingStore>
#include <QDialog>
#include <QImage>
#include <QMessageBox>

#include <QVariant>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

class CalmActivation final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate && event->type() != QEvent::WindowDeactivate)
            return false;
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        if (!view)
            return false;
        // Only where nothing would look different; the focus, which does
        // change the look, comes by events of its own.
        return view->palette().isEqual(QPalette::Active, QPalette::Inactive) &&
               view->viewport()->palette().isEqual(QPalette::Active, QPalette::Inactive);
    }
};

// The picture of a new window in memory (on X, shared with the server) is
// touched page by page by the first drawing, and every first touch of a page
// is a fault of its own: some 400 for a dialogue, 2 to 4 ms of the opening.
// The picture is made as the window shows, and a thread of its own asks for
// all its pages while this one lays the window out and waits for the window
// system. The contents are left as they are (the drawing fills them), and
// where the system cannot do it (an older kernel), the first drawing faults
// the pages in as before.
class PageFetcher {
public:
    PageFetcher() : m_thread([this] { run(); }) {}
    ~PageFetcher() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    void fetch(std::uintptr_t begin, std::uintptr_t end) {
        {
            std::lock_guard lock(m_mutex);
            m_ranges.emplace_back(begin, end);
        }
        m_wake.notify_one();
    }

private:
    void run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_ranges.empty(); });
            if (m_stop)
                return;
            const auto [begin, end] = m_ranges.front();
            m_ranges.pop_front();
            lock.unlock();
            // A range unmapped meanwhile (the window gone) fails harmlessly.
#ifdef MADV_POPULATE_WRITE
            (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::pair<std::uintptr_t, std::uintptr_t>> m_ranges;
    bool m_stop = false;
    std::thread m_thread;
};

void fetchPicturePages(QWidget* window) {
#ifdef MADV_POPULATE_WRITE
    QBackingStore* store = window->backingStore();
    if (!store || window->size().isEmpty())
        return;
    if (store->size() != window->size())
        store->resize(window->size());
    const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
    if (!image || image->isNull())
        return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(image->constBits());
    static PageFetcher fetcher;
    fetcher.fetch(first & ~(page - 1), first + static_cast<std::uintptr_t>(image->sizeInBytes()));
#else
    (void)window;
#endif
}

class ActiveOnShow final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow())
            return false;
        fetchPicturePages(dialog);
        // Not for a window shown while another program has the keyboard.
        // Not for a message box either: its default button then drew its
        // picture in another shade until the focus moved.
        QWidget* active = QApplication::activeWindow();
        if (dialog->isModal() && active && active != dialog && !qobject_cast<QMessageBox*>(dialog))
            QApplication::setActiveWindow(dialog);
        return false;
    }
};

} // namespace

void ActivateWhenShown(QDialog& dialog) {
    static ActiveOnShow filter;
    dialog.removeEventFilter(&filter);
    dialog.installEventFilter(&filter);
}

void InstallCalmActivation() {
    QCoreApplication* app = QCoreApplication::instance();
    const char* const installed = "tabuligaCalmActivation";
    if (!app || app->property(installed).toBool())
        return;
    app->setProperty(installed, true);
    app->installEventFilter(new CalmActivation(app));
}
