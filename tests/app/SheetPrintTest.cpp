/*
 * Exercises the printing of prepared sheets to a text file or, when the destination is "-", to
 * standard output. Sheets reach a SheetPrint one at a time through prepare(). A file is written
 * during that call, while standard output gets nothing until finish(). finish() also returns the
 * status and writes notes to the error stream, so the tests hand it string streams and compare
 * their contents.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/SheetPrint.h"
#include "support/SampleSheet.h"
#include "support/TempFolder.h"

namespace kalvix {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

using testing::SampleSheet;

void prepare(SheetPrint& print, const std::string& text) {
    print.sheetPrepared(SampleSheet(text).prepared(), RunRecord{});
}

// The text file of a screen that shows `text` on row 1 and nothing else.
std::string printed(const std::string& text) {
    // One line end for row 1 and 23 for the empty rows make 24 in all, so "hero" becomes 4 + 24 =
    // 28 characters. Trailing blanks of a row are not expected in the file.
    return text + "\n" + std::string(23, '\n');
}

TEST(SheetPrintTest, DestinationsCheckedBeforeStartWithoutTouchingThem) {
    TempFolder folder;
    writeFile(folder / "old.txt", "old");
    writeFile(folder / "plain", "");
    fs::create_directory(folder / "dir");

    const struct {
        std::string destination;
        // Only a fragment of the reason, looked up anywhere in the message; the fixed beginning of
        // the message is checked separately.
        std::string refusal;  // empty: accepted
    } cases[] = {
        {"-", ""},
        {folder / "new.txt", ""},
        {folder / "old.txt", ""},
        {folder / "dir", "it is a directory"},
        {folder / "missing/hero.txt", "does not exist"},
        {folder / "plain/hero.txt", "Not a directory"},
        {"/dev/null", "not a regular file"},
        {"", "no file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination);
        const auto refusal = checkPrintDestination(c.destination);
        if (c.refusal.empty()) {
            EXPECT_EQ(refusal, std::nullopt);
        } else {
            // ASSERT rather than EXPECT, because the lines below dereference the optional.
            ASSERT_TRUE(refusal.has_value());
            EXPECT_TRUE(refusal->starts_with("cannot print to '" + c.destination + "': "))
                << *refusal;
            EXPECT_NE(refusal->find(c.refusal), std::string::npos) << *refusal;
        }
    }
    // The accepted "new.txt" must be absent: the check may not create the file it approves. The
    // names are expected in alphabetical order, not in the order of creation.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"dir", "old.txt", "plain"}));
    EXPECT_EQ(readFile(folder / "old.txt"), "old");
}

// Root may write anywhere, so this only shows for an ordinary user.
TEST(SheetPrintTest, AFolderWithoutWritePermissionIsRefused) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    TempFolder folder;
    fs::create_directory(folder / "locked");
    writeFile(folder / "readonly.txt", "");
    // Without write permission on the folder no new entry can be made in it, while the second file
    // exists but is itself read-only. The two cases therefore refuse for different reasons.
    fs::permissions(folder / "locked", fs::perms(0555));
    fs::permissions(folder / "readonly.txt", fs::perms(0444));
    EXPECT_TRUE(checkPrintDestination(folder / "locked/hero.txt").has_value());
    EXPECT_TRUE(checkPrintDestination(folder / "readonly.txt").has_value());
    // Entries cannot be deleted from a folder without write permission, so it is given back before
    // the TempFolder goes out of scope.
    fs::permissions(folder / "locked", fs::perms(0755));
}

TEST(SheetPrintTest, EachPreparedSheetReplacesTheFile) {
    TempFolder folder;
    const std::string file = folder / "hero.txt";
    SheetPrint print(file);

    prepare(print, "first hero");
    // Read before finish() is called, which shows that the file is already complete after each
    // prepared sheet.
    EXPECT_EQ(readFile(file), printed("first hero"));
    // The second text is shorter on purpose: 30 characters after 34. Writing over the old file
    // without truncating it would leave a tail behind.
    prepare(print, "second");
    EXPECT_EQ(readFile(file), printed("second"));

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(print.finish(out, err), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
}

TEST(SheetPrintTest, StandardOutputGetsOnlyTheLastSheetAndOnlyAtTheEnd) {
    SheetPrint print("-");
    prepare(print, "first hero");
    prepare(print, "second");

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(print.finish(out, err), 0);
    EXPECT_EQ(out.str(), printed("second"));
    EXPECT_EQ(err.str(), "");

    // With no sheet prepared at all, the output stays empty and the note goes to the error stream,
    // yet the status is still 0.
    SheetPrint unused("-");
    std::ostringstream nothing;
    std::ostringstream note;
    EXPECT_EQ(unused.finish(nothing, note), 0);
    EXPECT_EQ(nothing.str(), "");
    EXPECT_EQ(note.str(), std::string(noSheetNote) + "\n");
}

TEST(SheetPrintTest, ALostSheetIsReportedAtTheEndEvenAfterALaterSuccess) {
    TempFolder folder;
    fs::create_directory(folder / "gone");
    SheetPrint print(folder / "gone/hero.txt");
    // The folder vanishes only after the SheetPrint exists, so the failure happens at the time of
    // writing.
    fs::remove(folder / "gone");

    prepare(print, "lost");
    prepare(print, "lost too");
    fs::create_directory(folder / "gone");
    prepare(print, "saved");
    EXPECT_EQ(readFile(folder / "gone/hero.txt"), printed("saved"));

    std::ostringstream out;
    std::ostringstream err;
    // The later success does not clear the failure: two sheets were lost and one was saved, and
    // the message counts the two.
    EXPECT_EQ(print.finish(out, err), printFailedStatus);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "kalvix: cannot write '" + folder / "gone/hero.txt" +
                             "': No such file or directory (2 prepared sheets were not written)\n");
}

TEST(SheetPrintTest, AFailingStandardOutputIsReported) {
    SheetPrint print("-");
    prepare(print, "hero");
    std::ostringstream out;
    // A stream with badbit set refuses every insertion, which imitates a closed or full standard
    // output.
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    EXPECT_EQ(print.finish(out, err), printFailedStatus);
    EXPECT_EQ(err.str(), "kalvix: cannot write the sheet to standard output\n");
}

}  // namespace
}  // namespace kalvix
