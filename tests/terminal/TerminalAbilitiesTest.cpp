/*
 * Checks how a terminal type is judged fit for the program. The first test hands made-up abilities
 * to the function that words the refusal, so it needs no terminal database; the second looks real
 * names up in the database of the machine it runs on.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "terminal/TerminalAbilities.h"

namespace kalvix {
namespace {

TEST(TerminalAbilitiesTest, UnfitTerminalsAreNamedWithWhatTheyLack) {
    // One terminal type with the abilities found for it. An empty `abilities` means the lookup
    // found no entry; an empty `reasonStart` means the terminal is fit and no reason may come
    // back.
    struct Case {
        const char* type;
        std::optional<TerminalAbilities> abilities;
        std::optional<std::string> reasonStart;
    };
    // The name is judged before the abilities: an empty one counts as unset even with both
    // abilities present. In the abilities the first flag is moving the cursor and the second is
    // clearing the screen.
    const std::vector<Case> cases = {
        {nullptr, std::nullopt, "TERM is not set"},
        {"", TerminalAbilities{true, true}, "TERM is not set"},
        {"no-such-terminal", std::nullopt,
         "terminal type 'no-such-terminal' is not in the terminal database"},
        {"dumb", TerminalAbilities{false, false},
         "terminal type 'dumb' cannot move the cursor to a place on the screen or clear the "
         "screen,"},
        {"glass", TerminalAbilities{false, true},
         "terminal type 'glass' cannot move the cursor to a place on the screen,"},
        {"noclear", TerminalAbilities{true, false},
         "terminal type 'noclear' cannot clear the screen,"},
        {"vt100", TerminalAbilities{true, true}, std::nullopt},
        // A TERM that would clear the screen and set its title, shown escaped.
        {"\x1b[2J\x1b]0;x\x07", std::nullopt,
         "terminal type '\\x1b[2J\\x1b]0;x\\x07' is not in the terminal database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == nullptr ? "(unset)" : c.type);
        const std::optional<std::string> reason = unfitTerminalReason(c.type, c.abilities);
        // Stops the test on a mismatch, because the lines below read `reasonStart` whenever there
        // is a reason.
        ASSERT_EQ(reason.has_value(), c.reasonStart.has_value()) << reason.value_or("");
        if (reason) {
            // Only the start is compared, so the advice after it can be reworded without touching
            // the cases.
            EXPECT_TRUE(reason->starts_with(*c.reasonStart)) << *reason;
            EXPECT_EQ(reason->find('\n'), std::string::npos) << "one line";
        }
    }
}

TEST(TerminalAbilitiesTest, TheDatabaseKnowsDumbAndVt100AndNotAMadeUpName) {
    const std::optional<TerminalAbilities> dumb = lookUpTerminalAbilities("dumb", -1);
    ASSERT_TRUE(dumb.has_value()) << "the terminal database has no entry for dumb";
    EXPECT_FALSE(dumb->cursorAddressing);
    EXPECT_FALSE(dumb->clearScreen);
    const std::optional<TerminalAbilities> vt100 = lookUpTerminalAbilities("vt100", -1);
    ASSERT_TRUE(vt100.has_value());
    EXPECT_TRUE(vt100->cursorAddressing);
    EXPECT_TRUE(vt100->clearScreen);
    // An unknown or empty name gives no value at all, unlike dumb, which has an entry with both
    // abilities false. The refusal for each is worded differently.
    EXPECT_FALSE(lookUpTerminalAbilities("kalvix-no-such-terminal", -1).has_value());
    EXPECT_FALSE(lookUpTerminalAbilities("", -1).has_value());
}

}  // namespace
}  // namespace kalvix
