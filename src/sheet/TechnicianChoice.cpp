#include "sheet/TechnicianChoice.h"

#include <string>

#include "driver/PromptChoices.h"
#include "console/Colours.h"
#include "sheet/SkillPoints.h"

namespace kalvix {

namespace {

constexpr int promptRow = 17;
constexpr int promptColumn = 31;

void drawQuestion(TextConsole& console) {
    console.moveCursor(promptRow, promptColumn);
    console.printText("[T]ech (regular) or [M]ediTech ?");
    console.setColors(colour::blinking);
    console.moveCursor(promptRow, 32);
    console.printText("T");
    console.moveCursor(promptRow, 52);
    console.printText("M");
    console.setColors(colour::normal);
}

}  // namespace

void askTechnicianBranch(StageContext& context) {
    TextConsole& console = context.console;
    drawQuestion(console);

    if (console.wantsPromptData()) {
        console.offerPromptData(techQuestionData());
    }
    // One character per read: an extended key's zero is ignored and its scan
    // code is tested like a typed letter (cursor right, 77, is "M").
    for (;;) {
        const std::string key = console.readKey(Prompt::TechQuestion);
        if (key == "T" || key == "t") {
            context.sheet.mediTech = false;
            context.sheet.careerSum = techSum(context.rules, context.sheet.score);
            break;
        }
        if (key == "M" || key == "m") {
            context.sheet.mediTech = true;
            context.sheet.careerSum = mediTechCareerSum(context.rules, context.sheet.score);
            console.moveCursor(3, 31);
            console.printText("Class:  ");
            console.printText(mediTechName);
            break;
        }
    }

    // The question's last column is covered by the first closing prompt.
    console.moveCursor(promptRow, promptColumn);
    console.printSpaces(31);
}

std::string_view shownClassName(const CharacterSheet& sheet, const RuleTables& rules) {
    return sheet.mediTech ? mediTechName : rules.className(sheet.classIndex);
}

}  // namespace kalvix
