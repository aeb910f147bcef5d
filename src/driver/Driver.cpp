#include "driver/Driver.h"

#include <array>

#include "birthplanet/BirthPlanetStage.h"
#include "characteristics/CharacteristicsStage.h"
#include "driver/TitleScreen.h"
#include "race/GenderStage.h"
#include "race/RaceStage.h"
#include "sheet/ClosingPromptsStage.h"
#include "sheet/CompleteSheetStage.h"

namespace kalvix {

namespace {

struct StageEntry {
    StageId id;
    StageFunction run;
};

// The generation stages after the class choice, in their fixed order.
constexpr std::array<StageEntry, 6> stages = {{
    {StageId::Characteristics, runCharacteristics},
    {StageId::BirthPlanet, runBirthPlanet},
    {StageId::Race, chooseRace},
    {StageId::Gender, chooseGender},
    {StageId::CompleteSheet, completeSheet},
    {StageId::ClosingPrompts, closingPrompts},
}};

void announce(const StageObserver& observer, StageId id, const CharacterSheet& sheet) {
    if (observer) {
        observer(id, sheet);
    }
}

// Runs the stages from the characteristics on until one of them asks for
// something other than the next stage.
Outcome runStages(StageContext& context, const StageObserver& observer) {
    for (const StageEntry& stage : stages) {
        announce(observer, stage.id, context.sheet);
        const Outcome outcome = stage.run(context);
        if (outcome != Outcome::Continue) {
            return outcome;
        }
    }
    // The closing prompts always end the run or start it again, so this is
    // not reached; a last stage that went on would leave its screen standing.
    return Outcome::EndScreenKept;
}

}  // namespace

RunResult runProgram(TextConsole& console, Dice& dice, const SheetPreparedHook& sheetPrepared,
                     const StageObserver& observer) {
    try {
        for (;;) {
            // A full restart comes back here: a new sheet. The tables are
            // constant, built once for every game of the process.
            showTitleScreen(console);
            static const RuleTables rules;
            CharacterSheet sheet;
            StageContext context{console, dice, rules, sheet, sheetPrepared};

            announce(observer, StageId::ClassChoice, sheet);
            Outcome outcome = chooseClass(context);
            while (outcome == Outcome::Continue || outcome == Outcome::NewCharacteristics) {
                outcome = runStages(context, observer);
            }
            switch (outcome) {
                case Outcome::FullRestart:
                    continue;
                case Outcome::EndScreenCleared:
                    console.clearScreen();
                    return {Ending::ScreenCleared, 0};
                default:
                    return {Ending::ScreenKept, 0};
            }
        }
    } catch (const TerminalClosed& closed) {
        return {Ending::TerminalLost, closed.exitStatus()};
    }
}

}  // namespace kalvix
