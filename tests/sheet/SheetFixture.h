#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/ScriptedTerminal.h"
#include "console/TextConsole.h"
#include "dice/Clock.h"
#include "dice/Dice.h"
#include "driver/CharacterSheet.h"
#include "driver/Stage.h"
#include "rules/RuleTables.h"
#include "support/ScriptedDice.h"
#include "support/ScreenRows.h"

namespace kalvix::testing {

// A draw that gives the d6 face `face`.
constexpr float d6Draw(int face) {
    return (face - 1) / 6.0f + 0.01f;
}

// Console, dice, rules and a sheet for running the sheet stages directly.
// prepared collects the screens handed to the print hook.
class SheetTest : public ::testing::Test {
  protected:
    ScriptedTerminal terminal;
    TextConsole console{terminal};
    ScriptedDice dice;
    const RuleTables rules;
    CharacterSheet sheet;
    std::vector<Screen> prepared;
    std::function<void(const Screen&)> hook = [this](const Screen& s) { prepared.push_back(s); };
    StageContext context{console, dice, rules, sheet, hook};

    void SetUp() override { console.setTextMode(); }

    // Columns `first`..`first + length - 1` of a row of the console.
    std::string text(int row, int first, int length) const {
        return console.screen().rowText(row).substr(first - 1, length);
    }
};

}  // namespace kalvix::testing
