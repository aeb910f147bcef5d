#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/AtomicFile.h"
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
    EXPECT_EQ(*intoDirectory, "cannot write '" + folder / "taken" + "': Is a directory");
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

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 100;
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto failure = replaceFileContents(sheet, std::string(500, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("File too large"), std::string::npos) << *failure;
    EXPECT_EQ(readFile(sheet), "previous sheet\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"hero.txt"});
}

}  // namespace
}  // namespace kalvix
