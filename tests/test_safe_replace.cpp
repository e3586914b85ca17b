// What the crash test cannot see: that a save creates its temporary file
// fresh and never through a link, clears away what an earlier save left,
// writes a linked file behind its link, keeps the file's mode and owner, and
// makes its calls in the order that survives a power cut (file flushed, then
// renamed, then the directory flushed), read from a trace of the calls.
#include "core/file_io.h"
#include "core/league_store.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kOld = "alt\r\n";
const std::string kNew = "neu\r\n";

// Names in `dir` that look like a temporary file of a save.
std::vector<std::string> tempFiles(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".neu") != std::string::npos)
            found.push_back(e.path().filename().string());
    return found;
}

mode_t modeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

bool isLink(const fs::path& p) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(p, ec));
}

} // namespace

// A temporary file of an earlier save, left by a crash or put there by
// someone else, is never written into or followed: the save makes a new one
// and removes the old ones of its own file (only those).
TEST(SafeReplace, LeftoverTemporaryFilesAreNeitherFollowedNorKept) {
    TempWorkDir dir;
    const fs::path outside = dir.path() / "draussen";
    fs::create_directory(outside);
    writeBytes(outside / "fremd.dat", "fremd\r\n");
    writeBytes("ligaeins.dat", kOld);
    // The fixed name of earlier versions, and names of the present pattern.
    fs::create_symlink(outside / "fremd.dat", "ligaeins.dat.neu");
    fs::create_symlink(outside / "fremd.dat", "ligaeins.dat.neu-Ab3dE9");
    writeBytes("ligaeins.dat.neu-zz9ZZ0", "halb gesch");
    fs::create_symlink(outside / "fehlt.dat", "ligaeins.dat.neu-qqqqqq");
    // Not ours to remove: another file's, other patterns, a directory.
    writeBytes("ligazwei.dat.neu-Ab3dE9", "andere Liga");
    writeBytes("ligaeins.dat.neu-kurz", "anderes Muster");
    writeBytes("ligaeins.dat.neu-Ab3dE9x", "anderes Muster");
    fs::create_directory("ligaeins.dat.neu-VERZEI");

    ASSERT_TRUE(file_io::replaceAtomically("ligaeins.dat", kNew));

    EXPECT_EQ(readBytes(outside / "fremd.dat"), "fremd\r\n");
    EXPECT_FALSE(fs::exists(outside / "fehlt.dat"));
    EXPECT_FALSE(isLink("ligaeins.dat"));
    EXPECT_EQ(readBytes("ligaeins.dat"), kNew);
    std::vector<std::string> left = tempFiles(dir.path());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"ligaeins.dat.neu-Ab3dE9x", "ligaeins.dat.neu-VERZEI",
                                              "ligaeins.dat.neu-kurz", "ligazwei.dat.neu-Ab3dE9"}));
}

TEST(SafeReplace, TemporaryNamesAreUniqueAndGoneAfterTheSave) {
    TempWorkDir dir;
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(file_io::replaceAtomically("ligaeins.dat", i % 2 ? kOld : kNew));
    EXPECT_TRUE(tempFiles(dir.path()).empty());
}

// A data file kept elsewhere behind a link is written there; the link stays.
TEST(SafeReplace, LinkedFileIsSavedBehindItsLink) {
    TempWorkDir dir;
    const fs::path elsewhere = dir.path() / "ablage";
    fs::create_directories(elsewhere / "tief");
    writeBytes(elsewhere / "tief" / "liga1.dat", kOld);
    ::chmod((elsewhere / "tief" / "liga1.dat").c_str(), 0640);
    // Absolute, relative, and a link to a link.
    fs::create_symlink(elsewhere / "tief" / "liga1.dat", "ligaeins.dat");
    fs::create_symlink("ablage/tief/liga1.dat", "ligazwei.dat");
    fs::create_symlink("ligaeins.dat", "ligaregi.dat");
    // A temporary file of the target left there by a crash goes too.
    writeBytes(elsewhere / "tief" / "liga1.dat.neu-a1b2c3", "halb");

    for (const char* name : {"ligaeins.dat", "ligazwei.dat", "ligaregi.dat"}) {
        SCOPED_TRACE(name);
        const std::string content = std::string("neu über ") + name + "\r\n";
        ASSERT_TRUE(file_io::replaceAtomically(name, content));
        EXPECT_TRUE(isLink(name));
        EXPECT_EQ(readBytes(elsewhere / "tief" / "liga1.dat"), content);
        EXPECT_EQ(modeOf(elsewhere / "tief" / "liga1.dat"), 0640u);
        EXPECT_TRUE(tempFiles(dir.path()).empty());
        EXPECT_TRUE(tempFiles(elsewhere / "tief").empty());
    }
    EXPECT_EQ(fs::read_symlink("ligazwei.dat"), fs::path("ablage/tief/liga1.dat"));

    // The whole league store goes the same way.
    ClubTable clubs{};
    clubs[0].Name = "Eintracht Braunschweig";
    ASSERT_TRUE(WriteLeagueFile("ligaeins.dat", 1, "1. Bundesliga", clubs));
    EXPECT_TRUE(isLink("ligaeins.dat"));
    LeagueData back;
    ASSERT_TRUE(ReadLeagueFile((elsewhere / "tief" / "liga1.dat").string(), back));
    EXPECT_EQ(back.clubs[0].Name, "Eintracht Braunschweig");
}

TEST(SafeReplace, ReplacedFileKeepsItsMode) {
    TempWorkDir dir;
    for (mode_t mode : {0600u, 0640u, 0664u, 0604u}) {
        SCOPED_TRACE(mode);
        writeBytes("ligaeins.dat", kOld);
        ASSERT_EQ(::chmod("ligaeins.dat", mode), 0);
        ASSERT_TRUE(file_io::replaceAtomically("ligaeins.dat", kNew));
        EXPECT_EQ(modeOf("ligaeins.dat"), mode);
        EXPECT_EQ(readBytes("ligaeins.dat"), kNew);
    }
    // A new file gets what the umask gives, as any new file does.
    const mode_t mask = ::umask(027);
    ASSERT_TRUE(file_io::replaceAtomically("ligazwei.dat", kNew));
    ::umask(mask);
    EXPECT_EQ(modeOf("ligazwei.dat"), 0640u);
}

TEST(SafeReplace, ReplacedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    TempWorkDir dir;
    writeBytes("ligaeins.dat", kOld);
    ASSERT_EQ(::chown("ligaeins.dat", 65534, 65534), 0);
    ASSERT_EQ(::chmod("ligaeins.dat", 0600), 0);
    ASSERT_TRUE(file_io::replaceAtomically("ligaeins.dat", kNew));
    struct stat st {};
    ASSERT_EQ(::stat("ligaeins.dat", &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(readBytes("ligaeins.dat"), kNew);
}

namespace {

// One call of the trace.
struct Call {
    std::string what;
    std::vector<std::string> args;
};

std::vector<Call> readTrace(const fs::path& file) {
    std::vector<Call> calls;
    std::istringstream in(readBytes(file));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Call c;
        words >> c.what;
        for (std::string w; words >> w;)
            c.args.push_back(w);
        calls.push_back(std::move(c));
    }
    return calls;
}

// Runs save_once under the call trace in the working directory.
std::vector<Call> tracedSave(const char* how, const char* file) {
    const fs::path trace = fs::current_path() / "trace.txt";
    fs::remove(trace);
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("LD_PRELOAD", TABULIGA_TRACE_SHIM, 1);
        ::setenv("TABULIGA_TRACE", trace.c_str(), 1);
        // The shim comes before the sanitizer's runtime in a sanitizer build.
        std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
        ::setenv("ASAN_OPTIONS", (asan + ":verify_asan_link_order=0").c_str(), 1);
        ::execl(TABULIGA_SAVE_ONCE, TABULIGA_SAVE_ONCE, how, file, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return readTrace(trace);
}

} // namespace

class SaveOrder : public ::testing::TestWithParam<const char*> {};

// The order that survives a power cut at any moment: the new content is on
// the disk before it takes the old file's place, and the new name is on the
// disk before the save reports success.
TEST_P(SaveOrder, FlushRenameFlushTheDirectory) {
    TempWorkDir dir;
    writeBytes("liga.dat", kOld);
    const std::vector<Call> calls = tracedSave(GetParam(), "liga.dat");
    ASSERT_FALSE(calls.empty()) << "no trace: the shim did not load";

    auto find = [&](std::size_t from, const std::function<bool(const Call&)>& match) {
        for (std::size_t i = from; i < calls.size(); ++i)
            if (match(calls[i]))
                return i;
        return calls.size();
    };
    std::string log;
    for (const Call& c : calls) {
        log += c.what;
        for (const auto& a : c.args)
            log += ' ' + a;
        log += '\n';
    }
    SCOPED_TRACE(log);

    // The temporary file: created fresh, never through a link.
    const std::size_t create = find(0, [](const Call& c) {
        return c.what == "open" && c.args.size() == 3 && c.args[0].rfind("liga.dat.neu-", 0) == 0;
    });
    ASSERT_LT(create, calls.size()) << "no temporary file beside liga.dat";
    const std::string temp = calls[create].args[0];
    const unsigned flags = std::stoul(calls[create].args[1], nullptr, 16);
    EXPECT_EQ(flags & (O_CREAT | O_EXCL), unsigned(O_CREAT | O_EXCL));
    EXPECT_TRUE(flags & O_NOFOLLOW);
    const std::string fd = calls[create].args[2];
    ASSERT_NE(fd, "-1");

    // Its content goes out, then it is flushed, then closed.
    std::size_t lastWrite = calls.size();
    long written = 0;
    for (std::size_t i = create; i < calls.size(); ++i)
        if (calls[i].what == "write" && calls[i].args[0] == fd) {
            lastWrite = i;
            written += std::stol(calls[i].args[1]);
        } else if (calls[i].what == "close" && calls[i].args[0] == fd) {
            break;
        }
    ASSERT_LT(lastWrite, calls.size()) << "nothing written into " << temp;
    EXPECT_EQ(written, static_cast<long>(readBytes("liga.dat").size()));
    const auto isFlushOf = [](const std::string& which) {
        return [which](const Call& c) {
            return (c.what == "fsync" || c.what == "fdatasync") && c.args[0] == which;
        };
    };
    const std::size_t flush = find(lastWrite, isFlushOf(fd));
    EXPECT_LT(flush, calls.size()) << "the temporary file is not flushed after its last write";
    const std::size_t closed =
        find(create, [&](const Call& c) { return c.what == "close" && c.args[0] == fd; });
    EXPECT_LT(flush, closed) << "flushed after it was closed";

    // Then it takes the old file's place.
    const std::size_t renamed = find(0, [&](const Call& c) {
        return c.what == "rename" && c.args.size() == 3 && c.args[0] == temp &&
               c.args[1] == "liga.dat" && c.args[2] == "0";
    });
    ASSERT_LT(renamed, calls.size()) << "no rename onto liga.dat";
    EXPECT_LT(flush, renamed) << "renamed before its content was on the disk";
    EXPECT_LT(lastWrite, renamed);

    // Then the directory, which holds the new name, is flushed.
    const std::size_t openDir = find(renamed, [](const Call& c) {
        return c.what == "open" && c.args.size() == 3 && c.args[0] == "." &&
               (std::stoul(c.args[1], nullptr, 16) & O_DIRECTORY);
    });
    ASSERT_LT(openDir, calls.size()) << "the directory is not opened after the rename";
    const std::size_t dirFlush = find(openDir, isFlushOf(calls[openDir].args[2]));
    EXPECT_LT(dirFlush, calls.size()) << "the directory is not flushed after the rename";

    EXPECT_TRUE(tempFiles(dir.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Writers, SaveOrder, ::testing::Values("league", "bytes"));
