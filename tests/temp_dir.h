// A fresh working directory per test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// Changes the working directory of the whole process for as long as the object lives. Nested
// objects must end in reverse order, since each goes back to the directory it found.
class TempWorkDir {
public:
    TempWorkDir() {
        char pattern[] = "/tmp/tabuliga-test-XXXXXX";
        // mkdtemp writes the chosen name into the array, which is why the pattern is no constant.
        // It makes the directory with mode 0700; the next step widens that to 0755.
        m_dir = ::mkdtemp(pattern);
        // Open to all, so that tests can work in it without root's rights.
        std::filesystem::permissions(m_dir, std::filesystem::perms::all &
                                                ~std::filesystem::perms::others_write &
                                                ~std::filesystem::perms::group_write);
        m_old = std::filesystem::current_path();
        std::filesystem::current_path(m_dir);
    }
    // Leaves the directory before removing it. The owner's rights are put back first, since a test
    // may have taken them, and the error codes keep the destructor from throwing.
    ~TempWorkDir() {
        std::error_code ec;
        std::filesystem::current_path(m_old, ec);
        std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(m_dir, ec);
    }
    const std::filesystem::path& path() const { return m_dir; }

private:
    std::filesystem::path m_dir;
    std::filesystem::path m_old;
};

// A file that is missing or cannot be opened gives an empty string, just as an empty file does.
inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}
