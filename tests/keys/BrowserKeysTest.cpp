#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "keys/BrowserKeys.h"
#include "keys/KeyCodes.h"

namespace kalvix {
namespace {

struct Case {
    BrowserKey press;
    std::optional<std::string> keyText;
};

void expectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(keyTextOfBrowserKey(c.press), c.keyText)
            << "key \"" << c.press.key << "\" ctrl " << c.press.ctrl << " alt " << c.press.alt
            << " meta " << c.press.meta << " shift " << c.press.shift;
    }
}

TEST(BrowserKeysTest, TypedCharactersAreThemselves) {
    expectAll({
        {{"a"}, "a"},
        {{"F", false, false, false, true}, "F"},
        {{"7"}, "7"},
        {{"+", false, false, false, true}, "+"},
        {{"-"}, "-"},
        {{"!", false, false, false, true}, "!"},
        {{" "}, " "},
        {{"~"}, "~"},
    });
}

TEST(BrowserKeysTest, ControlKeysAreTheirCodes) {
    expectAll({
        {{"Enter"}, keys::enter},
        {{"Enter", false, false, false, true}, keys::enter},
        {{"Backspace"}, keys::backspace},
        {{"Backspace", false, false, false, true}, keys::backspace},
        {{"Escape"}, keys::escape},
        {{"Esc"}, keys::escape},
    });
}

TEST(BrowserKeysTest, CursorEditingAndFunctionKeysAreZeroAndScanCode) {
    expectAll({
        {{"ArrowUp"}, std::string{'\0', 72}},
        {{"ArrowDown"}, std::string{'\0', 80}},
        {{"ArrowLeft"}, std::string{'\0', 75}},
        {{"ArrowRight"}, std::string{'\0', 77}},
        {{"Home"}, std::string{'\0', 71}},
        {{"End"}, std::string{'\0', 79}},
        {{"PageUp"}, std::string{'\0', 73}},
        {{"PageDown"}, std::string{'\0', 81}},
        {{"Insert"}, std::string{'\0', 82}},
        {{"Delete"}, std::string{'\0', 83}},
        {{"F1"}, std::string{'\0', 59}},
        {{"F5"}, std::string{'\0', 63}},
        {{"F10"}, std::string{'\0', 68}},
    });
}

TEST(BrowserKeysTest, OtherKeysAndShortcutsBelongToTheBrowser) {
    expectAll({
        {{"F11"}, std::nullopt},
        {{"F0"}, std::nullopt},
        {{"F01"}, std::nullopt},
        {{"F"}, "F"},
        {{"Fx"}, std::nullopt},
        {{"Tab"}, std::nullopt},
        {{"Shift", false, false, false, true}, std::nullopt},
        {{"Control", true}, std::nullopt},
        {{"Dead"}, std::nullopt},
        {{"Unidentified"}, std::nullopt},
        {{"\xc3\xa9"}, std::nullopt},
        {{"\x7f"}, std::nullopt},
        {{""}, std::nullopt},
        {{"r", true}, std::nullopt},
        {{"a", false, true}, std::nullopt},
        {{"c", false, false, true}, std::nullopt},
        {{"ArrowUp", true}, std::nullopt},
        {{"ArrowUp", false, false, false, true}, std::nullopt},
        {{"F1", false, false, false, true}, std::nullopt},
        {{"Enter", false, true}, std::nullopt},
    });
}

}  // namespace
}  // namespace kalvix
