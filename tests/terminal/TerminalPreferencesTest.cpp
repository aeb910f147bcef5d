/*
 * Checks how two settings, handed over as plain text or null, are read: the delay after an escape
 * and the refusal of colour.
 */
#include <gtest/gtest.h>

#include <vector>

#include "terminal/TerminalPreferences.h"

namespace kalvix {
namespace {

TEST(TerminalPreferencesTest, EscapeDelayIsAWholeNumberOfMillisecondsUpToTenSeconds) {
    struct Case {
        const char* escDelay;
        int delayMs;
    };
    // Too large a number is cut to 10000, even one beyond 64 bits; a sign, a unit or other text
    // gives the default of 25.
    const std::vector<Case> cases = {
        {nullptr, 25},
        {"", 25},
        {"0", 0},
        {"100", 100},
        {"10000", 10000},
        {"10001", 10000},
        {"99999999999999999999", 10000},
        {"-5", 25},
        {"12ms", 25},
        {"abc", 25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(escapeDelayMs(c.escDelay), c.delayMs) << (c.escDelay ? c.escDelay : "(unset)");
    }
}

TEST(TerminalPreferencesTest, NoColourWhenNoColorIsSetAndNotEmpty) {
    EXPECT_FALSE(colourRefused(nullptr));
    EXPECT_FALSE(colourRefused(""));
    EXPECT_TRUE(colourRefused("1"));
    // The value itself does not matter, so "0" refuses colour as well.
    EXPECT_TRUE(colourRefused("0"));
}

}  // namespace
}  // namespace kalvix
