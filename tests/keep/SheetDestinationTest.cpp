#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "keep/SheetDestination.h"
#include "support/SampleSheet.h"
#include "support/TempFolder.h"

namespace kalvix {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

using testing::SampleSheet;

void prepare(SheetDestination& print, const std::string& text) {
    print.sheetPrepared(SampleSheet(text).prepared(), RunRecord{});
}

// The text file of a screen that shows `text` on row 1 and nothing else.
std::string printed(const std::string& text) {
    return text + "\n" + std::string(23, '\n');
}

TEST(SheetDestinationTest, DestinationsCheckedBeforeStartWithoutTouchingThem) {
    TempFolder folder;
    writeFile(folder / "old.txt", "old");
    writeFile(folder / "plain", "");
    fs::create_directory(folder / "dir");
    fs::create_symlink("old.txt", folder / "link.txt");
    fs::create_symlink("missing/hero.txt", folder / "dangling.txt");
    writeFile(folder / "linked.txt", "");
    fs::create_hard_link(folder / "linked.txt", folder / "other name.txt");

    const struct {
        std::string destination;
        std::string refusal;  // empty: accepted
    } cases[] = {
        {"-", ""},
        {folder / "new.txt", ""},
        {folder / "old.txt", ""},
        {folder / "dir", "it is a directory, not a file"},
        {folder / "missing/hero.txt", "does not exist"},
        {folder / "plain/hero.txt", "Not a directory"},
        {"/dev/null", "it is a character device, not a file"},
        {"", "no file name"},
        {folder / "link.txt", ""},
        {folder / "dangling.txt",
         "it is a symbolic link to '" + folder / "missing/hero.txt" + "', which does not exist"},
        {folder / "linked.txt", "it has 2 hard links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination);
        const auto refusal = checkPrintDestination(c.destination);
        if (c.refusal.empty()) {
            EXPECT_EQ(refusal, std::nullopt);
        } else {
            ASSERT_TRUE(refusal.has_value());
            EXPECT_TRUE(refusal->starts_with("cannot print to '" + c.destination + "': "))
                << *refusal;
            EXPECT_NE(refusal->find(c.refusal), std::string::npos) << *refusal;
        }
    }
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"dangling.txt", "dir", "link.txt", "linked.txt", "old.txt",
                                        "other name.txt", "plain"}));
    EXPECT_EQ(readFile(folder / "old.txt"), "old");
}

// Root may write anywhere, so this only shows for an ordinary user.
TEST(SheetDestinationTest, ANameEndingInDotJsonInAnyCaseGetsTheJsonSheet) {
    const struct {
        const char* destination;
        bool json;
    } cases[] = {
        {"hero.json", true}, {"hero.JSON", true}, {"../a/hero.Json", true},
        {".json", true},     {"hero.txt", false}, {"hero.json.txt", false},
        {"herojson", false}, {"json", false},     {"-", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printsJson(c.destination), c.json) << c.destination;
    }
}

TEST(SheetDestinationTest, AFolderWithoutWritePermissionIsRefused) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    TempFolder folder;
    fs::create_directory(folder / "locked");
    writeFile(folder / "readonly.txt", "");
    fs::permissions(folder / "locked", fs::perms(0555));
    fs::permissions(folder / "readonly.txt", fs::perms(0444));
    EXPECT_TRUE(checkPrintDestination(folder / "locked/hero.txt").has_value());
    EXPECT_TRUE(checkPrintDestination(folder / "readonly.txt").has_value());
    fs::permissions(folder / "locked", fs::perms(0755));
}

// In a sticky world-writable folder such as /tmp anyone may plant a link
// where the sheet is to go; only the links of the folder's owner and of this
// user are followed there. Giving a link to another user takes root.
TEST(SheetDestinationTest, AnotherUsersLinkInASharedFolderIsRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a link to another user";
    }
    constexpr uid_t nobody = 65534;
    TempFolder folder;
    fs::create_directory(folder / "shared");
    fs::permissions(folder / "shared", fs::perms(01777));
    fs::create_directory(folder / "private");
    writeFile(folder / "private/secret", "secret");
    fs::permissions(folder / "private/secret", fs::perms(0600));
    fs::create_symlink(folder / "private/secret", folder / "shared/planted.txt");
    ASSERT_EQ(::lchown((folder / "shared/planted.txt").c_str(), nobody, nobody), 0);
    fs::create_symlink(folder / "private/secret", folder / "shared/own.txt");
    fs::create_directory(folder / "plain");
    fs::create_symlink(folder / "private/secret", folder / "plain/theirs.txt");
    ASSERT_EQ(::lchown((folder / "plain/theirs.txt").c_str(), nobody, nobody), 0);

    const auto planted = checkPrintDestination(folder / "shared/planted.txt");
    ASSERT_TRUE(planted.has_value());
    EXPECT_NE(planted->find("symbolic link in the shared folder"), std::string::npos) << *planted;
    EXPECT_EQ(checkPrintDestination(folder / "shared/own.txt"), std::nullopt);
    EXPECT_EQ(checkPrintDestination(folder / "plain/theirs.txt"), std::nullopt);

    // A link planted after the check is refused when the sheet is written.
    SheetDestination print(folder / "shared/later.txt");
    fs::create_symlink(folder / "private/secret", folder / "shared/later.txt");
    ASSERT_EQ(::lchown((folder / "shared/later.txt").c_str(), nobody, nobody), 0);
    prepare(print, "hero");
    EXPECT_EQ(readFile(folder / "private/secret"), "secret");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(print.finish(out, err), printFailedStatus);
    EXPECT_NE(err.str().find("symbolic link in the shared folder"), std::string::npos) << err.str();
}

TEST(SheetDestinationTest, ControlCharactersInTheNameAreShownEscaped) {
    TempFolder folder;
    const std::string name = folder / "missing\\x1b[2J\\n/hero.txt";
    const auto refusal = checkPrintDestination(folder / "missing\x1b[2J\n/hero.txt");
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(refusal->starts_with("cannot print to '" + name + "': ")) << *refusal;
    EXPECT_EQ(refusal->find('\x1b'), std::string::npos) << *refusal;
}

TEST(SheetDestinationTest, EachPreparedSheetReplacesTheFile) {
    TempFolder folder;
    const std::string file = folder / "hero.txt";
    SheetDestination print(file);

    prepare(print, "first hero");
    EXPECT_EQ(readFile(file), printed("first hero"));
    prepare(print, "second");
    EXPECT_EQ(readFile(file), printed("second"));

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(print.finish(out, err), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
}

TEST(SheetDestinationTest, StandardOutputGetsOnlyTheLastSheetAndOnlyAtTheEnd) {
    SheetDestination print("-");
    prepare(print, "first hero");
    prepare(print, "second");

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(print.finish(out, err), 0);
    EXPECT_EQ(out.str(), printed("second"));
    EXPECT_EQ(err.str(), "");

    SheetDestination unused("-");
    std::ostringstream nothing;
    std::ostringstream note;
    EXPECT_EQ(unused.finish(nothing, note), 0);
    EXPECT_EQ(nothing.str(), "");
    EXPECT_EQ(note.str(), std::string(noSheetNote) + "\n");
}

TEST(SheetDestinationTest, ALostSheetIsReportedAtTheEndEvenAfterALaterSuccess) {
    TempFolder folder;
    fs::create_directory(folder / "gone");
    SheetDestination print(folder / "gone/hero.txt");
    fs::remove(folder / "gone");

    prepare(print, "lost");
    prepare(print, "lost too");
    fs::create_directory(folder / "gone");
    prepare(print, "saved");
    EXPECT_EQ(readFile(folder / "gone/hero.txt"), printed("saved"));

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(print.finish(out, err), printFailedStatus);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "kalvix: cannot write '" + folder / "gone/hero.txt" +
                             "': No such file or directory (2 prepared sheets were not written)\n");
}

// What the start-up check cannot foresee, happening between the check and the
// print, does not lose the sheet: it is kept in the kept-sheets folder, and
// the end names both the failure and the kept file.
TEST(SheetDestinationTest, ASheetTheFileDidNotTakeIsKeptInstead) {
    const struct {
        std::string name;
        std::function<void(const TempFolder&)> afterCheck;
        std::string cause;
    } cases[] = {
        {"folder removed", [](const TempFolder& f) { fs::remove_all(f / "out"); },
         "No such file or directory"},
        {"pipe put in place",
         [](const TempFolder& f) { ASSERT_EQ(::mkfifo((f / "out/hero.txt").c_str(), 0600), 0); },
         "it is a named pipe, not a file"},
        {"link to nowhere put in place",
         [](const TempFolder& f) { fs::create_symlink("nowhere", f / "out/hero.txt"); },
         "which does not exist"},
        {"second hard link made",
         [](const TempFolder& f) {
             writeFile(f / "out/hero.txt", "old");
             fs::create_hard_link(f / "out/hero.txt", f / "out/other.txt");
         },
         "hard links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        fs::create_directory(home / "out");
        const std::string destination = home / "out/hero.txt";
        ASSERT_EQ(checkPrintDestination(destination), std::nullopt);
        const std::string keptFolder = home / "data/kalvix/sheets";
        const std::string homePath = home.path().string();
        SheetDestination print(destination,
                         SheetDestination::KeptSheets{
                             keptFolder, [] { return LocalDateTime{2026, 12, 23, 18, 40, 12}; },
                             [homePath](const char* name) {
                                 return std::string(name) == "HOME" ? homePath.c_str() : nullptr;
                             }});
        c.afterCheck(home);
        prepare(print, "hero");

        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(print.finish(out, err), printFailedStatus);
        const std::string kept = "2026-12-23T184012-armsman-human.txt";
        EXPECT_EQ(readFile(keptFolder + "/" + kept), printed("hero"));
        EXPECT_TRUE(err.str().starts_with("kalvix: cannot write '" + destination + "': "))
            << err.str();
        EXPECT_TRUE(err.str().ends_with("\nkalvix: sheet kept in ~/data/kalvix/sheets/" + kept +
                                        " instead" + std::string(keptSheetNamingHint) + "\n"))
            << err.str();
        EXPECT_NE(err.str().find(c.cause), std::string::npos) << err.str();
    }
}

// The print file takes the first preparation of a character and refuses
// the second (a directory put in its place): the second is kept instead, in
// a pair of its own, since the character has none in the folder yet.
TEST(SheetDestinationTest, ASecondSheetTheFileRefusesIsKeptInstead) {
    TempFolder home;
    const std::string destination = home / "hero.txt";
    const std::string keptFolder = home / "data/kalvix/sheets";
    const std::string homePath = home.path().string();
    SheetDestination print(
        destination,
        SheetDestination::KeptSheets{keptFolder, [] { return LocalDateTime{2026, 12, 23, 18, 40, 12}; },
                               [homePath](const char* name) {
                                   return std::string(name) == "HOME" ? homePath.c_str() : nullptr;
                               }});
    print.sheetPrepared(SampleSheet("hero").prepared(1), RunRecord{});
    EXPECT_EQ(readFile(destination), printed("hero"));
    fs::remove(destination);
    fs::create_directory(destination);
    print.sheetPrepared(SampleSheet("hero, prepared again").prepared(2), RunRecord{});

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(print.finish(out, err), printFailedStatus);
    const std::string kept = "2026-12-23T184012-armsman-human.txt";
    EXPECT_EQ(readFile(keptFolder + "/" + kept), printed("hero, prepared again"));
    EXPECT_EQ(err.str(), "kalvix: cannot write '" + destination +
                             "': it is a directory, not a file\nkalvix: sheet kept in "
                             "~/data/kalvix/sheets/" +
                             kept + " instead" + std::string(keptSheetNamingHint) + "\n");
}

TEST(SheetDestinationTest, AFailingStandardOutputIsReported) {
    SheetDestination print("-");
    prepare(print, "hero");
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    EXPECT_EQ(print.finish(out, err), printFailedStatus);
    EXPECT_EQ(err.str(), "kalvix: cannot write the sheet to standard output\n");
}

}  // namespace
}  // namespace kalvix
