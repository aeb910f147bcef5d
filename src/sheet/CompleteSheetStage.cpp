/*
 * Stores the body size first, because the physical factors read the body mass from the sheet, then
 * leaves careerSum and otherRoll there for the closing prompts to turn into skill points.
 */
#include "sheet/CompleteSheetStage.h"

#include "sheet/BodySize.h"
#include "sheet/PhysicalFactors.h"
#include "sheet/SkillPoints.h"
#include "sheet/TechnicianChoice.h"

namespace kalvix {

Outcome completeSheet(StageContext& context) {
    showBodySize(context);
    showPhysicalFactors(context);

    CharacterSheet& sheet = context.sheet;
    sheet.careerSum = 0.0f;
    if (sheet.classIndex == techClass) {
        askTechnicianBranch(context);
    } else {
        sheet.careerSum = careerSumFor(context.rules, sheet.classIndex, sheet.score);
    }
    sheet.otherRoll = rollOtherRoll(context.dice);
    return Outcome::Continue;
}

}  // namespace kalvix
