#include <gtest/gtest.h>

#include <string>

#include "keys/KeyCodes.h"
#include "keys/KeyNames.h"
#include "sheetfile/SheetJson.h"
#include "record/RunRecord.h"

namespace kalvix {
namespace {

TEST(RunRecordTest, KeysHaveReadableNamesThatReadBack) {
    const struct {
        std::string key;
        const char* name;
    } cases[] = {
        {"a", "a"},
        {"P", "P"},
        {"+", "+"},
        {"~", "~"},
        {" ", "Space"},
        {"\r", "Enter"},
        {"\x1b", "Escape"},
        {"\b", "Backspace"},
        {"\t", "Tab"},
        {keys::up, "Up"},
        {keys::down, "Down"},
        {keys::pageDown, "PageDown"},
        {keys::del, "Delete"},
        {keys::f(1), "F1"},
        {keys::f(10), "F10"},
        {std::string{'\0', 94}, "scan:94"},
        {"\x7f", "code:127"},
        {"\x01", "code:1"},
        {"\xe9", "code:233"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyName(c.key), c.name);
        EXPECT_EQ(keyFromName(c.name), c.key);
    }
    for (const char* notAKey : {"", "Hyper", "space", "code:256", "code:-1", "code:07",
                                "scan:", "scan:1x", "\x01", " "}) {
        EXPECT_EQ(keyFromName(notAKey), std::nullopt) << notAKey;
    }
}

TEST(RunRecordTest, TimesOfDayAsText) {
    EXPECT_EQ(timeOfDayText({0, 0, 0, 0}), "00:00:00.00");
    EXPECT_EQ(timeOfDayText({23, 59, 59, 99}), "23:59:59.99");
    EXPECT_EQ(timeOfDayFromText("12:00:00.50"), (TimeOfDay{12, 0, 0, 50}));
    for (const char* bad : {"24:00:00.00", "12:60:00.00", "12:00:60.00", "12:00:00.5",
                            "12-00-00.00", "1:00:00.000", "+1:00:00.00", ""}) {
        EXPECT_EQ(timeOfDayFromText(bad), std::nullopt) << bad;
    }
}

// Read back by the sheet file's reader: see ReplayTest and ReplayRunTest.
TEST(RunRecordTest, TheRecordAsJson) {
    RunRecord record;
    record.dice = DiceMode::Independent;
    record.startState = 0xFFFFFF;
    record.clockReadings = {{12, 0, 0, 50}, {23, 59, 59, 99}};
    record.keys = {"b", keys::down, "\r", keys::escape};
    std::string text;
    JsonWriter writer(text, JsonLayout::OneLine);
    writeRecordJson(writer, record);
    EXPECT_EQ(text, R"({"dice":"independent","startState":16777215,)"
                    R"("clockReadings":["12:00:00.50","23:59:59.99"],)"
                    R"("keys":["b","Down","Enter","Escape"]})");
}

}  // namespace
}  // namespace kalvix
