#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/TextConsole.h"
#include "dice/Clock.h"
#include "driver/CharacterSheet.h"
#include "driver/Stage.h"
#include "rules/RuleTables.h"
#include "support/RecordingTerminal.h"
#include "support/ScriptedDice.h"

namespace kalvix::testing {

// Everything a stage works with: a scripted terminal that keeps every screen
// shown, its console in text mode, scripted dice over a fixed clock, the rule
// tables, a sheet, and a print hook that keeps every prepared sheet.
struct StageParts {
    RecordingTerminal terminal;
    TextConsole console{terminal};
    FixedClock clock;
    ScriptedDice dice{clock};
    const RuleTables rules;
    CharacterSheet sheet;
    std::vector<Screen> prepared;
    // With each prepared sheet: the class name handed over and which
    // preparation of the character it was.
    std::vector<std::string> preparedClassNames;
    std::vector<int> timesPrepared;
    // Every moment the sheet was handed over at; the others hold all but
    // SheetMoment::Reached.
    std::vector<SheetMoment> moments;
    std::vector<ShownFigures> preparedFigures;
    SheetPreparedHook sheetPrepared = [this](const PreparedSheet& prepared) {
        moments.push_back(prepared.moment);
        if (prepared.moment == SheetMoment::Reached) {
            return;
        }
        this->prepared.push_back(prepared.screen);
        preparedFigures.push_back(prepared.sheet.shown);
        preparedClassNames.emplace_back(prepared.className);
        timesPrepared.push_back(prepared.timesPrepared);
    };
    StageContext context{console, dice, rules, sheet, sheetPrepared};

    StageParts() { console.setTextMode(); }
    StageParts(const StageParts&) = delete;
    StageParts& operator=(const StageParts&) = delete;
};

}  // namespace kalvix::testing
