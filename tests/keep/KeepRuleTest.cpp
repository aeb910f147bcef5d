#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Application.h"
#include "console/Terminal.h"
#include "generator/AutoPlayer.h"
#include "keys/KeyCodes.h"
#include "record/GameSession.h"
#include "support/FakeHost.h"
#include "support/TempFolder.h"

namespace kalvix {
namespace {

using nlohmann::json;
using testing::FakeHost;
using testing::readFile;

// The program's own player, except at the prompts `endings` names: there,
// in their order, it strikes the key given instead of its own.
class PlayerWithEndings : public Terminal {
  public:
    explicit PlayerWithEndings(std::vector<std::pair<Prompt, std::string>> endings)
        : endings_(std::move(endings)) {}

    void promptWaits(Prompt prompt) override {
        prompt_ = prompt;
        player_.promptWaits(prompt);
    }
    void present(const Screen& screen) override { player_.present(screen); }
    std::string waitKey() override {
        if (next_ < endings_.size() && endings_[next_].first == prompt_) {
            return endings_[next_++].second;
        }
        return player_.waitKey();
    }
    std::string pollKey() override { return player_.pollKey(); }
    bool keyWaiting() override { return player_.keyWaiting(); }
    void beep() override {}

    PlayerClock& clock() { return clock_; }

  private:
    std::vector<std::pair<Prompt, std::string>> endings_;
    std::size_t next_ = 0;
    Prompt prompt_ = Prompt::ClassMenu;
    PlayerRandom random_{PlayerRandom::characterSeed(29, 1)};
    PlayerClock clock_{15 * 360000u};
    AutoPlayer player_{PlayerChoices{.classIndex = 1, .mediTech = {}, .raceIndex = {}, .gender = {}},
                       random_, clock_};
};

struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
};

Outcome run(const FakeHost& fake, const std::vector<std::string>& arguments,
        std::vector<std::pair<Prompt, std::string>> endings) {
    std::ostringstream out;
    std::ostringstream err;
    PlayerWithEndings player(std::move(endings));
    const int status = runApplication(
        arguments,
        fake.host([&](const GameSetup& setup) {
            return playGame(player, player.clock(), setup).exitStatus;
        }),
        out, err);
    return {status, out.str(), err.str()};
}

// The kept characters' JSON files, by name.
std::vector<std::string> keptJson(const FakeHost& fake) {
    std::vector<std::string> files;
    if (!std::filesystem::exists(fake.sheets())) {
        return files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(fake.sheets())) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path().string());
        }
    }
    return files;
}

std::string textBeside(const std::string& jsonFile) {
    return readFile(jsonFile.substr(0, jsonFile.size() - 5) + ".txt");
}

const std::pair<Prompt, std::string> escapeAt(Prompt prompt) {
    return {prompt, keys::escape};
}
const std::pair<Prompt, std::string> backspaceAt(Prompt prompt) {
    return {prompt, keys::backspace};
}

// Whatever key leaves a finished character, it is kept once, as P shows
// it, and replays to the very sheet kept; a sheet kept without P says so.
// An unfinished character and --no-keep keep nothing.
TEST(KeepRuleTest, AFinishedCharacterIsKeptOnceWhateverKeyFollows) {
    // The character the player makes, prepared with P: what the others keep.
    FakeHost reference;
    ASSERT_EQ(run(reference, {}, {}).status, 0);
    ASSERT_EQ(keptJson(reference).size(), 1u);
    const std::string sheetWithP = textBeside(keptJson(reference).front());

    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::vector<std::pair<Prompt, std::string>> endings;
        std::size_t kept;
        bool withoutP;
    } cases[] = {
        {"P, then ESCAPE", {}, {}, 1, false},
        {"P, then BACKSPACE and ESCAPE at the class menu",
         {},
         {backspaceAt(Prompt::PreparedSheet), escapeAt(Prompt::ClassMenu)},
         1,
         false},
        {"P twice", {}, {{Prompt::PreparedSheet, "x"}, {Prompt::ClosingPrompts, "p"}}, 1, false},
        {"ESCAPE at the closing prompts", {}, {escapeAt(Prompt::ClosingPrompts)}, 1, true},
        {"BACKSPACE at the closing prompts",
         {},
         {backspaceAt(Prompt::ClosingPrompts), escapeAt(Prompt::ClassMenu)},
         1,
         true},
        {"ESCAPE at the race choice", {}, {escapeAt(Prompt::RaceChoice)}, 0, false},
        {"--no-keep, ESCAPE at the closing prompts",
         {"--no-keep"},
         {escapeAt(Prompt::ClosingPrompts)},
         0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeHost fake;
        const Outcome played = run(fake, c.arguments, c.endings);
        EXPECT_EQ(played.status, 0);
        const std::vector<std::string> kept = keptJson(fake);
        ASSERT_EQ(kept.size(), c.kept);
        if (kept.empty()) {
            EXPECT_EQ(played.err, "");
            continue;
        }
        const std::string text = textBeside(kept.front());
        EXPECT_EQ(text, sheetWithP);
        EXPECT_TRUE(played.err.starts_with(
            "kalvix: sheet kept in " + kept.front().substr(0, kept.front().size() - 5) + ".txt"))
            << played.err;
        EXPECT_EQ(std::count(played.err.begin(), played.err.end(), '\n'), 1) << played.err;
        const json sheet = json::parse(readFile(kept.front()));
        EXPECT_EQ(sheet.contains("keptWithoutP"), c.withoutP);
        if (c.withoutP) {
            EXPECT_EQ(sheet["keptWithoutP"], true);
            EXPECT_NE(sheet["record"]["keys"].back(), "Escape");
        }

        // It replays to what was kept, and says how it was kept.
        FakeHost checker;
        checker.terminal = false;
        const Outcome replayed = run(checker, {"--replay", kept.front(), "--print-to", "-"}, {});
        EXPECT_EQ(replayed.status, 0) << replayed.err;
        EXPECT_EQ(replayed.out, text);
        EXPECT_EQ(replayed.err,
                  c.withoutP
                      ? "kalvix: the replayed sheet was kept without P, as its closing prompts "
                        "were left\n"
                      : "");
    }
}

// A character the replay brought to its closing prompts was kept before:
// leaving it, with ESCAPE or BACKSPACE, keeps no copy of it. P keeps one,
// as after the replay of a sheet prepared with P.
TEST(KeepRuleTest, AReplayedCharacterIsNotKeptAgainWithoutP) {
    FakeHost first;
    ASSERT_EQ(run(first, {}, {escapeAt(Prompt::ClosingPrompts)}).status, 0);
    ASSERT_EQ(keptJson(first).size(), 1u);
    const std::string file = keptJson(first).front();

    const struct {
        const char* what;
        std::vector<std::pair<Prompt, std::string>> endings;
        std::size_t kept;
    } cases[] = {
        {"ESCAPE", {escapeAt(Prompt::ClosingPrompts)}, 0},
        {"BACKSPACE", {backspaceAt(Prompt::ClosingPrompts), escapeAt(Prompt::ClassMenu)}, 0},
        {"P", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeHost again;
        const Outcome replayed = run(again, {"--replay", file}, c.endings);
        EXPECT_EQ(replayed.status, 0);
        EXPECT_EQ(keptJson(again).size(), c.kept);
        if (c.kept == 1) {
            EXPECT_EQ(textBeside(keptJson(again).front()), textBeside(file));
        }
    }
}

// The points "!" added to the pool stand in the kept sheet, and the replay
// checks them and says them; a sheet without them says nothing.
TEST(KeepRuleTest, ThePointsTheExclamationKeyAddedAreToldAndChecked) {
    for (const int presses : {0, 1, 3}) {
        SCOPED_TRACE(presses);
        std::vector<std::pair<Prompt, std::string>> endings(
            static_cast<std::size_t>(presses), {Prompt::Adjustment, "!"});
        FakeHost fake;
        ASSERT_EQ(run(fake, {}, endings).status, 0);
        ASSERT_EQ(keptJson(fake).size(), 1u);
        const std::string file = keptJson(fake).front();
        json sheet = json::parse(readFile(file));
        EXPECT_EQ(sheet.contains("bonusPointsAdded"), presses > 0);
        const std::string told =
            presses > 0 ? "kalvix: \"!\" added " + std::to_string(5 * presses) +
                              " points to the replayed character's bonus pool\n"
                        : "";
        if (presses > 0) {
            EXPECT_EQ(sheet["bonusPointsAdded"], 5 * presses);
        }
        FakeHost checker;
        checker.terminal = false;
        const Outcome replayed = run(checker, {"--replay", file, "--print-to", "-"}, {});
        EXPECT_EQ(replayed.status, 0) << replayed.err;
        EXPECT_EQ(replayed.err, told);

        // A sheet that hides them, or claims some it did not get, is found.
        if (presses > 0) {
            sheet.erase("bonusPointsAdded");
        } else {
            sheet["bonusPointsAdded"] = 5;
        }
        const std::string changed = checker.data / "changed.json";
        testing::writeFile(changed, sheet.dump());
        const Outcome refused = run(checker, {"--replay", changed, "--print-to", "-"}, {});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err, "kalvix: cannot replay '" + changed +
                                   "': the replayed sheet differs from the file's "
                                   "'bonusPointsAdded'\n");
    }
}

}  // namespace
}  // namespace kalvix
