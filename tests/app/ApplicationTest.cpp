#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "keep/SheetDestination.h"
#include "support/FakeHost.h"
#include "support/SampleSheet.h"
#include "support/SheetSamples.h"
#include "support/TempFolder.h"

namespace kalvix {
namespace {

using testing::FakeHost;
using testing::readFile;
using testing::SampleSheet;
using testing::TempFolder;

// Stands in for the terminal and the game: records whether it was started and
// prepares the given sheets (one character each) through the hook.
struct FakeGame {
    std::vector<std::string> sheets;
    int exitStatus = 0;
    int plays = 0;
    bool hookGiven = false;
    GameSetup setup;

    PlayGame play() {
        return [this](const GameSetup& given) {
            ++plays;
            setup = given;
            hookGiven = static_cast<bool>(given.sheetPrepared);
            for (const std::string& row : sheets) {
                if (hookGiven) {
                    given.sheetPrepared(SampleSheet(row).prepared(), RunRecord{});
                }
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
    const FakeHost fake;
    std::ostringstream out;
    std::ostringstream err;
    const int status = runApplication(arguments, fake.host(game.play()), out, err);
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
    const FakeHost fake;
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    EXPECT_EQ(runApplication({"--help"}, fake.host(game.play()), out, err), printFailedStatus);
    EXPECT_EQ(err.str(), "kalvix: cannot write to standard output\n");
    EXPECT_EQ(game.plays, 0);
}

TEST(ApplicationTest, WithoutASheetTheGameAloneDecides) {
    for (int status : {0, 1, 130}) {
        FakeGame game;
        game.exitStatus = status;
        const Result result = run({}, game);
        EXPECT_EQ(game.plays, 1);
        EXPECT_TRUE(game.hookGiven);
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

    // A name ending in .json gets the JSON sheet.
    FakeGame json;
    json.sheets = {"first", "second"};
    EXPECT_EQ(run({"--print-to", folder / "hero.json"}, json).status, 0);
    const auto document = nlohmann::json::parse(readFile(folder / "hero.json"));
    EXPECT_EQ(document["format"], "kalvix-sheet");
    EXPECT_EQ(document["screen"][0], "second");
    testing::keepSheetSample(readFile(folder / "hero.json"));
}

// Without options each character is kept in the folder and named after the
// game; --no-keep and --print-to keep nothing there.
TEST(ApplicationTest, SheetsAreKeptUnlessToldOtherwise) {
    const struct {
        std::vector<std::string> arguments;
        bool kept;
    } cases[] = {{{}, true}, {{"--no-keep"}, false}, {{"--print-to", "-"}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "no options" : c.arguments.front());
        FakeHost fake;
        FakeGame game;
        game.sheets = {"hero"};
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runApplication(c.arguments, fake.host(game.play()), out, err), 0);
        const std::string name = fake.sheets() + "/2026-12-23T184012-armsman-human";
        EXPECT_EQ(std::filesystem::exists(name + ".txt"), c.kept);
        EXPECT_EQ(std::filesystem::exists(name + ".json"), c.kept);
        EXPECT_EQ(std::filesystem::exists(fake.sheets()), c.kept);
        if (c.kept) {
            EXPECT_EQ(readFile(name + ".txt"), printed("hero"));
            EXPECT_EQ(err.str(), "kalvix: sheet kept in " + name + ".txt" + std::string(keptSheetNamingHint) + "\n");
        } else {
            EXPECT_EQ(err.str().find("kept"), std::string::npos) << err.str();
        }
    }
}

TEST(ApplicationTest, PrintToStandardOutputComesAfterTheGame) {
    FakeGame game;
    game.sheets = {"first", "second"};
    const Result result = run({"--print-to", "-"}, game);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, printed("second"));

    FakeGame unprepared;
    const Result nothing = run({"--print-to", "-"}, unprepared);
    EXPECT_EQ(nothing.status, 0);
    EXPECT_EQ(nothing.out, "");
    EXPECT_EQ(nothing.err,
              "kalvix: no sheet was prepared; strike P at the closing prompt to print one\n");
    // A game that could not be played says why itself.
    FakeGame noTerminal;
    noTerminal.exitStatus = 1;
    EXPECT_EQ(run({"--print-to", "-"}, noTerminal).err, "");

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
        const FakeHost fake;
        std::ostringstream out;
        std::ostringstream err;
        // The folder goes away after the check, while the game runs.
        const int status =
            runApplication({"--print-to", file}, fake.host([&](const GameSetup& setup) {
                std::filesystem::remove_all(folder / "sheets");
                return play(setup);
            }),
                           out, err);
        EXPECT_EQ(status, gameStatus == 0 ? printFailedStatus : gameStatus);
        // The sheet itself is kept in the kept-sheets folder instead.
        EXPECT_TRUE(err.str().starts_with("kalvix: cannot write '" + file +
                                          "': No such file or directory\n"
                                          "kalvix: sheet kept in "))
            << err.str();
        EXPECT_TRUE(err.str().ends_with("-armsman-human.txt instead" + std::string(keptSheetNamingHint) + "\n")) << err.str();
        std::filesystem::create_directory(folder / "sheets");
    }
}

}  // namespace
}  // namespace kalvix
