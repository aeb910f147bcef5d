#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "files/LineOfFile.h"
#include "support/TempFolder.h"

namespace kalvix {
namespace {

using testing::TempFolder;
using testing::writeFile;

TEST(LineOfFileTest, ReadsTheLineItIsAskedFor) {
    TempFolder folder;
    writeFile(folder / "lines", "one\ntwo\r\n\nfour");
    const struct {
        std::int64_t number;
        std::string text;
        std::string refusal;
    } cases[] = {
        {1, "one", ""},
        {2, "two", ""},
        {3, "", ""},
        {4, "four", ""},
        {5, "", "it has no line 5 (it has 4 lines)"},
    };
    for (const auto& c : cases) {
        const LineOfFile line = readLineOfFile(folder / "lines", c.number, 100);
        EXPECT_EQ(line.refusal.value_or(""), c.refusal) << c.number;
        EXPECT_EQ(line.text, c.text) << c.number;
    }
    writeFile(folder / "one", "only\n");
    EXPECT_EQ(readLineOfFile(folder / "one", 2, 100).refusal, "it has no line 2 (it has 1 line)");
}

TEST(LineOfFileTest, RefusesWhatIsNoFileOfLines) {
    TempFolder folder;
    writeFile(folder / "long", std::string(1000, 'x') + "\nshort\n");
    EXPECT_EQ(readLineOfFile(folder / "long", 1, 999).refusal,
              "line 1 is longer than 999 bytes, more than any sheet");
    // A line before the one asked for is bounded too: the search ends there.
    EXPECT_EQ(readLineOfFile(folder / "long", 2, 999).refusal,
              "line 1 is longer than 999 bytes, more than any sheet");
    EXPECT_EQ(readLineOfFile(folder / "long", 2, 1000).text, "short");
    EXPECT_EQ(readLineOfFile(folder.path().string(), 1, 100).refusal,
              "it is a directory, not a file");
    EXPECT_EQ(readLineOfFile("/dev/zero", 1, 100).refusal, "it is a character device, not a file");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(readLineOfFile(folder / "fifo", 1, 100).refusal, "it is a named pipe, not a file");
    EXPECT_EQ(readLineOfFile(folder / "missing", 1, 100).refusal, "No such file or directory");
}

}  // namespace
}  // namespace kalvix
