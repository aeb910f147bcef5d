#include <gtest/gtest.h>

#include <vector>

#include "console/CodePage437.h"

namespace kalvix {
namespace {

TEST(CodePage437Test, ArrowsAndOtherGlyphs) {
    struct Case {
        unsigned char ch;
        char32_t unicode;
        char ascii;
    };
    const std::vector<Case> cases = {
        {'A', U'A', 'A'},       {' ', U' ', ' '},       {'~', U'~', '~'},
        {24, U'\u2191', '^'},   {25, U'\u2193', 'v'},   {0, U' ', ' '},
        {127, U'\u2302', '?'},  {0x80, U'\u00C7', '?'}, {0xB3, U'\u2502', '?'},
        {0xC4, U'\u2500', '?'}, {0xDB, U'\u2588', '?'}, {0xE1, U'\u00DF', '?'},
        {0xFE, U'\u25A0', '?'}, {0xFF, U' ', ' '},
    };
    for (const Case& c : cases) {
        // The braces turn the character into a number, which stays readable in a failure message.
        EXPECT_EQ(unicodeOfCp437(c.ch), c.unicode) << "character " << int{c.ch};
        EXPECT_EQ(asciiOfCp437(c.ch), c.ascii) << "character " << int{c.ch};
    }
}

}  // namespace
}  // namespace kalvix
