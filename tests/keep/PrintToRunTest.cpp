#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "console/ScreenRender.h"
#include "console/TextConsole.h"
#include "dice/Dice.h"
#include "dice/SteppingClock.h"
#include "driver/Driver.h"
#include "record/GameSession.h"
#include "support/BotTerminal.h"
#include "support/TempFolder.h"

namespace kalvix {
namespace {

using testing::readFile;
using testing::TempFolder;

// The screen as the player saw it, one trimmed line per row 1 to 24.
std::string asSeen(const Screen& screen) {
    return renderScreen(screen, {.lastRow = 24, .trim = RenderOptions::Trim::Spaces});
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A whole game played by the bot through P at the closing prompts and ESCAPE,
// with --print-to to a file and to standard output.
TEST(PrintToRunTest, APlayedGameLeavesThePreparedSheet) {
    TempFolder folder;
    for (const std::string& destination : {folder / "hero.txt", std::string("-")}) {
        SCOPED_TRACE(destination);
        // The test bot, whose last screen shown is what must be printed.
        BotTerminal bot;
        SteppingClock clock(15 * 360000L, 3);
        std::ostringstream out;
        std::ostringstream err;
        const int status = runApplication(
            {"--print-to", destination},
            systemHost(
                [&](const GameSetup& setup) { return playGame(bot, clock, setup).exitStatus; },
                [] { return true; }),
            out, err);

        ASSERT_EQ(bot.sheetsPrepared(), 1);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(err.str(), "");
        // The bot struck ESCAPE at the prepared sheet, the last screen it saw.
        const std::string expected = asSeen(bot.lastPresented());
        const std::string printed = destination == "-" ? out.str() : readFile(destination);
        EXPECT_EQ(printed, expected);
        const std::vector<std::string> rows = linesOf(printed);
        ASSERT_EQ(rows.size(), 24u);
        EXPECT_TRUE(rows[0].starts_with("Starvellion Character Generator - Complete"));
        EXPECT_EQ(rows[16].substr(30, 11), "Career SP: ");
        EXPECT_EQ(rows[17].substr(30, 11), " Other SP: ");
    }
}

}  // namespace
}  // namespace kalvix
