// Faults for the reliability tests: a data directory that refuses every
// write (to root as well), a file size limit that makes writes fail half-way,
// and a disk that is full. Each lasts as long as its object; the working
// directory must be the faulty directory while the fault is on.
//
// Root ignores file modes, so for root the directory is made read-only by a
// read-only bind mount in a mount namespace of this thread's own (nothing
// outside the test sees it). Where mounting is not allowed, root runs under
// the user "nobody" while the fault is on; other users get file modes.
#pragma once

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fault {

// Every regular file of `dir` (not its subdirectories) with its bytes.
inline std::map<std::string, std::string> snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

// Names of the files that differ between two snapshots, for messages.
inline std::string differences(const std::map<std::string, std::string>& before,
                               const std::map<std::string, std::string>& after) {
    std::string out;
    for (const auto& [name, bytes] : before) {
        const auto it = after.find(name);
        if (it == after.end())
            out += name + " lost; ";
        else if (it->second != bytes)
            out += name + " changed; ";
    }
    for (const auto& [name, bytes] : after)
        if (!before.count(name))
            out += name + " added; ";
    return out;
}

inline bool isWorkingDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::equivalent(std::filesystem::current_path(ec), dir, ec);
}

// A private mount namespace for the calling thread, made once; false where
// the system does not allow it.
inline bool privateMounts() {
    static const bool ok = [] {
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0)
            return false;
        return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return ok;
}

class ReadOnlyDirectory {
public:
    explicit ReadOnlyDirectory(const std::filesystem::path& dir) : m_dir(dir) {
        if (privateMounts() &&
            ::mount(m_dir.c_str(), m_dir.c_str(), nullptr, MS_BIND, nullptr) == 0) {
            if (::mount(nullptr, m_dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                        nullptr) == 0) {
                m_how = "read-only bind mount";
                m_mounted = true;
                enterAgain();
                return;
            }
            ::umount2(m_dir.c_str(), MNT_DETACH);
        }
        // File modes: the directory and its files read-only.
        std::error_code ec;
        m_modes.emplace_back(m_dir, std::filesystem::status(m_dir, ec).permissions());
        for (const auto& entry : std::filesystem::directory_iterator(m_dir, ec))
            if (entry.is_regular_file(ec))
                m_modes.emplace_back(entry.path(), entry.status(ec).permissions());
        for (const auto& [path, mode] : m_modes) {
            (void)mode;
            ::chmod(path.c_str(), path == m_dir ? 0555 : 0444);
        }
        if (::geteuid() == 0) {
            // Root passes every mode check: drop to "nobody" for the time being.
            if (::seteuid(65534) != 0) {
                m_how = "";
                return;
            }
            m_droppedRoot = true;
            m_how = "file modes, as user nobody";
        } else {
            m_how = "file modes";
        }
    }
    ~ReadOnlyDirectory() {
        if (m_mounted) {
            ::umount2(m_dir.c_str(), MNT_DETACH);
            enterAgain();
        }
        if (m_droppedRoot)
            (void)!::seteuid(0);
        for (const auto& [path, mode] : m_modes)
            ::chmod(path.c_str(), static_cast<mode_t>(mode));
    }
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

    bool active() const { return !m_how.empty(); }
    // How the directory was made read-only, for test messages.
    const std::string& how() const { return m_how; }

private:
    // The working directory still names the directory under (or formerly
    // under) the mount: enter it again by its name.
    void enterAgain() {
        std::error_code ec;
        if (m_inside)
            std::filesystem::current_path(m_dir, ec);
    }

    std::filesystem::path m_dir;
    bool m_inside = isWorkingDirectory(m_dir);
    std::string m_how;
    bool m_mounted = false;
    bool m_droppedRoot = false;
    std::vector<std::pair<std::filesystem::path, std::filesystem::perms>> m_modes;
};

// No file can grow past `bytes` while the object lives (writes beyond fail
// with EFBIG instead of killing the process): a write error half-way.
class WriteLimit {
public:
    explicit WriteLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        m_active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~WriteLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;
    bool active() const { return m_active; }

private:
    struct rlimit m_saved {};
    void (*m_handler)(int) = SIG_DFL;
    bool m_active = false;
};

// The directory on a small file system that is full to the last block: its
// files are copied onto a tmpfs mounted over it, and a filler takes the rest.
// When the fault ends the files as they are then go back to the directory.
// Needs mounting (root); active() is false otherwise.
class FullDisk {
public:
    explicit FullDisk(const std::filesystem::path& dir) : m_dir(dir) {
        if (!privateMounts())
            return;
        const auto files = snapshot(m_dir);
        if (::mount("tabuliga-voll", m_dir.c_str(), "tmpfs", 0, "size=4m,mode=0755") != 0)
            return;
        m_active = true;
        enterAgain();
        for (const auto& [name, bytes] : files) {
            std::ofstream out(m_dir / name, std::ios::binary);
            out << bytes;
        }
        // Written until the file system refuses: not a block is left.
        std::ofstream filler(m_dir / Filler, std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            ;
    }
    ~FullDisk() {
        if (!m_active)
            return;
        std::error_code ec;
        std::filesystem::remove(m_dir / Filler, ec);
        const auto files = snapshot(m_dir);
        ::umount2(m_dir.c_str(), MNT_DETACH);
        enterAgain();
        for (const auto& entry : std::filesystem::directory_iterator(m_dir, ec))
            if (entry.is_regular_file(ec))
                std::filesystem::remove(entry.path(), ec);
        for (const auto& [name, bytes] : files) {
            std::ofstream out(m_dir / name, std::ios::binary);
            out << bytes;
        }
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool active() const { return m_active; }
    // The directory's files as they are now, without the filler.
    std::map<std::string, std::string> files() const {
        auto now = snapshot(m_dir);
        now.erase(Filler);
        return now;
    }
    static constexpr const char* Filler = ".fuellung";

private:
    void enterAgain() {
        std::error_code ec;
        if (m_inside)
            std::filesystem::current_path(m_dir, ec);
    }

    std::filesystem::path m_dir;
    bool m_inside = isWorkingDirectory(m_dir);
    bool m_active = false;
};

} // namespace fault
