#include <gtest/gtest.h>

#include <string>

#include "console/QuotedName.h"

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
        // Not UTF-8: a lone lead byte, an overlong slash, a surrogate.
        {"\xc3", "'\\xc3'"},
        {"\xc0\xaf", "'\\xc0\\xaf'"},
        {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
        {"\xf0\x9f\x98\x80", "'\xf0\x9f\x98\x80'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(quotedName(c.name), c.shown);
        EXPECT_EQ("'" + escapedName(c.name) + "'", c.shown);
    }
}

}  // namespace
}  // namespace kalvix
