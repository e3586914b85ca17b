// One running copy per user: a lock file that a crashed copy cannot leave
// blocking (the lock names its process, and a dead process loses it).
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

class SingleInstance {
public:
    explicit SingleInstance(const QString& lockPath);
    // True when this is the only running copy.
    bool acquire();
    static QString defaultLockPath();

private:
    std::unique_ptr<QLockFile> m_lock;
};
