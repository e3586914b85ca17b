// One running copy per user and one per data directory. Two locks: one in
// the user's runtime directory, and one in the data directory, so that copies
// started by other users or with another runtime directory do not work on the
// same files and lose each other's saves. A lock is flock() on an open file:
// the system drops it when the process ends, however it ends, so the lock of
// a crashed copy never blocks.
#pragma once

#include <QString>
#include <QStringList>

class SingleInstance {
public:
    // `dataLockPath` may be empty: the user's lock only.
    explicit SingleInstance(const QString& userLockPath, const QString& dataLockPath = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes both locks. False only when another copy really holds one of
    // them. A lock that cannot be made for another reason (a read-only
    // runtime directory, say) does not stop the start: problems() says why.
    bool acquire();
    // After a false acquire(): which lock the other copy holds.
    bool runningOnThisDataDirectory() const { return m_runningHere; }
    // German messages, one per lock that could not be made, each naming the
    // directory and the cause.
    const QStringList& problems() const { return m_problems; }

    // In the runtime directory: "tabuliga-<user>.lock".
    static QString defaultLockPath();
    // In the data directory `dir`: ".tabuliga.lock".
    static QString dataLockPath(const QString& dir);

private:
    enum class Taken { Yes, HeldByOther, Failed };
    // `existed`: the lock file was there already (the failure was not in
    // making it).
    Taken take(const QString& path, int& fd, int& error, bool& existed);

    QString m_userPath;
    QString m_dataPath;
    int m_userFd = -1;
    int m_dataFd = -1;
    bool m_runningHere = false;
    QStringList m_problems;
};
