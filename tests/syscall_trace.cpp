// Preloaded into a program (LD_PRELOAD) to write down, in order, the file
// calls that make a save crash-safe: open, write, fsync, close, rename. The
// list goes to the file named by TABULIGA_TRACE, one call a line:
//   open <path> <flags in hex> <result>   write <fd> <bytes>   fsync <fd>
//   fdatasync <fd>   close <fd>   rename <from> <to> <result>
// Only the program's own calls pass here (the C library's inner calls do not),
// which is what the test is about.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Opens the trace file on the first call and keeps the descriptor for the rest of the process.
// Without TABULIGA_TRACE the result stays -1 and note() writes nothing.
int traceFd() {
    static const int fd = [] {
        const char* path = std::getenv("TABULIGA_TRACE");
        if (!path)
            return -1;
        // A raw system call, because a call of openat() could land in the wrapper below, whose
        // note() would enter traceFd() again while its static is still being set. O_APPEND puts
        // each line at the end of the file, and O_CLOEXEC keeps the descriptor out of programs
        // started by exec.
        return static_cast<int>(
            ::syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    }();
    return fd;
}

// Formats one line and writes it past the write() wrapper, so that the trace does not record
// itself.
void note(const char* format, ...) {
    const int fd = traceFd();
    if (fd < 0)
        return;
    // The wrappers call this after the real function, whose errno the program may still read;
    // formatting and writing could change it.
    const int saved = errno;
    char line[4096];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n > 0)
        ::syscall(SYS_write, fd, line, static_cast<size_t>(n < 4096 ? n : 4095));
    errno = saved;
}

// RTLD_NEXT looks for the name in the libraries after this one, which gives the function that the
// wrapper hides. Each wrapper keeps the pointer in a static, so the lookup runs once.
template <typename F> F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

mode_t modeOf(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

} // namespace

extern "C" {

// The mode goes on to the real function in each case; without a creating flag it is 0 and ignored
// there. A failed open is noted too, with -1 as its result.
int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static const auto next = real<int (*)(const char*, int, ...)>("open");
    const int fd = next(path, flags, mode);
    note("open %s %x %d\n", path, static_cast<unsigned>(flags), fd);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static const auto next = real<int (*)(const char*, int, ...)>("open64");
    const int fd = next(path, flags, mode);
    note("open %s %x %d\n", path, static_cast<unsigned>(flags), fd);
    return fd;
}

// Noted as "open" like the plain call, with the path as it was given: the directory descriptor
// does not appear in the line.
int openat(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static const auto next = real<int (*)(int, const char*, int, ...)>("openat");
    const int fd = next(dir, path, flags, mode);
    note("open %s %x %d\n", path, static_cast<unsigned>(flags), fd);
    return fd;
}

int openat64(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static const auto next = real<int (*)(int, const char*, int, ...)>("openat64");
    const int fd = next(dir, path, flags, mode);
    note("open %s %x %d\n", path, static_cast<unsigned>(flags), fd);
    return fd;
}

// The number noted is what the real call returned, so a short write shows its true size and a
// failed one -1.
ssize_t write(int fd, const void* data, size_t size) {
    static const auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    const ssize_t n = next(fd, data, size);
    note("write %d %zd\n", fd, n);
    return n;
}

// Noted once the real call has come back, so the line stands after all that was noted before the
// sync ended. The result is not part of the line.
int fsync(int fd) {
    static const auto next = real<int (*)(int)>("fsync");
    const int r = next(fd);
    note("fsync %d\n", fd);
    return r;
}

int fdatasync(int fd) {
    static const auto next = real<int (*)(int)>("fdatasync");
    const int r = next(fd);
    note("fdatasync %d\n", fd);
    return r;
}

// Noted before the real call, whose result is returned directly; the line therefore says nothing
// of success.
int close(int fd) {
    static const auto next = real<int (*)(int)>("close");
    note("close %d\n", fd);
    return next(fd);
}

int rename(const char* from, const char* to) {
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    const int r = next(from, to);
    note("rename %s %s %d\n", from, to, r);
    return r;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static const auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    const int r = next(fromDir, from, toDir, to);
    note("rename %s %s %d\n", from, to, r);
    return r;
}

// Gives the same line as rename(); neither the directories nor the flags are in it.
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    static const auto next =
        real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    const int r = next(fromDir, from, toDir, to, flags);
    note("rename %s %s %d\n", from, to, r);
    return r;
}

} // extern "C"
