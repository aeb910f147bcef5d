#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "sheetfile/ScreenText.h"
#include "support/ScreenRows.h"

namespace kalvix {
namespace {

std::string line(const std::string& text, int row) {
    std::size_t start = 0;
    for (int r = 1; r < row; ++r) {
        start = text.find('\n', start) + 1;
    }
    return text.substr(start, text.find('\n', start) - start);
}

TEST(ScreenTextTest, TwentyFourRowsWithTrailingSpacesCut) {
    Screen screen;
    testing::putText(screen, 1, 1, "Attributes   ");
    testing::putText(screen, 5, 3, "  inner  spaces stay  ");
    testing::putText(screen, 24, 80, "X");
    testing::putText(screen, 25, 1, "row 25 is never printed");
    // A highlighted blank is still a blank.
    screen.at(6, 10).attr = Attribute::of(0, 7);

    const std::string text = screenText(screen);
    int lines = 0;
    for (char c : text) {
        lines += c == '\n';
    }
    EXPECT_EQ(lines, 24);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(line(text, 1), "Attributes");
    EXPECT_EQ(line(text, 2), "");
    EXPECT_EQ(line(text, 5), "    inner  spaces stay");
    EXPECT_EQ(line(text, 6), "");
    EXPECT_EQ(line(text, 24), std::string(79, ' ') + "X");
    EXPECT_EQ(text.find("row 25"), std::string::npos);

    // Rendered once, the rows one by one are the lines of the same text.
    const SheetRows rows(screen);
    EXPECT_EQ(rows.text(), text);
    const std::vector<std::string> list = screenRows(screen);
    ASSERT_EQ(list.size(), 24u);
    for (int row = 1; row <= 24; ++row) {
        EXPECT_EQ(rows.row(row), line(text, row)) << row;
        EXPECT_EQ(list[row - 1], line(text, row)) << row;
    }
}

TEST(ScreenTextTest, PcCharactersBecomeUtf8) {
    Screen screen;
    // The adjustment help's arrows, a box corner, an accented letter; the
    // characters 0 and 255 show blank, so they are cut at the end like spaces.
    screen.at(23, 5).ch = 25;
    screen.at(23, 11).ch = 24;
    screen.at(23, 12).ch = 0xDA;
    screen.at(23, 13).ch = 0x82;
    screen.at(23, 14).ch = 0;
    screen.at(23, 15).ch = 0xFF;
    EXPECT_EQ(line(screenText(screen), 23), "    \u2193     \u2191\u250C\u00E9");
}

}  // namespace
}  // namespace kalvix
