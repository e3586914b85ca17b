/*
 * Holds exclusive flock() locks on up to two files, so that a second copy can notice the first.
 * acquire() tries the data directory's lock, when a path was given, and then the user's; take()
 * opens and locks each file and tells a lock held elsewhere from one that cannot be had. The
 * descriptors stay open in the object and the destructor closes them, which releases the locks, so
 * the object has to live as long as the program works on its files. The lock files themselves stay
 * on disk.
 */
#include "platform/single_instance.h"

#include "core/file_io.h"
#include "platform/text_qt.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

SingleInstance::SingleInstance(const QString& userLockPath, const QString& dataLockPath)
    : m_userPath(userLockPath), m_dataPath(dataLockPath) {}

SingleInstance::~SingleInstance() {
    for (int fd : {m_userFd, m_dataFd})
        if (fd >= 0)
            ::close(fd);
}

// On Yes, fd holds the lock. On the other results fd is -1 and error holds the errno value behind
// it.
SingleInstance::Taken SingleInstance::take(const QString& path, int& fd, int& error,
                                           bool& existed) {
    const QByteArray name = QFile::encodeName(path);
    // The file may belong to another user who ran the program here before:
    // reading is enough for flock().
    fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    const bool made = fd >= 0;
    // O_EXCL makes the first open fail on an existing file, which tells a new file from an old
    // one. A symbolic link also counts as existing here; the second open then refuses it through
    // O_NOFOLLOW.
    existed = !made && errno == EEXIST;
    if (existed)
        fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return Taken::Failed;
    }
    // Whoever starts the program next must be able to open it, whatever the umask.
    if (made)
        ::fchmod(fd, 0644);
    // O_NONBLOCK above keeps the open from waiting on a FIFO of this name; this check then turns
    // it away.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = ENXIO;
        ::close(fd);
        fd = -1;
        return Taken::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return Taken::Yes;
    // Saved before close(), which may change errno.
    error = errno;
    ::close(fd);
    fd = -1;
    return error == EWOULDBLOCK ? Taken::HeldByOther : Taken::Failed;
}

bool SingleInstance::acquire() {
    m_problems.clear();
    m_runningHere = false;
    int error = 0;
    bool existed = false;
    if (!m_dataPath.isEmpty()) {
        switch (take(m_dataPath, m_dataFd, error, existed)) {
        case Taken::Yes:
            break;
        case Taken::HeldByOther:
            // The user's lock is not tried in this case.
            m_runningHere = true;
            return false;
        case Taken::Failed:
            // A data directory the program cannot write to needs no lock:
            // this copy cannot save anything there (the start says so).
            if (existed || (error != EROFS && error != EACCES && error != EPERM))
                m_problems.append(
                    QString::fromUtf8("Im Datenverzeichnis „%1“ kann die Sperrdatei „%2“ nicht "
                                      "angelegt werden: %3\n\nTabuliga startet trotzdem, erkennt "
                                      "aber nicht, ob eine andere Kopie dieselben Dateien "
                                      "bearbeitet.")
                        .arg(QDir::toNativeSeparators(QFileInfo(m_dataPath).absolutePath()),
                             QFileInfo(m_dataPath).fileName(), qs(file_io::errorText(error))));
            break;
        }
    }
    switch (take(m_userPath, m_userFd, error, existed)) {
    case Taken::Yes:
        break;
    case Taken::HeldByOther:
        return false;
    case Taken::Failed:
        m_problems.append(
            QString::fromUtf8("Im Verzeichnis „%1“ kann die Sperrdatei „%2“ nicht angelegt "
                              "werden: %3\n\nTabuliga startet trotzdem.")
                .arg(QDir::toNativeSeparators(QFileInfo(m_userPath).absolutePath()),
                     QFileInfo(m_userPath).fileName(), qs(file_io::errorText(error))));
        break;
    }
    return true;
}

QString SingleInstance::defaultLockPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    // USERNAME counts only when USER is unset, and "benutzer" only when both are.
    const QString user =
        qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", QStringLiteral("benutzer")));
    return QDir(dir).filePath(QStringLiteral("tabuliga-%1.lock").arg(user));
}

QString SingleInstance::dataLockPath(const QString& dir) {
    return QDir(dir).filePath(QStringLiteral(".tabuliga.lock"));
}
