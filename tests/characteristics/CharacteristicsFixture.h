#pragma once

#include <gtest/gtest.h>

#include <functional>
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

namespace kalvix {

// Everything a stage works with, over a scripted terminal and a fixed clock.
class CharacteristicsFixture : public ::testing::Test {
  protected:
    void SetUp() override { console.setTextMode(); }

    // Screen row n (1-based), all 80 characters.
    std::string row(int n) const { return console.screen().rowText(n); }
    Attribute attr(int r, int column) const { return console.screen().at(r, column).attr; }

    // Draws that give these d100 results.
    void queueD100(const std::vector<int>& rolls) {
        for (int roll : rolls) {
            dice.queue({testing::drawFor(100, roll)});
        }
    }

    void keys(const std::vector<std::string>& keyTexts) {
        for (const std::string& key : keyTexts) {
            terminal.pushKey(key);
        }
    }

    ScriptedTerminal terminal;
    TextConsole console{terminal};
    FixedClock clock{TimeOfDay{12, 0, 0, 50}};
    testing::ScriptedDice dice{clock};
    const RuleTables rules;
    CharacterSheet sheet;
    const std::function<void(const Screen&)> sheetPrepared;
    StageContext context{console, dice, rules, sheet, sheetPrepared};
};

using testing::paddedRow;

}  // namespace kalvix
