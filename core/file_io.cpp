// File access for the core. POSIX calls are used where the standard library
// has no way to flush a file to the disk.
#include "core/file_io.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace file_io {
namespace {

// Not an errno value: something other than a file (a pipe, a device) stands
// where a file should be.
constexpr int NotRegularFile = -1;

// The one owner of a file descriptor: every descriptor of this file is closed
// exactly once, on every path. close() reports the error of the close itself
// (on some file systems a failed write shows only there).
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    bool valid() const { return m_fd >= 0; }
    int get() const { return m_fd; }
    void reset(int fd) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // 0, or the errno of the close.
    int close() {
        const int fd = m_fd;
        m_fd = -1;
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int m_fd;
};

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

std::string directoryOf(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string nameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Temporary files are "<name>.neu-" and six letters or digits beside the
// file they replace; "<name>.neu" is the fixed name of earlier versions.
constexpr const char* TempMark = ".neu";
constexpr std::size_t TempRandom = 6;
constexpr const char TempLetters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool isTempNameOf(const std::string& entry, const std::string& name) {
    const std::string stem = name + TempMark;
    if (entry == stem)
        return true;
    if (entry.size() != stem.size() + 1 + TempRandom || entry.compare(0, stem.size(), stem) != 0 ||
        entry[stem.size()] != '-')
        return false;
    for (std::size_t i = stem.size() + 1; i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i])))
            return false;
    return true;
}

// Temporary files of `name` left in `dir` by a save that did not end (a
// crash, a power cut). Only this process saves into the data directory (the
// lock of the data directory sees to that), so none of them is in use. A
// link among them is removed, never followed.
void removeStaleTemps(const std::string& dir, const std::string& name) {
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    while (const dirent* e = ::readdir(d)) {
        if (isTempNameOf(e->d_name, name))
            ::unlinkat(::dirfd(d), e->d_name, 0); // a directory is refused by unlinkat
    }
    ::closedir(d);
}

// Creates a new temporary file beside `target`, never an existing one and
// never through a link: O_EXCL with O_CREAT fails on any name that is
// there, links included, and O_NOFOLLOW says so once more.
Status createTemp(const std::string& target, mode_t mode, std::string& temp, Fd& fd) {
    std::random_device random;
    std::uniform_int_distribution<std::size_t> letter(0, sizeof TempLetters - 2);
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        temp = target + TempMark + '-';
        for (std::size_t i = 0; i < TempRandom; ++i)
            temp += TempLetters[letter(random)];
        const int opened =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (opened >= 0) {
            fd.reset(opened);
            return Status::success();
        }
        error = errno;
    }
    return failure("geschrieben", target, error);
}

// The file a save has to replace: the regular file a link points to, so that
// the link stays and the file behind it gets the new content. Anything else
// (a plain name, a dangling link) is replaced where it stands.
std::string saveTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return path;
    std::string target(real);
    std::free(real);
    return target;
}

// The new file gets the old one's owner, group and mode; an owner or group
// the process may not give (only root may give a file away) stays its own.
void takeOverOwnerAndMode(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    // After the owner: a change of owner may clear bits of the mode.
    ::fchmod(fd, old.st_mode & 07777);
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

std::string byteCountText(unsigned long long bytes) {
    std::string digits = std::to_string(bytes);
    for (std::size_t i = digits.size(); i > 3; i -= 3)
        digits.insert(i - 3, 1, '.');
    return digits + (bytes == 1 ? " Byte" : " Bytes");
}

Status readAllInto(const std::string& path, std::string& out, std::size_t& size,
                   std::size_t maxBytes) {
    // Without O_NONBLOCK a pipe put where a file should be would block here
    // for ever; only regular files are read (a device could be endless).
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid())
        return failure("gelesen", path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return failure("gelesen", path, S_ISDIR(st.st_mode) ? EISDIR : NotRegularFile);
    const auto tooLarge = [&](unsigned long long size, bool atLeast) {
        return Status::failure("Die Datei " + quotedName(path) + " wird nicht gelesen: Sie ist " +
                               (atLeast ? "mehr als " : "") + byteCountText(size) +
                               " groß, eine solche Datei hat höchstens " + byteCountText(maxBytes) +
                               ".");
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return tooLarge(static_cast<unsigned long long>(st.st_size), false);
    // Read straight into the buffer; one byte more than allowed tells a file
    // that has grown since the size was taken.
    if (out.size() < static_cast<std::size_t>(st.st_size) + 1)
        out.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == out.size()) {
            if (done > maxBytes)
                return tooLarge(maxBytes, true);
            out.resize(std::min(maxBytes + 1, out.size() + 4096));
        }
        const ssize_t n = ::read(fd.get(), out.data() + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failure("gelesen", path, errno);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    size = done;
    return Status::success();
}

namespace {
thread_local std::string readBuffer;
// Room for a usual season's results file (18 or 20 clubs: 15 to 25 KB),
// kept while waiting as well.
constexpr std::size_t KeptWhileWaiting = 32 * 1024;
} // namespace

std::string& keptReadBuffer() {
    return readBuffer;
}

void giveBackKeptReadBuffer() {
    if (readBuffer.capacity() > KeptWhileWaiting)
        std::string().swap(readBuffer);
}

Status readAll(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    std::string out;
    std::size_t size = 0;
    if (Status s = readAllInto(path, out, size, maxBytes); !s)
        return s;
    out.resize(size);
    bytes = std::move(out);
    return Status::success();
}

Status replaceAtomically(const std::string& path, const std::string& bytes) {
    const std::string target = saveTarget(path);
    struct stat old {};
    const bool hadFile = ::stat(target.c_str(), &old) == 0;
    if (hadFile) {
        if (S_ISDIR(old.st_mode))
            return failure("geschrieben", path, EISDIR);
        // A file made read-only stays as it is, although the directory
        // would let it be replaced.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return failure("geschrieben", path, errno);
    }
    const std::string dir = directoryOf(target);
    removeStaleTemps(dir, nameOf(target));
    if (target != path)
        removeStaleTemps(directoryOf(path), nameOf(path));

    // Private until it is complete; then the old file's mode, or for a new
    // file what the umask gives.
    std::string temp;
    Fd fd;
    if (Status s = createTemp(target, hadFile ? 0600 : 0666, temp, fd); !s)
        return s;
    int error = 0;
    bool ok = writeAllFd(fd.get(), bytes, error);
    if (ok && hadFile && S_ISREG(old.st_mode))
        takeOverOwnerAndMode(fd.get(), old);
    // On the disk before it takes the old file's place: otherwise a power
    // cut after the rename could leave an empty file under the old name.
    if (ok && ::fsync(fd.get()) != 0) {
        error = errno;
        ok = false;
    }
    if (const int closeError = fd.close(); closeError != 0 && ok) {
        error = closeError;
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failure("geschrieben", path, error);
    }
    // The rename itself must survive a crash as well.
    Fd directory(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.valid())
        ::fsync(directory.get());
    return Status::success();
}

Status append(const std::string& path, const std::string& bytes) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644));
    if (!fd.valid())
        return failure("geschrieben", path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return failure("geschrieben", path, NotRegularFile);
    int error = 0;
    bool ok = writeAllFd(fd.get(), bytes, error);
    if (ok && ::fsync(fd.get()) != 0) {
        error = errno;
        ok = false;
    }
    // A line that did not get out whole is taken back: the file keeps only
    // whole lines (a full disk would otherwise leave half of one).
    if (!ok && ::ftruncate(fd.get(), st.st_size) == 0)
        ::fsync(fd.get());
    if (const int closeError = fd.close(); closeError != 0 && ok) {
        error = closeError;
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
    Fd fd(::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid() && errno != EEXIST) {
        if (reason)
            *reason = errorText(errno);
        return DirectoryState::NotWritable;
    }
    if (fd.valid()) {
        fd.close();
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
