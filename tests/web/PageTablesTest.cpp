#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "console/ScreenRender.h"
#include "driver/TitleScreen.h"
#include "keys/BrowserKeys.h"
#include "keys/KeyCodes.h"
#include "race/RaceStage.h"
#include "support/StageParts.h"
#include "web/PageTables.h"

namespace kalvix {
namespace {

using nlohmann::json;

// The page taps a list's lines by the rows, column and keys it is handed:
// each must be where the stage draws that key's line.
void expectListOnScreen(const json& list, const Screen& screen, const std::string& what) {
    const std::string keys = list["keys"];
    const int row = list["row"];
    const int column = list["column"];
    for (std::size_t line = 0; line < keys.size(); ++line) {
        const char shown = static_cast<char>(std::toupper(static_cast<unsigned char>(keys[line])));
        const std::string text = renderRow(screen, row + static_cast<int>(line),
                                           {.firstColumn = column});
        EXPECT_NE(text.find(std::string(1, shown) + ".)"), std::string::npos)
            << what << ", line " << line << ": " << text;
    }
    // And no line further down.
    const std::string below = renderRow(screen, row + static_cast<int>(keys.size()),
                                        {.firstColumn = column});
    EXPECT_EQ(below.find(".)"), std::string::npos) << what << ": " << below;
}

TEST(PageTablesTest, TheListsStandWhereTheScreensDrawThem) {
    const json tables = json::parse(pageTablesJson());
    {
        testing::StageParts parts;
        parts.terminal.pushKey(keys::escape);
        chooseClass(parts.context);
        expectListOnScreen(tables["lists"]["class-menu"], parts.terminal.shown.back(),
                           "class menu");
    }
    {
        testing::StageParts parts;
        parts.sheet.classIndex = techClass;
        parts.sheet.score.fill(10);
        parts.sheet.gravityRaces = "123456789";
        parts.sheet.climateRaces = "123456789";
        parts.terminal.pushKey(keys::escape);
        chooseRace(parts.context);
        expectListOnScreen(tables["lists"]["race-choice"], parts.terminal.shown.back(),
                           "race list");
    }
}

// The page sends the keys held with a press in the bits it is handed; each
// bit is read as its key and no other (Shift must not read as Meta: then a
// capital or a "+" that needs Shift would be the browser's).
TEST(PageTablesTest, EachModifierBitIsReadAsItsKey) {
    const json bits = json::parse(pageTablesJson())["keyModifiers"];
    ASSERT_EQ(bits.size(), 4u);
    const auto held = [](const BrowserKey& press) {
        return std::string(press.ctrl ? "ctrl" : "") + (press.alt ? "alt" : "") +
               (press.meta ? "meta" : "") + (press.shift ? "shift" : "");
    };
    int all = 0;
    for (const auto& [name, bit] : bits.items()) {
        EXPECT_EQ(held(browserKeyOf("a", bit)), name);
        EXPECT_EQ(all & bit.get<int>(), 0) << name << " shares a bit";
        all |= bit.get<int>();
    }
    const int shift = bits["shift"];
    EXPECT_EQ(keyTextOfBrowserKey(browserKeyOf("B", shift)), "B");
    EXPECT_EQ(keyTextOfBrowserKey(browserKeyOf("+", shift)), "+");
    EXPECT_EQ(keyTextOfBrowserKey(browserKeyOf("b", bits["meta"])), std::nullopt);
}

}  // namespace
}  // namespace kalvix
