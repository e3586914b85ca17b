#include "platform/raise_running.h"

#include "platform/platform.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

namespace {

// sockaddr_un holds 108 bytes with the closing zero.
constexpr int kMaxSocketPath = 107;

const QByteArray kRequest = "raise\n";
const QByteArray kAnswer = "raised\n";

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
        if (path.toLocal8Bit().size() <= kMaxSocketPath)
            return path;
    }
    // Qt puts a bare name into its own temporary folder.
    return name;
}

RaiseListener::RaiseListener(const QString& dataDirectory, std::function<void()> raise,
                             QObject* parent)
    : QObject(parent), m_server(new QLocalServer(this)), m_path(RaiseSocketPath(dataDirectory)),
      m_raise(std::move(raise)) {
    // Only this user's copies may ask.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_path);
    // Without the socket a second start only shows its notice; the program
    // runs all the same.
    if (m_server->listen(m_path))
        connect(m_server, &QLocalServer::newConnection, this, &RaiseListener::answer);
}

RaiseListener::~RaiseListener() {
    m_server->close();
}

bool RaiseListener::isListening() const {
    return m_server->isListening();
}

void RaiseListener::answer() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == kRequest) {
                if (m_raise)
                    m_raise();
                socket->write(kAnswer);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

bool AskRunningCopyToRaise(const QString& dataDirectory, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(RaiseSocketPath(dataDirectory));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRequest);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    return socket.readLine() == kAnswer;
}

void BringProgramToFront() {
    QWidget* main = FrontWindow();
    if (main && (main->isVisible() || main->isMinimized())) {
        if (main->isMinimized())
            main->setWindowState((main->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        main->show();
        main->raise();
        main->activateWindow();
    }
    // A dialogue open above the main window stays on top and keeps the keyboard.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->show();
        modal->raise();
        modal->activateWindow();
    }
}
