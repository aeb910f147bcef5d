#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/ScreenRender.h"
#include "console/ScriptedTerminal.h"
#include "keys/KeyCodes.h"
#include "record/GameSession.h"

namespace kalvix {
namespace {

// The screen a game leaves, as a page shows it after the end: the cleared
// screen after ESCAPE at the class menu, the screen of the last wait when
// the keys run out, and the race screen after ESCAPE there.
TEST(GameSessionTest, TheEndedHookIsToldTheScreenTheRunLeft) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        Ending ending;
        int row;
        std::string rowStart;
    };
    const Case cases[] = {
        {"ESCAPE at the class menu",
         {keys::escape},
         Ending::ScreenCleared,
         16,
         std::string(80, ' ')},
        {"keys run out",
         {"a"},
         Ending::TerminalLost,
         1,
         "Starvellion Character Generator - Personal"},
        {"ESCAPE at the race choice",
         {"c", " ", keys::enter, " ", keys::escape},
         Ending::ScreenKept,
         1,
         "Starvellion Character Generator - Character Race"},
    };
    for (const Case& c : cases) {
        ScriptedTerminal terminal(c.keys);
        const FixedClock clock({18, 42, 13, 57});
        std::optional<Screen> left;
        int told = 0;
        GameSetup setup;
        setup.ended = [&](const Screen& screen) {
            left = screen;
            ++told;
        };
        const RunResult result = playGame(terminal, clock, setup);
        EXPECT_EQ(result.ending, c.ending) << c.what;
        EXPECT_EQ(told, 1) << c.what;
        ASSERT_TRUE(left) << c.what;
        EXPECT_EQ(renderRow(*left, c.row).substr(0, c.rowStart.size()), c.rowStart) << c.what;
    }
}

// The live terminal hears every prompt, those answered from the record too:
// a page replaying a character shows the right keys all the way.
TEST(GameSessionTest, PromptsReachTheLiveTerminalThroughRecordAndReplay) {
    RunRecord replay;
    replay.keys = {"a"};
    ScriptedTerminal terminal({" "});
    const FixedClock clock({18, 42, 13, 57});
    GameSetup setup;
    setup.replay = &replay;
    playGame(terminal, clock, setup);
    EXPECT_EQ(terminal.prompts(),
              (std::vector<Prompt>{Prompt::ClassMenu, Prompt::KeepSet, Prompt::Adjustment}));
}

}  // namespace
}  // namespace kalvix
