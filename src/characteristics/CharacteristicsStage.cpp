#include "characteristics/CharacteristicsStage.h"

#include "characteristics/CharacteristicRolls.h"
#include "characteristics/RollAdjustment.h"

namespace kalvix {

Outcome runCharacteristics(StageContext& context) {
    drawCharacteristicsHeadings(context);
    // A new set stays on this screen: BACKSPACE at the keep prompt or in the
    // adjustment rolls again here, without the driver.
    for (;;) {
        startNewRoll(context);
        if (askToKeep(context) == KeepChoice::Reroll) {
            continue;
        }
        switch (adjustRolls(context)) {
            case AdjustmentEnd::Done:
                return Outcome::Continue;
            case AdjustmentEnd::FullRestart:
                return Outcome::FullRestart;
            case AdjustmentEnd::Reroll:
                break;
        }
    }
}

}  // namespace kalvix
