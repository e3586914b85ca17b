// A second start brings the running copy forward: the socket the running copy
// listens on, the request of a second copy, and the main window restored.
#include "gui_helpers.h"
#include "platform/raise_running.h"
#include "platform/single_instance.h"
#include "scripted_platform.h"
#include "shell/eingang.h"

#include <QFileInfo>
#include <QLockFile>
#include <QThread>
#include <atomic>
#include <future>

namespace {

// A listener in a thread of its own, as in a running copy whose event loop
// answers while this thread waits for the answer.
class ListenerThread {
public:
    // The listener is built inside the thread's function, so its socket and its callback belong to
    // that thread. The constructor waits until ready is set; listening is stored before it, so a
    // test that gets past the constructor reads the final value.
    explicit ListenerThread(const QString& dir) {
        m_thread.reset(QThread::create([this, dir] {
            RaiseListener listener(dir, [this] { ++raised; });
            listening = listener.isListening();
            ready = true;
            // This loop keeps the lambda running, and with it the listener alive. When it ends,
            // the listener is destroyed in the thread that made it.
            QEventLoop loop;
            loop.exec();
        }));
        m_thread->start();
        QTRY_VERIFY(ready.load());
    }
    // The lambda captures this and writes to the members below, so the destructor has to wait for
    // it to return before they go. quit() alone only asks the event loop to end.
    ~ListenerThread() {
        m_thread->quit();
        m_thread->wait();
    }
    // These three are written in the listener's thread and read in the test's thread, hence
    // atomic.
    std::atomic<int> raised{0};
    std::atomic<bool> listening{false};
    std::atomic<bool> ready{false};

private:
    std::unique_ptr<QThread> m_thread;
};

} // namespace

class RaiseTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private slots:
    void initTestCase() { InitTabuligaResources(); }
    void init() {
        openWorld();
        // Every test its own runtime directory: no socket of a real copy is met.
        QDir(dir->path()).mkdir(QStringLiteral("run"));
        // Set before a test asks for a socket path, since the path is expected to lie below this
        // directory. The rights are then cut to the owner's, as the XDG rules demand of a runtime
        // directory.
        qputenv("XDG_RUNTIME_DIR", (dir->path() + QStringLiteral("/run")).toLocal8Bit());
        QFile::setPermissions(dir->path() + QStringLiteral("/run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(dir->path()).mkdir(QStringLiteral("a"));
        QDir(dir->path()).mkdir(QStringLiteral("b"));
    }
    void cleanup() { tearDownWorld(); }

    // A trailing slash, a detour through ".." and a symbolic link must all lead to the path of the
    // plain folder. Otherwise a second start by another spelling would miss the running copy.
    void socketIsNamedByTheDataDirectory() {
        const QString a = dir->path() + QStringLiteral("/a");
        const QString path = RaiseSocketPath(a);
        QVERIFY2(path.startsWith(dir->path() + QStringLiteral("/run/tabuliga-")), qPrintable(path));
        // The same folder however it is written; another folder, another socket.
        QCOMPARE(RaiseSocketPath(a + QStringLiteral("/")), path);
        QCOMPARE(RaiseSocketPath(dir->path() + QStringLiteral("/b/../a")), path);
        QVERIFY(QFile::link(a, dir->path() + QStringLiteral("/link")));
        QCOMPARE(RaiseSocketPath(dir->path() + QStringLiteral("/link")), path);
        QVERIFY(RaiseSocketPath(dir->path() + QStringLiteral("/b")) != path);
    }

    // A Unix socket address on Linux holds 108 bytes with its closing zero, so 107 remain for the
    // path. The 120 letters alone exceed that. Listener and caller must still arrive at the same
    // shorter path, which the request at the end proves.
    void longRuntimeDirectoryFallsBackToAShortPath() {
        const QString deep = dir->path() + QStringLiteral("/") + QString(120, QLatin1Char('r'));
        QVERIFY(QDir().mkpath(deep));
        QFile::setPermissions(deep, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", deep.toLocal8Bit());
        const QString path = RaiseSocketPath(dir->path() + QStringLiteral("/a"));
        QVERIFY2(path.toLocal8Bit().size() <= 107, qPrintable(path));
        ListenerThread running(dir->path() + QStringLiteral("/a"));
        QVERIFY(running.listening.load());
        QVERIFY(AskRunningCopyToRaise(dir->path() + QStringLiteral("/a")));
        QCOMPARE(running.raised.load(), 1);
    }

    // Two requests for folder a, one with a trailing slash, bring the counter to 2. The request
    // for b finds no listener, returns false and leaves the counter at 2.
    void secondStartAsksTheCopyOfItsDirectoryOnly() {
        ListenerThread running(dir->path() + QStringLiteral("/a"));
        QVERIFY(running.listening.load());
        QVERIFY(AskRunningCopyToRaise(dir->path() + QStringLiteral("/a")));
        QVERIFY(AskRunningCopyToRaise(dir->path() + QStringLiteral("/a/")));
        QCOMPARE(running.raised.load(), 2);
        QVERIFY(!AskRunningCopyToRaise(dir->path() + QStringLiteral("/b"), 300));
        QCOMPARE(running.raised.load(), 2);
    }

    void socketOfACrashedCopyIsReplaced() {
        const QString a = dir->path() + QStringLiteral("/a");
        // What a killed copy leaves: a socket file nobody listens on.
        WorkDir::write(RaiseSocketPath(a), "");
        QVERIFY(QFileInfo::exists(RaiseSocketPath(a)));
        // The leftover file must not pass for a running copy, and must not keep the new listener
        // from taking the same path.
        QVERIFY(!AskRunningCopyToRaise(a, 300));
        ListenerThread running(a);
        QVERIFY(running.listening.load());
        QVERIFY(AskRunningCopyToRaise(a));
        QCOMPARE(running.raised.load(), 1);
    }

    void socketIsTheUsersOnlyAndGoesWithTheListener() {
        const QString a = dir->path() + QStringLiteral("/a");
        {
            // The callback may be empty here, as nobody asks this listener. The inner block ends
            // its life before the path is looked at again.
            RaiseListener listener(a, {});
            QVERIFY(listener.isListening());
            const QFileInfo socket(RaiseSocketPath(a));
            QVERIFY(socket.exists());
            const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup |
                                                    QFile::ExeGroup | QFile::ReadOther |
                                                    QFile::WriteOther | QFile::ExeOther;
            // The mask keeps the group's and the others' bits; an empty result means that none of
            // the six is set.
            QCOMPARE(socket.permissions() & others, QFileDevice::Permissions());
        }
        // A copy ending leaves nothing behind that a later start would ask.
        QVERIFY(!QFileInfo::exists(RaiseSocketPath(a)));
        QVERIFY(!AskRunningCopyToRaise(a, 300));
    }

    void refusedSecondStartRaisesTheFirstAndStillShowsItsNotice() {
        // Two things stand for the first copy: a listener on the data directory and the lock file
        // held by this test. RunTabuliga() must then end with 0, after one request, one message
        // and one beep.
        ListenerThread running(dir->path());
        QLockFile held(SingleInstance::defaultLockPath());
        QVERIFY(held.tryLock(0));
        QCOMPARE(RunTabuliga(), 0);
        QCOMPARE(running.raised.load(), 1);
        QCOMPARE(os->messages.size(), 1);
        QCOMPARE(os->messages[0].text, QString::fromUtf8("Programm läuft schon!"));
        QCOMPARE(os->messages[0].title, QStringLiteral("Hinweis"));
        QCOMPARE(os->beeps, 1);
    }

    void minimisedMainWindowComesForward() {
        MdiForm1 window;
        window.show();
        SetFrontWindow(&window); // as the start screen does when it shows it
        window.showMinimized();
        // The window system may report the changed state later, so both changes of state are
        // waited for instead of read at once.
        QTRY_VERIFY(window.isMinimized());
        BringProgramToFront();
        QTRY_VERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());
    }
};

QTEST_MAIN(RaiseTest)
#include "gui_raise.moc"
