#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keys/KeyCodes.h"
#include "keys/KeyNumbers.h"

namespace kalvix {
namespace {

// The page's script queues these numbers, so they are fixed.
TEST(KeyNumbersTest, OrdinaryKeysAreTheirCodeAndExtendedKeys256PlusTheScanCode) {
    struct Case {
        std::string keyText;
        int number;
    };
    const std::vector<Case> cases = {
        {"a", 97},
        {"+", 43},
        {keys::enter, 13},
        {keys::escape, 27},
        {keys::backspace, 8},
        {keys::space, 32},
        {"\xff", 255},
        {keys::up, 256 + 72},
        {keys::down, 256 + 80},
        {keys::f1, 256 + 59},
        {keys::f10, 256 + 68},
        {keys::del, 256 + 83},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyNumber(c.keyText), c.number) << testing::PrintToString(c.keyText);
        EXPECT_EQ(keyTextOfNumber(c.number), c.keyText) << c.number;
    }
}

TEST(KeyNumbersTest, EveryKeyComesBackFromItsNumber) {
    for (int code = 1; code < 256; ++code) {
        const std::string keyText(1, static_cast<char>(code));
        EXPECT_EQ(keyTextOfNumber(keyNumber(keyText)), keyText) << code;
    }
    for (char scan : scancode::all) {
        EXPECT_EQ(keyTextOfNumber(keyNumber(keys::extended(scan))), keys::extended(scan));
    }
}

}  // namespace
}  // namespace kalvix
