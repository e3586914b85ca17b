/*
 * Lets a second start ask the copy already running on the same data directory to come forward,
 * over a Unix stream socket. Both sides derive the socket's path from the directory, so they meet
 * without further arrangement. The listener works from the event loop: it accepts, collects one
 * request line, runs its callback, answers and closes. The asking side blocks with time limits and
 * succeeds only on the exact answer. Raising the windows is a separate step that treats the front
 * window first and an open modal dialogue after it.
 */
#include "platform/raise_running.h"

#include "platform/platform.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// sockaddr_un holds 108 bytes with the closing zero.
constexpr int kMaxSocketPath = 107;

// The newline marks the end of a message for both readers, since a stream socket keeps no message
// boundaries.
const QByteArray kRequest = "raise\n";
const QByteArray kAnswer = "raised\n";

// Different spellings of one directory, or links to it, must give one path, or the two copies
// would use different sockets. canonicalFilePath() is empty for a directory that does not exist;
// the cleaned absolute path serves then.
QString canonicalDirectory(const QString& dir) {
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(dir).absoluteFilePath()) : canonical;
}

} // namespace

QString RaiseSocketPath(const QString& dataDirectory) {
    const QByteArray hash = QCryptographicHash::hash(canonicalDirectory(dataDirectory).toUtf8(),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(16);
    const QString name = QStringLiteral("tabuliga-%1.sock").arg(QString::fromLatin1(hash));
    const QString user = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    for (const QString& dir : {user, QDir::tempPath()}) {
        if (dir.isEmpty())
            continue;
        const QString path = QDir(dir).filePath(name);
        // The hash keeps the name at 30 bytes however long the data directory's path is, so a
        // folder of up to 76 bytes plus the slash still fits into 107.
        if (path.toLocal8Bit().size() <= kMaxSocketPath)
            return path;
    }
    // A bare name: the listener puts it into the temporary folder.
    return name;
}

namespace {

// The socket's address; a bare name goes to the temporary folder.
bool socketAddress(const QString& path, sockaddr_un& address) {
    const QString full =
        QFileInfo(path).isRelative() ? QDir(QDir::tempPath()).filePath(path) : path;
    const QByteArray name = QFile::encodeName(full);
    if (name.isEmpty() || name.size() > kMaxSocketPath)
        return false;
    // Clearing the structure also supplies the closing zero of sun_path, as at most 107 of its 108
    // bytes are copied.
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    return true;
}

} // namespace

RaiseListener::RaiseListener(const QString& dataDirectory, std::function<void()> raise,
                             QObject* parent)
    : QObject(parent), m_path(RaiseSocketPath(dataDirectory)), m_raise(std::move(raise)) {
    // Without the socket a second start only shows its notice; the program
    // runs all the same.
    sockaddr_un address{};
    if (!socketAddress(m_path, address))
        return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    // What a crashed copy left goes first.
    ::unlink(address.sun_path);
    // bind() refuses a path that already exists, even when nobody listens on it any more, hence
    // the unlink before it.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return;
    }
    // Only this user's copies may ask.
    if (::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        ::unlink(address.sun_path);
        ::close(fd);
        return;
    }
    // Set only after every step has succeeded, so a non-negative m_fd means a listening socket
    // with a file to remove.
    m_fd = fd;
    m_socketFile = QByteArray(address.sun_path);
    m_incoming = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_incoming, &QSocketNotifier::activated, this, &RaiseListener::answer);
}

RaiseListener::~RaiseListener() {
    if (m_fd < 0)
        return;
    // Copies still connected get no answer.
    for (QSocketNotifier* n : findChildren<QSocketNotifier*>())
        if (n != m_incoming)
            ::close(static_cast<int>(n->socket()));
    // Deleted before its descriptor is closed, so that it never watches a closed one.
    delete m_incoming;
    ::close(m_fd);
    ::unlink(m_socketFile.constData());
}

bool RaiseListener::isListening() const {
    return m_fd >= 0;
}

void RaiseListener::answer() {
    for (;;) {
        // Takes every connection that is waiting. The listening socket is non-blocking, so an
        // empty queue ends the loop with an error instead of holding up the event loop.
        const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0)
            return;
        auto* readable = new QSocketNotifier(client, QSocketNotifier::Read, this);
        // Keeps the bytes between activations, for a request that arrives in pieces.
        auto received = std::make_shared<QByteArray>();
        connect(readable, &QSocketNotifier::activated, this, [this, readable, client, received] {
            char buffer[64];
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                return;
            if (n > 0)
                received->append(buffer, n);
            // "rai" has no newline and is shorter than the six bytes of the request, so the
            // handler waits; "se" with the newline then completes it. Six bytes without a newline
            // cannot be the request any more, and the connection is closed unanswered, as it is
            // after an end of stream or an error.
            const qsizetype end = received->indexOf('\n');
            // The rest of the line may still be on its way.
            if (n > 0 && end < 0 && received->size() < kRequest.size())
                return;
            if (end >= 0 && received->left(end + 1) == kRequest) {
                // The callback runs before the answer is sent, so the other side hears "raised"
                // only once it has returned.
                if (m_raise)
                    m_raise();
                (void)::send(client, kAnswer.constData(), static_cast<std::size_t>(kAnswer.size()),
                             MSG_NOSIGNAL);
            }
            readable->setEnabled(false);
            // Not deleted directly, because this code runs inside the notifier's own signal.
            readable->deleteLater();
            ::close(client);
        });
    }
}

bool AskRunningCopyToRaise(const QString& dataDirectory, int timeoutMs) {
    sockaddr_un address{};
    if (!socketAddress(RaiseSocketPath(dataDirectory), address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Closes the descriptor on every return below; the number is on the heap only so that a
    // unique_ptr can carry it.
    const std::unique_ptr<int, void (*)(int*)> closer(new int(fd), [](int* p) {
        ::close(*p);
        delete p;
    });
    // A copy too busy to take the connection does not hold this one up.
    timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;
    if (::send(fd, kRequest.constData(), static_cast<std::size_t>(kRequest.size()), MSG_NOSIGNAL) !=
        kRequest.size())
        return false;
    // Fixed once for the whole answer, so that interrupted calls or an answer in pieces cannot
    // stretch the wait: of 500 ms, after 120 have passed, poll() gets 380. Connecting and sending
    // have their own limit above and do not count here.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    QByteArray received;
    while (!received.contains('\n')) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        // Zero means that the time ran out.
        if (ready <= 0)
            return false;
        char buffer[64];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means that the other side closed without a complete answer, as the listener does
        // for a request it does not know.
        if (n <= 0)
            return false;
        received.append(buffer, n);
    }
    return received.left(received.indexOf('\n') + 1) == kAnswer;
}

void BringProgramToFront() {
    QWidget* main = FrontWindow();
    // A front window that is hidden, not merely minimised, stays hidden.
    if (main && (main->isVisible() || main->isMinimized())) {
        // Only the minimised flag is cleared, so a window that was maximised comes back maximised.
        if (main->isMinimized())
            main->setWindowState((main->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        main->show();
        main->raise();
        main->activateWindow();
    }
    // A dialogue open above the main window stays on top and keeps the keyboard.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // Comes after the main window's raise, which could otherwise leave the dialogue behind it.
        modal->show();
        modal->raise();
        modal->activateWindow();
    }
}
