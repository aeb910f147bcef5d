#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/ScreenRender.h"
#include "support/ScreenRows.h"

namespace kalvix {
namespace {

using Glyphs = RenderOptions::Glyphs;
using Trim = RenderOptions::Trim;

// Row 3: "ab", an up arrow, a down arrow, then blanks that show nothing (a
// zero and 255) and a space on a grey background at column 9.
Screen sampleScreen() {
    Screen screen;
    testing::putText(screen, 3, 1, "ab");
    screen.at(3, 3).ch = 24;
    screen.at(3, 4).ch = 25;
    screen.at(3, 6).ch = 0;
    screen.at(3, 7).ch = 255;
    screen.at(3, 9).attr = Attribute::of(0, 7);
    return screen;
}

struct RowCase {
    const char* name;
    RenderOptions options;
    std::string expected;
};

TEST(ScreenRenderTest, RowsFollowTheGlyphsAndTrimmingAsked) {
    const Screen screen = sampleScreen();
    const std::string raw = std::string("ab\x18\x19 ") + '\0' + "\xff" + std::string(73, ' ');
    const std::vector<RowCase> cases = {
        {"bytes, whole row", {}, raw},
        {"bytes, spaces cut", {.trim = Trim::Spaces}, std::string("ab\x18\x19 ") + '\0' + "\xff"},
        {"UTF-8, spaces cut: 0 and 255 show blank",
         {.glyphs = Glyphs::Utf8, .trim = Trim::Spaces},
         "ab\u2191\u2193"},
        {"ASCII, spaces cut", {.glyphs = Glyphs::Ascii, .trim = Trim::Spaces}, "ab^v"},
        {"UTF-8, blank cells cut: a coloured blank shows",
         {.glyphs = Glyphs::Utf8, .trim = Trim::BlankCells},
         "ab\u2191\u2193     "},
        {"from column 2", {.firstColumn = 2, .glyphs = Glyphs::Ascii, .trim = Trim::Spaces}, "b^v"},
        {"from a column past the text", {.firstColumn = 10, .trim = Trim::Spaces}, ""},
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(renderRow(screen, 3, c.options), c.expected) << c.name;
    }
    EXPECT_EQ(renderRow(screen, 3), raw);
}

TEST(ScreenRenderTest, ScreensEndEveryRowInALineFeed) {
    Screen screen;
    testing::putText(screen, 1, 1, "top  ");
    testing::putText(screen, 3, 80, "X");
    testing::putText(screen, 5, 1, "five");
    testing::putText(screen, 6, 1, "six");

    EXPECT_EQ(renderScreen(screen, {.lastRow = 4, .trim = Trim::Spaces}),
              "top\n\n" + std::string(79, ' ') + "X\n\n");
    EXPECT_EQ(renderScreen(screen, {.firstRow = 5, .lastRow = 5, .trim = Trim::Spaces}), "five\n");
    // Cutting blank cells also leaves out the blank rows at the bottom.
    EXPECT_EQ(renderScreen(screen, {.firstRow = 5, .trim = Trim::BlankCells}), "five\nsix\n");
    EXPECT_EQ(renderScreen(Screen{}, {.trim = Trim::BlankCells}), "");
    EXPECT_EQ(renderScreen(Screen{}, {.trim = Trim::Spaces}), std::string(25, '\n'));
}

// Writes each colour as <foreground.background> and each row end as |.
class MarkedColours final : public CellColours {
  public:
    void cell(Attribute attr, std::string& out) override {
        out +=
            "<" + std::to_string(attr.foreground()) + "." + std::to_string(attr.background()) + ">";
    }
    void rowEnd(std::string& out) override { out += "|"; }
};

TEST(ScreenRenderTest, ColoursAreToldEveryKeptCellAndEveryRowEnd) {
    Screen screen;
    testing::putText(screen, 1, 1, "ab");
    screen.at(1, 2).attr = Attribute::of(14, 1);
    testing::putText(screen, 3, 1, "c");
    MarkedColours colours;

    EXPECT_EQ(renderScreen(screen, {.trim = Trim::BlankCells, .colours = &colours}),
              "<7.0>a<14.1>b|\n|\n<7.0>c|\n");
    EXPECT_EQ(renderRow(screen, 2, {.trim = Trim::Spaces, .colours = &colours}), "|");
}

}  // namespace
}  // namespace kalvix
