/*
 * Checks how the PC's colour numbers turn into what a terminal is sent. The first test covers the
 * plain renumbering of the sixteen colours; the second covers whole styles, where the same
 * attribute gives different results as the terminal offers sixteen colours, eight or none.
 */
#include <gtest/gtest.h>

#include <vector>

#include "console/CodePage437.h"
#include "terminal/Palette.h"

namespace kalvix {
namespace {

// The two numberings swap the lowest bit and the third and keep the bright bit: PC 14 is 1110 and
// becomes 1011, which is 11.
TEST(PaletteTest, PcColoursMapToTheirAnsiNumbers) {
    // black, blue, green, cyan, red, magenta, brown, light grey, then bright.
    const std::vector<int> ansi = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) {
        EXPECT_EQ(ansiColour(pc), ansi[pc]) << "PC colour " << pc;
    }
}

TEST(PaletteTest, StylesOfTheProgramsColoursOnEachKindOfTerminal) {
    struct Case {
        int foreground;
        int background;
        ColourSupport support;
        TerminalStyle style;
    };
    using enum ColourSupport;
    // Foreground 23 is 16 + 7 and gives colour 7 with the second flag on each kind of terminal.
    // With eight colours a bright foreground drops by 8 and sets the first flag: 9 becomes 1,
    // which is ANSI 4. With none, the colours stay 7 on 0, and a background of 7 sets the third
    // flag instead.
    const std::vector<Case> cases = {
        {7, 0, Sixteen, {7, 0, false, false, false}},
        {0, 7, Sixteen, {0, 7, false, false, false}},
        {1, 7, Sixteen, {4, 7, false, false, false}},
        {15, 0, Sixteen, {15, 0, false, false, false}},
        {23, 0, Sixteen, {7, 0, false, true, false}},
        {14, 4, Sixteen, {11, 1, false, false, false}},
        {15, 0, Eight, {7, 0, true, false, false}},
        {9, 6, Eight, {4, 3, true, false, false}},
        {23, 0, Eight, {7, 0, false, true, false}},
        {7, 0, None, {7, 0, false, false, false}},
        {0, 7, None, {7, 0, false, false, true}},
        {1, 7, None, {7, 0, false, false, true}},
        {15, 0, None, {7, 0, true, false, false}},
        {23, 0, None, {7, 0, false, true, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(styleFor(Attribute::of(c.foreground, c.background), c.support), c.style)
            << c.foreground << " on " << c.background << ", support "
            << static_cast<int>(c.support);
    }
}

}  // namespace
}  // namespace kalvix
