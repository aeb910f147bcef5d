#include <gtest/gtest.h>

#include <string>

#include "text/QuotedName.h"

namespace kalvix {
namespace {

TEST(QuotedNameTest, OnlyWhatCouldReachTheTerminalAsControlIsEscaped) {
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"hero.txt", "'hero.txt'"},
        {"", "''"},
        {"my heroes/Zoë ★.txt", "'my heroes/Zoë ★.txt'"},
        {"a\nb\tc", "'a\\nb\\tc'"},
        {"\x1b[2J\x1b]0;title\x07", "'\\x1b[2J\\x1b]0;title\\x07'"},
        {"del\x7f", "'del\\x7f'"},
        {"back\\slash", "'back\\\\slash'"},
        // C1 controls: the CSI of eight-bit terminals, raw and in UTF-8.
        {"\x9b"
         "31m",
         "'\\x9b31m'"},
        {"\xc2\x9b"
         "31m",
         "'\\xc2\\x9b31m'"},
        {"\xc2\xa0nbsp", "'\xc2\xa0nbsp'"},
        // The bidirectional overrides, isolates and marks, which would turn
        // the rest of the line around; the letters of a right-to-left
        // script are shown as they are.
        {"txt.\u202Eexe", "'txt.\\xe2\\x80\\xaeexe'"},
        {"\u202A\u202B\u202C\u202D", "'\\xe2\\x80\\xaa\\xe2\\x80\\xab\\xe2\\x80\\xac\\xe2\\x80\\xad'"},
        {"\u2066a\u2067b\u2068c\u2069",
         "'\\xe2\\x81\\xa6a\\xe2\\x81\\xa7b\\xe2\\x81\\xa8c\\xe2\\x81\\xa9'"},
        {"\u200E\u200F\u061C", "'\\xe2\\x80\\x8e\\xe2\\x80\\x8f\\xd8\\x9c'"},
        {"\u05E9\u05DC\u05D5\u05DD", "'\u05E9\u05DC\u05D5\u05DD'"},
        // Not UTF-8: a lone lead byte, an overlong slash, a surrogate.
        {"\xc3", "'\\xc3'"},
        {"\xc0\xaf", "'\\xc0\\xaf'"},
        {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
        {"\xf0\x9f\x98\x80", "'\xf0\x9f\x98\x80'"},
        // What would turn the message around or break its line.
        {"evil\xe2\x80\xaetxt.exe", "'evil\\xe2\\x80\\xaetxt.exe'"},
        {"\xe2\x81\xa6x\xe2\x81\xa9", "'\\xe2\\x81\\xa6x\\xe2\\x81\\xa9'"},
        {"a\xe2\x80\xa8" "b", "'a\\xe2\\x80\\xa8b'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(quotedName(c.name), c.shown);
        EXPECT_EQ("'" + escapedName(c.name) + "'", c.shown);
    }
}

// A text read from a file may be of any length: past the limit it is cut
// at a character, never inside one or inside an escape, and says so.
TEST(QuotedNameTest, ALongTextIsCutAtACharacterWithAnEllipsis) {
    const struct {
        std::string text;
        std::size_t longest;
        std::string shown;
    } cases[] = {
        {"abcdef", 6, "'abcdef'"},
        {"abcdefg", 6, "'abcdef\u2026'"},
        // The cut would split the two bytes of the e with diaeresis.
        {"abcdeëg", 6, "'abcde\u2026'"},
        {"ab\x1b[2Jcd", 4, "'ab\\x1b[\u2026'"},
        {std::string(100000, 'A'), 64, "'" + std::string(64, 'A') + "\u2026'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(quotedName(c.text, c.longest), c.shown);
    }
}

}  // namespace
}  // namespace kalvix
