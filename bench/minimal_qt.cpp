// The yardstick for Tabuliga's idle memory and start: a tiny Qt Widgets main
// window with a menu, built with the same compiler, flags and Qt. With
// TABULIGA_LATENCY_T0 set (the parent's clock, taken before it forked) it
// prints the time to its first paint and ends.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::chrono::steady_clock::time_point t0) : m_t0(t0) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType()) {
            m_seen = true;
            // Once the paint pass is over.
            QTimer::singleShot(0, this, [this] {
                const auto now = std::chrono::steady_clock::now();
                std::printf("M %.3f\n",
                            std::chrono::duration<double, std::milli>(now - m_t0).count());
                QApplication::quit();
            });
        }
        return false;
    }

private:
    std::chrono::steady_clock::time_point m_t0;
    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv) {
    const char* t0 = std::getenv("TABULIGA_LATENCY_T0");
    QApplication app(argc, argv);
    FirstPaint watch{std::chrono::steady_clock::time_point(
        std::chrono::steady_clock::duration(std::strtoll(t0 ? t0 : "0", nullptr, 10)))};
    if (t0)
        app.installEventFilter(&watch);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.menuBar()
        ->addMenu(QStringLiteral("&Datei"))
        ->addAction(QStringLiteral("&Beenden"), &app, &QApplication::quit);
    window.setCentralWidget(new QLabel(QStringLiteral("Programm ist bereit")));
    // As Tabuliga does: without a window manager showMaximized() alone
    // leaves the window small, and its backing store with it.
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.showMaximized();
    return QApplication::exec();
}
