/*
 * Checks the limits put on a reported window size and the notice shown when the window is too
 * small. Mind the order of the arguments: usableWindowSize takes rows first, smallWindowNotice
 * takes columns first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "terminal/WindowSize.h"

namespace kalvix {
namespace {

TEST(WindowSizeTest, EachSideIsCutToItsMaximumAndNoSizeIsNone) {
    struct Case {
        unsigned rows;
        unsigned columns;
        std::optional<WindowSize> usable;
    };
    // Each side is cut to 1000 on its own, so 25 by 32768 keeps its 25 rows. A zero on either side
    // means no usable size, whatever the other side says.
    const std::vector<Case> cases = {
        {25, 80, WindowSize{25, 80}},
        {1000, 1000, WindowSize{1000, 1000}},
        {1001, 80, WindowSize{1000, 80}},
        {25, 32768, WindowSize{25, 1000}},
        {40000, 40000, WindowSize{1000, 1000}},
        {65535, 65535, WindowSize{1000, 1000}},
        {0, 80, std::nullopt},
        {25, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(usableWindowSize(c.rows, c.columns), c.usable) << c.rows << " by " << c.columns;
    }
}

TEST(WindowSizeTest, TheSmallWindowNoticeIsBrokenToFitTheWindow) {
    const std::vector<std::string> wide = smallWindowNotice(79, 24);
    ASSERT_EQ(wide.size(), 2u);
    // This line is 74 characters long; a space and "press" would make it 80, one more than the
    // window holds.
    EXPECT_EQ(wide[0],
              "Please make the window at least 80 columns by 24 rows (it is 79 by 24), or");
    EXPECT_EQ(wide[1], "press Ctrl-C to leave.");
    // Broken at spaces; a word longer than the width at the width; as many
    // lines as the window has rows.
    const std::vector<std::string> narrow = smallWindowNotice(6, 40);
    // Stops here if there are too few lines, since index 8 is read below.
    ASSERT_GT(narrow.size(), 8u);
    EXPECT_EQ(narrow[0], "Please");
    EXPECT_EQ(narrow[1], "make");
    // "columns" has seven letters, so its last one starts the next line, where " by" still fits.
    EXPECT_EQ(narrow[7], "column");
    EXPECT_EQ(narrow[8], "s by");
    for (const std::string& line : narrow) {
        EXPECT_LE(line.size(), 6u) << line;
    }
    EXPECT_EQ(smallWindowNotice(6, 3).size(), 3u);
    // One column and one row leave room for just the first letter.
    EXPECT_EQ(smallWindowNotice(1, 1), std::vector<std::string>{"P"});
}

}  // namespace
}  // namespace kalvix
