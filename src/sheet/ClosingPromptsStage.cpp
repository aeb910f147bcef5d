#include "sheet/ClosingPromptsStage.h"

#include <optional>
#include <string>

#include "console/Colours.h"
#include "console/picture/UsingFormat.h"
#include "keys/KeyCodes.h"
#include "sheet/SkillPoints.h"
#include "sheet/TechnicianChoice.h"

namespace kalvix {

namespace {

void drawPrompts(TextConsole& console) {
    // The five spaces after "Strike" leave room for the blinking [P].
    console.moveCursor(17, 31);
    console.printText("Strike     to prepare to PrintScreen");
    console.setColors(colour::blinking);
    console.moveCursor(17, 38);
    console.printText("[P]");
    console.setColors(colour::normal);
    console.moveCursor(18, 31);
    console.printText("  ESCAPE ends program, BACKSPACE restarts", true);
}

// The skill-point lines are exactly as wide as the prompts they replace.
void drawSkillPoints(TextConsole& console, CharacterSheet& sheet) {
    const float career = careerSkillPoints(sheet.careerSum);
    const float other = otherSkillPoints(sheet.careerSum, sheet.otherRoll);
    console.moveCursor(17, 31);
    UsingFormat::print(console, "Career SP: ### _+5 SP / year service ", {career}, true);
    console.moveCursor(18, 31);
    UsingFormat::print(console, " Other SP: ###                           ", {other}, true);
    sheet.shown.careerSkillPoints = ShownNumber::of(career, 0);
    sheet.shown.otherSkillPoints = ShownNumber::of(other, 0);
}

std::optional<Outcome> endingFor(const std::string& key) {
    if (key.front() == keycode::escape) {
        return Outcome::EndScreenCleared;
    }
    if (key.front() == keycode::backspace) {
        return Outcome::FullRestart;
    }
    return std::nullopt;
}

void handOver(StageContext& context, const Screen& screen, const CharacterSheet& sheet,
              int timesPrepared, SheetMoment moment) {
    if (context.sheetPrepared) {
        context.sheetPrepared(
            {screen, sheet, context.rules, shownClassName(sheet, context.rules), timesPrepared,
             moment});
    }
}

}  // namespace

SheetAsPrepared sheetAsPrepared(const TextConsole& console, const CharacterSheet& sheet) {
    // The copy is drawn on and never shown, so it needs no terminal of use.
    struct Nowhere : Terminal {
        void present(const Screen&) override {}
        std::string waitKey() override { return {}; }
        std::string pollKey() override { return {}; }
        void beep() override {}
    } nowhere;
    TextConsole copy(nowhere, console.screen(), console.foreground(), console.background());
    SheetAsPrepared prepared{{}, sheet};
    drawSkillPoints(copy, prepared.sheet);
    prepared.screen = copy.screen();
    return prepared;
}

Outcome closingPrompts(StageContext& context) {
    TextConsole& console = context.console;
    int timesPrepared = 0;
    for (;;) {
        drawPrompts(console);
        if (timesPrepared == 0) {
            handOver(context, console.screen(), context.sheet, 0, SheetMoment::Reached);
        }
        // Keys are read one character at a time, so an extended key's zero
        // and its scan code (cursor down, 80, is "P") count as two keys.
        std::string key;
        for (;;) {
            key = console.readKey(Prompt::ClosingPrompts);
            if (const auto ending = endingFor(key)) {
                // A finished character is not lost to the key that ends
                // or restarts: unless P kept it, it goes as P shows it.
                if (timesPrepared == 0 && context.sheetPrepared) {
                    const SheetAsPrepared left = sheetAsPrepared(console, context.sheet);
                    handOver(context, left.screen, left.sheet, 1, SheetMoment::LeftWithoutP);
                }
                return *ending;
            }
            if (key == "P" || key == "p") {
                break;
            }
        }

        drawSkillPoints(console, context.sheet);
        ++timesPrepared;
        handOver(context, console.screen(), context.sheet, timesPrepared, SheetMoment::Prepared);
        if (const auto ending = endingFor(console.readKey(Prompt::PreparedSheet))) {
            return *ending;
        }
    }
}

}  // namespace kalvix
