// A second start brings the running copy to the front. The running copy
// listens on a local socket in the runtime directory whose name is a hash of
// its data directory (a socket path may hold only 108 bytes, and some
// mounts refuse sockets, so the path stays short and has a fallback); a
// second copy on the same data directory connects and asks it to come
// forward, then shows its own notice and ends.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;

class RaiseListener : public QObject {
    Q_OBJECT
public:
    // Listens for copies started on `dataDirectory`; `raise` runs for each
    // request. Call only while holding the single-copy lock: a socket left
    // by a crashed copy is removed first.
    RaiseListener(const QString& dataDirectory, std::function<void()> raise,
                  QObject* parent = nullptr);
    ~RaiseListener() override;
    bool isListening() const;
    QString socketPath() const { return m_path; }

private:
    void answer();
    QString m_path;
    int m_fd = -1; // the listening socket
    QByteArray m_socketFile;
    QSocketNotifier* m_incoming = nullptr;
    std::function<void()> m_raise;
};

// Where the copy running on `dataDirectory` listens.
QString RaiseSocketPath(const QString& dataDirectory);

// Asks the copy running on `dataDirectory` to come to the front; true when it
// said it did within `timeoutMs`.
bool AskRunningCopyToRaise(const QString& dataDirectory, int timeoutMs = 2000);

// Brings the program forward: its front window (the main window, or the
// start screen while it is up; see FrontWindow()), restored when minimised,
// and the dialogue open above it.
void BringProgramToFront();
