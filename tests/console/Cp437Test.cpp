/*
 * Checks the glyph table of code page 437 and the UTF-8 encoder, with cases from both halves of
 * the table and from each encoded length.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/Cp437.h"

namespace kalvix {
namespace {

TEST(Cp437Test, GlyphsAndTheirUtf8) {
    const struct {
        unsigned char ch;
        char32_t glyph;
        std::string_view utf8;
    } cases[] = {
        {0, U' ', " "},
        {1, U'\u263A', "\xE2\x98\xBA"},
        {24, U'\u2191', "\xE2\x86\x91"},
        {25, U'\u2193', "\xE2\x86\x93"},
        {'A', U'A', "A"},
        {'~', U'~', "~"},
        {127, U'\u2302', "\xE2\x8C\x82"},
        {0x80, U'\u00C7', "\xC3\x87"},
        {0x9E, U'\u20A7', "\xE2\x82\xA7"},
        {0xB3, U'\u2502', "\xE2\x94\x82"},
        {0xE0, U'\u03B1', "\xCE\xB1"},
        {0xFE, U'\u25A0', "\xE2\x96\xA0"},
        {0xFF, U'\u00A0', "\xC2\xA0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ch));
        EXPECT_EQ(cp437ToUnicode(c.ch), c.glyph);
        EXPECT_EQ(cp437ToUtf8(c.ch), c.utf8);
    }
    // Every character has a glyph of its own, so a print loses nothing.
    for (int a = 1; a < 256; ++a) {
        // Character 0 is left out because it maps to the space, which has a place of its own.
        // Starting b after a compares each pair once.
        for (int b = a + 1; b < 256; ++b) {
            ASSERT_NE(cp437ToUnicode(static_cast<unsigned char>(a)),
                      cp437ToUnicode(static_cast<unsigned char>(b)))
                << a << " and " << b;
        }
    }
}

TEST(Cp437Test, Utf8OfEveryLength) {
    // The code points sit on both sides of each change in length: U+007F takes one byte and U+0080
    // two, U+0800 takes three and U+10000 four. Collecting them in one string also shows that
    // earlier text is kept.
    std::string text;
    for (char32_t codePoint :
         {U'\u007F', U'\u0080', U'\u07FF', U'\u0800', U'\uFFFF', U'\U00010000', U'\U0010FFFF'}) {
        appendUtf8(text, codePoint);
    }
    EXPECT_EQ(text,
              "\x7F"
              "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF");
}

}  // namespace
}  // namespace kalvix
