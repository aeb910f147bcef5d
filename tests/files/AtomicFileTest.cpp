#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "files/AtomicFile.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace kalvix {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

TEST(AtomicFileTest, CreatesAndReplacesLeavingNothingElse) {
    TempFolder folder;
    const std::string sheet = folder / "hero.txt";

    EXPECT_EQ(replaceFileContents(sheet, "first\n"), std::nullopt);
    EXPECT_EQ(readFile(sheet), "first\n");

    fs::permissions(sheet, fs::perms(0640));
    EXPECT_EQ(replaceFileContents(sheet, "second, longer\n"), std::nullopt);
    EXPECT_EQ(readFile(sheet), "second, longer\n");
    EXPECT_EQ(fs::status(sheet).permissions(), fs::perms(0640));

    EXPECT_EQ(replaceFileContents(sheet, ""), std::nullopt);
    EXPECT_EQ(readFile(sheet), "");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"hero.txt"});
}

// A file system without modes (FAT through FUSE refuses every change with
// ENOSYS): a new file and a replaced one are written all the same, by
// either kind of temporary file.
TEST(AtomicFileTest, AModeTheFileSystemRefusesIsNoFailure) {
    const FileSystemCalls system = fileSystemCalls();
    fileSystemCalls().fchmod = [](int, unsigned) {
        errno = ENOSYS;
        return -1;
    };
    TempFolder folder;
    for (const TemporaryFile temporary : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
        const std::string sheet = folder / "hero.txt";
        EXPECT_EQ(replaceFileContents(sheet, "first\n", temporary), std::nullopt);
        EXPECT_EQ(replaceFileContents(sheet, "second\n", temporary), std::nullopt);
        EXPECT_EQ(readFile(sheet), "second\n");
        fs::remove(sheet);
    }
    fileSystemCalls() = system;
    EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

TEST(AtomicFileTest, AFileNameNearTheLengthLimitStillWorks) {
    TempFolder folder;
    const std::string name(250, 'n');
    EXPECT_EQ(replaceFileContents(folder / name, "x"), std::nullopt);
    EXPECT_EQ(readFile(folder / name), "x");
}

TEST(AtomicFileTest, NewFileGetsTheUmaskPermissions) {
    TempFolder folder;
    const mode_t old = ::umask(027);
    const auto failure = replaceFileContents(folder / "hero.txt", "x");
    ::umask(old);
    ASSERT_EQ(failure, std::nullopt);
    EXPECT_EQ(fs::status(folder / "hero.txt").permissions(), fs::perms(0640));
}

TEST(AtomicFileTest, ASymbolicLinkStaysAndItsTargetIsReplaced) {
    TempFolder folder;
    writeFile(folder / "real.txt", "old");
    fs::create_symlink("real.txt", folder / "link.txt");

    EXPECT_EQ(replaceFileContents(folder / "link.txt", "new"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(readFile(folder / "real.txt"), "new");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"link.txt", "real.txt"}));
}

TEST(AtomicFileTest, FailuresNameThePathAndLeaveNoTrace) {
    TempFolder folder;
    fs::create_directory(folder / "taken");
    writeFile(folder / "taken/inside", "kept");

    const auto intoDirectory = replaceFileContents(folder / "taken", "sheet");
    ASSERT_TRUE(intoDirectory.has_value());
    EXPECT_EQ(*intoDirectory, "cannot write '" + folder / "taken" + "': it is a directory, not a file");
    EXPECT_EQ(readFile(folder / "taken/inside"), "kept");

    const auto noFolder = replaceFileContents(folder / "missing/hero.txt", "sheet");
    ASSERT_TRUE(noFolder.has_value());
    EXPECT_NE(noFolder->find("No such file or directory"), std::string::npos) << *noFolder;

    EXPECT_EQ(folder.names(), std::vector<std::string>{"taken"});
}

// A write that fails half-way (here: past the file size limit, which holds for
// root too, standing in for a full disk) keeps the previous sheet whole.
TEST(AtomicFileTest, AFailedWriteKeepsThePreviousFile) {
    TempFolder folder;
    const std::string sheet = folder / "hero.txt";
    writeFile(sheet, "previous sheet\n");

    const auto failure = [&] {
        const testing::FileSizeLimit limit(100);
        EXPECT_TRUE(limit.set());
        return replaceFileContents(sheet, std::string(500, 'x'));
    }();

    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("File too large"), std::string::npos) << *failure;
    EXPECT_EQ(readFile(sheet), "previous sheet\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"hero.txt"});
}

// Written a part at a time, the new contents are nowhere to be seen until
// the commit, for either kind of temporary file; one that is given up, or
// whose write fails part-way, leaves the old file and nothing else.
TEST(AtomicFileTest, PartsAppearOnlyWhenCommitted) {
    for (const TemporaryFile temporary : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
        TempFolder folder;
        const std::string batch = folder / "npcs.csv";
        {
            AtomicFileWriter file(batch, temporary);
            ASSERT_EQ(file.failure(), std::nullopt);
            EXPECT_TRUE(file.write("class,race\r\n"));
            EXPECT_TRUE(file.write("Armsman,Human\r\n"));
            EXPECT_FALSE(fs::exists(batch));
            EXPECT_EQ(file.commit(), std::nullopt);
        }
        EXPECT_EQ(readFile(batch), "class,race\r\nArmsman,Human\r\n");
        {
            AtomicFileWriter abandoned(batch, temporary);
            EXPECT_TRUE(abandoned.write("half a batch"));
        }
        EXPECT_EQ(readFile(batch), "class,race\r\nArmsman,Human\r\n");
        EXPECT_EQ(folder.names(), std::vector<std::string>{"npcs.csv"});

        {
            AtomicFileWriter file(batch, temporary);
            {
                const testing::FileSizeLimit limit(100);
                ASSERT_TRUE(limit.set());
                EXPECT_TRUE(file.write(std::string(60, 'x')));
                EXPECT_FALSE(file.write(std::string(60, 'y')));
            }
            const auto failure = file.commit();
            ASSERT_TRUE(failure.has_value());
            EXPECT_NE(failure->find("File too large"), std::string::npos) << *failure;
        }
        EXPECT_EQ(readFile(batch), "class,race\r\nArmsman,Human\r\n");
        EXPECT_EQ(folder.names(), std::vector<std::string>{"npcs.csv"});
    }
}

TEST(AtomicFileTest, TheReplacementKeepsPermissionsButNoSpecialBits) {
    const struct {
        fs::perms before;
        fs::perms after;
    } cases[] = {
        {fs::perms(0604), fs::perms(0604)},
        {fs::perms(04755), fs::perms(0755)},
        {fs::perms(02640), fs::perms(0640)},
        {fs::perms(01600), fs::perms(0600)},
    };
    for (const TemporaryFile temporary : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.before));
            TempFolder folder;
            writeFile(folder / "hero.txt", "old");
            fs::permissions(folder / "hero.txt", c.before);
            ASSERT_EQ(replaceFileContents(folder / "hero.txt", "new", temporary), std::nullopt);
            EXPECT_EQ(readFile(folder / "hero.txt"), "new");
            EXPECT_EQ(fs::status(folder / "hero.txt").permissions(), c.after);
            EXPECT_EQ(folder.names(), std::vector<std::string>{"hero.txt"});
        }
    }
}

// Only a privileged process may give a file away.
TEST(AtomicFileTest, RootReplacingAnotherUsersFileLeavesItTheirs) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    constexpr uid_t nobody = 65534;
    constexpr gid_t nogroup = 65534;
    for (const TemporaryFile temporary : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
        TempFolder folder;
        writeFile(folder / "hero.txt", "old");
        ASSERT_EQ(::chown((folder / "hero.txt").c_str(), nobody, nogroup), 0);
        ASSERT_EQ(replaceFileContents(folder / "hero.txt", "new", temporary), std::nullopt);
        struct stat after {};
        ASSERT_EQ(::stat((folder / "hero.txt").c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, nobody);
        EXPECT_EQ(after.st_gid, nogroup);
    }
}

// What appears at the path after the start-up check (a pipe, a link that
// leads nowhere, a second hard link) is refused when the sheet is written.
TEST(AtomicFileTest, RefusesWhatAReplacementWouldBreak) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_symlink("nowhere.txt", folder / "dangling");
    writeFile(folder / "linked", "both names");
    fs::create_hard_link(folder / "linked", folder / "second name");
    const struct {
        std::string name;
        std::string refusal;
    } cases[] = {
        {"fifo", "it is a named pipe, not a file"},
        {"dangling",
         "it is a symbolic link to '" + folder / "nowhere.txt" + "', which does not exist"},
        {"linked", "it has 2 hard links, and the others would keep the old contents"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(replaceFileContents(folder / c.name, "sheet"),
                  "cannot write '" + folder / c.name + "': " + c.refusal);
    }
    EXPECT_EQ(readFile(folder / "second name"), "both names");
    EXPECT_FALSE(fs::exists(folder / "nowhere.txt"));
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"dangling", "fifo", "linked", "second name"}));
}

TEST(AtomicFileTest, OnlyOurOwnStaleTemporariesAreRemoved) {
    TempFolder folder;
    const auto now = fs::file_time_type::clock::now();
    const struct {
        std::string name;
        std::chrono::minutes age;
        bool removed;
    } cases[] = {
        {".kalvix-Ab3dE9", std::chrono::minutes(61), true},
        {".kalvix-fresh1", std::chrono::minutes(59), false},
        {".kalvix-long123", std::chrono::minutes(120), false},
        {".kalvix-a.b-cd", std::chrono::minutes(120), false},
        {"kalvix-Ab3dE9", std::chrono::minutes(120), false},
        {"hero.txt", std::chrono::minutes(120), false},
    };
    for (const auto& c : cases) {
        writeFile(folder / c.name, "x");
        fs::last_write_time(folder / c.name, now - c.age);
    }
    fs::create_directory(folder / ".kalvix-folder");
    fs::last_write_time(folder / ".kalvix-folder", now - std::chrono::hours(2));

    removeStaleTemporaries(folder.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(folder / c.name), !c.removed);
    }
    EXPECT_TRUE(fs::exists(folder / ".kalvix-folder"));
    removeStaleTemporaries(folder / "missing");
}

// A process killed at a random moment of writing a sheet leaves the old
// sheet, whole, and nothing else. The sheet is large (writing it takes well
// over 10 ms even into memory), so that the moments drawn (the first 10 ms)
// fall while the contents are written, before the complete file gets its
// name and is renamed over the old one.
TEST(AtomicFileTest, AKilledWriterLeavesNoTemporaryFile) {
    TempFolder folder;
    const std::string sheet = folder / "hero.txt";
    const std::string large(64 << 20, 'n');
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayUs(0, 10000);
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE(trial);
        writeFile(sheet, "old sheet");
        std::array<int, 2> started{};
        ASSERT_EQ(::pipe(started.data()), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(started[0]);
            ::close(started[1]);
            replaceFileContents(sheet, large);
            ::_exit(0);
        }
        ::close(started[1]);
        char byte = 0;
        // Ends when the child closes its end: it is about to write.
        ASSERT_EQ(::read(started[0], &byte, 1), 0);
        ::close(started[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"hero.txt"});
        const std::string left = readFile(sheet);
        EXPECT_TRUE(left == "old sheet" || left == large) << left.size() << " bytes";
    }
}

}  // namespace
}  // namespace kalvix
