// File access for the core. POSIX calls are used where the standard library
// has no way to flush a file to the disk.
#include "core/file_io.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace file_io {
namespace {

// Not an errno value: something other than a file (a pipe, a device) stands
// where a file should be.
constexpr int NotRegularFile = -1;

Status failure(const char* what, const std::string& path, int error) {
    return Status::failure(std::string("Die Datei ") + quotedName(path) + " kann nicht " + what +
                           " werden: " + errorText(error));
}

bool writeAllFd(int fd, const std::string& bytes, int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes everything, flushes it to the disk and closes the file; the first
// error wins.
bool writeSyncClose(int fd, const std::string& bytes, int& error) {
    bool ok = writeAllFd(fd, bytes, error);
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    return ok;
}

std::string directoryOf(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

} // namespace

std::string quotedName(const std::string& path) {
    return "\xE2\x80\x9E" + path + "\xE2\x80\x9C";
}

std::string errorText(int error) {
    switch (error) {
    case ENOENT:
        return "Die Datei oder das Verzeichnis ist nicht vorhanden.";
    case EACCES:
    case EPERM:
        return "Der Zugriff ist nicht erlaubt.";
    case EROFS:
        return "Der Datenträger ist schreibgeschützt.";
    case ENOSPC:
    case EDQUOT:
        return "Der Datenträger ist voll.";
    case EFBIG:
        return "Die Datei wird zu groß.";
    case EISDIR:
        return "An dieser Stelle steht ein Verzeichnis.";
    case ENOTDIR:
        return "Ein Teil des Pfades ist kein Verzeichnis.";
    case EIO:
        return "Ein- oder Ausgabefehler des Datenträgers.";
    case NotRegularFile:
    case ENXIO:
        return "An dieser Stelle steht keine gewöhnliche Datei.";
    default:
        return "Systemfehler " + std::to_string(error) + ".";
    }
}

Status readAll(const std::string& path, std::string& bytes) {
    // Without O_NONBLOCK a pipe put where a file should be would block here
    // for ever; only regular files are read (a device could be endless).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return failure("gelesen", path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : NotRegularFile;
        ::close(fd);
        return failure("gelesen", path, error);
    }
    std::string out;
    if (st.st_size > 0)
        out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            return failure("gelesen", path, error);
        }
        if (n == 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    bytes = std::move(out);
    return Status::success();
}

Status replaceAtomically(const std::string& path, const std::string& bytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return failure("geschrieben", path, EISDIR);
        if (::access(path.c_str(), W_OK) != 0)
            return failure("geschrieben", path, errno);
    }
    const std::string temp = path + ".neu";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return failure("geschrieben", path, errno);
    int error = 0;
    bool ok = writeSyncClose(fd, bytes, error);
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failure("geschrieben", path, error);
    }
    // The rename itself must survive a crash as well.
    const int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Status::success();
}

Status append(const std::string& path, const std::string& bytes) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0)
        return failure("geschrieben", path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failure("geschrieben", path, NotRegularFile);
    }
    int error = 0;
    bool ok = writeAllFd(fd, bytes, error);
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    // A line that did not get out whole is taken back: the file keeps only
    // whole lines (a full disk would otherwise leave half of one).
    if (!ok && ::ftruncate(fd, st.st_size) == 0)
        ::fsync(fd);
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    return ok ? Status::success() : failure("geschrieben", path, error);
}

Status remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return Status::success();
    const int error = errno;
    // A read-only disk refuses the unlink before it looks for the name: a
    // file that is not there is still no error.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT)
        return Status::success();
    return failure("gelöscht", path, error);
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

DirectoryState checkDirectory(const std::string& dir, std::string* reason) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        if (reason)
            *reason = errorText(errno);
        return DirectoryState::NotReadable;
    }
    ::closedir(d);
    const std::string probe = (std::filesystem::path(dir) / ".tabuliga-probe").string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) {
        if (reason)
            *reason = errorText(errno);
        return DirectoryState::NotWritable;
    }
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
    }
    return DirectoryState::Usable;
}

std::string workingPath(const std::string& name) {
    std::error_code ec;
    auto dir = std::filesystem::current_path(ec);
    if (ec)
        return name;
    return (dir / name).string();
}

} // namespace file_io
