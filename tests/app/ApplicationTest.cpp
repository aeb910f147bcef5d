#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/SheetPrint.h"
#include "support/TempFolder.h"

namespace kalvix {
namespace {

using testing::readFile;
using testing::TempFolder;

// Stands in for the terminal and the game: records whether it was started and
// prepares the given sheets through the hook.
struct FakeGame {
    std::vector<std::string> sheets;
    int exitStatus = 0;
    int plays = 0;
    bool hookGiven = false;

    PlayGame play() {
        return [this](const SheetPreparedHook& hook) {
            ++plays;
            hookGiven = static_cast<bool>(hook);
            for (const std::string& row : sheets) {
                Screen screen;
                for (std::size_t i = 0; i < row.size(); ++i) {
                    screen.at(1, static_cast<int>(i) + 1).ch = static_cast<unsigned char>(row[i]);
                }
                hook(screen);
            }
            return exitStatus;
        };
    }
};

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result run(const std::vector<std::string>& arguments, FakeGame& game) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runApplication(arguments, game.play(), out, err);
    return {status, out.str(), err.str()};
}

std::string printed(const std::string& row) {
    return row + "\n" + std::string(23, '\n');
}

TEST(ApplicationTest, AnswersWithoutStartingTheTerminal) {
    TempFolder folder;
    const struct {
        std::vector<std::string> arguments;
        int status;
        bool toStandardOutput;
        std::string errorStart;
    } cases[] = {
        {{"--help"}, 0, true, ""},
        {{"--version"}, 0, true, ""},
        {{"--colour"}, 2, false, "kalvix: unrecognized option '--colour'\nTry 'kalvix --help'"},
        {{"--print-to"}, 2, false, "kalvix: option '--print-to' requires an argument\n"},
        {{"--print-to", folder.path().string()}, 2, false, "kalvix: cannot print to '"},
        {{"--print-to", folder / "missing/hero.txt"}, 2, false, "kalvix: cannot print to '"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        FakeGame game;
        const Result result = run(c.arguments, game);
        EXPECT_EQ(game.plays, 0);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(!result.out.empty(), c.toStandardOutput);
        EXPECT_TRUE(result.err.starts_with(c.errorStart)) << result.err;
        EXPECT_EQ(result.err.empty(), c.errorStart.empty());
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

TEST(ApplicationTest, HelpThatCannotBeWrittenIsAFailure) {
    FakeGame game;
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    EXPECT_EQ(runApplication({"--help"}, game.play(), out, err), printFailedStatus);
    EXPECT_EQ(err.str(), "kalvix: cannot write to standard output\n");
    EXPECT_EQ(game.plays, 0);
}

TEST(ApplicationTest, WithoutOptionsTheGameAloneDecides) {
    for (int status : {0, 1, 130}) {
        FakeGame game;
        game.exitStatus = status;
        const Result result = run({}, game);
        EXPECT_EQ(game.plays, 1);
        EXPECT_FALSE(game.hookGiven);
        EXPECT_EQ(result.status, status);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
    }
}

TEST(ApplicationTest, PrintToFileKeepsTheLastPreparedSheet) {
    TempFolder folder;
    FakeGame game;
    game.sheets = {"first", "second"};
    const Result result = run({"--print-to=" + folder / "hero.txt"}, game);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(readFile(folder / "hero.txt"), printed("second"));
}

TEST(ApplicationTest, PrintToStandardOutputComesAfterTheGame) {
    FakeGame game;
    game.sheets = {"first", "second"};
    const Result result = run({"--print-to", "-"}, game);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, printed("second"));

    FakeGame unprepared;
    EXPECT_EQ(run({"--print-to", "-"}, unprepared).out, "");

    // A sheet prepared before the terminal was lost is still handed over.
    FakeGame lost;
    lost.sheets = {"hero"};
    lost.exitStatus = 1;
    const Result lostResult = run({"--print-to", "-"}, lost);
    EXPECT_EQ(lostResult.status, 1);
    EXPECT_EQ(lostResult.out, printed("hero"));
}

TEST(ApplicationTest, ALostSheetMakesANormalEndFail) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "sheets");
    for (int gameStatus : {0, 130}) {
        FakeGame game;
        game.exitStatus = gameStatus;
        game.sheets = {"hero"};
        const std::string file = folder / "sheets/hero.txt";
        auto play = game.play();
        std::ostringstream out;
        std::ostringstream err;
        // The folder goes away after the check, while the game runs.
        const int status = runApplication(
            {"--print-to", file},
            [&](const SheetPreparedHook& hook) {
                std::filesystem::remove_all(folder / "sheets");
                return play(hook);
            },
            out, err);
        EXPECT_EQ(status, gameStatus == 0 ? printFailedStatus : gameStatus);
        EXPECT_EQ(err.str(), "kalvix: cannot write '" + file + "': No such file or directory\n");
        std::filesystem::create_directory(folder / "sheets");
    }
}

}  // namespace
}  // namespace kalvix
