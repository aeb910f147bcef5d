#include "race/GenderStage.h"

#include <optional>

#include "driver/PromptChoices.h"
#include "console/Colours.h"

namespace kalvix {

namespace {

constexpr int promptRow = 6;
constexpr int raceRow = 5;
constexpr int rightColumn = 31;
// Blanks what is left of a longer line that stood on the row before.
constexpr int raceLinePadding = 10;

std::optional<Gender> genderOfKey(char key) {
    switch (key) {
        case 'M':
        case 'm':
            return Gender::Male;
        case 'F':
        case 'f':
            return Gender::Female;
        default:
            return std::nullopt;
    }
}

}  // namespace

Outcome chooseGender(StageContext& context) {
    TextConsole& console = context.console;
    CharacterSheet& sheet = context.sheet;

    console.moveCursor(promptRow, rightColumn);
    console.setColors(colour::normal);
    console.printText("Character ");
    console.setColors(colour::blinking);
    console.printText("gender");
    console.setColors(colour::normal);
    console.printText(":  [M]ale [F]emale", true);

    // Every other key, ESCAPE and BACKSPACE included, is ignored without a sound.
    std::optional<Gender> gender;
    if (console.wantsPromptData()) {
        console.offerPromptData(genderData());
    }
    while (!gender) {
        gender = genderOfKey(console.readKey(Prompt::Gender).front());
    }
    sheet.gender = *gender;

    console.moveCursor(raceRow, rightColumn);
    console.printText("Race:  ");
    console.printText(context.rules.raceName(sheet.raceIndex));
    console.printText("    Gender:  ");
    console.printText(genderName(sheet.gender));
    console.printSpaces(raceLinePadding);
    return Outcome::Continue;
}

}  // namespace kalvix
