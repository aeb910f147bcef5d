#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "console/ScreenRender.h"
#include "generator/AutoPlayer.h"
#include "keys/KeyCodes.h"
#include "record/GameSession.h"

namespace kalvix {
namespace {

// Stands between the game and the player and notes every prompt, the screen
// shown at it and the key struck. Unless told to pass them on, it hides the
// keys the player types ahead, so that the program waits for each of them.
class PlayerSpy : public Terminal {
  public:
    PlayerSpy(AutoPlayer& player, bool passTypedAhead)
        : player_(player), passTypedAhead_(passTypedAhead) {}

    void promptWaits(Prompt prompt) override {
        prompt_ = prompt;
        player_.promptWaits(prompt);
    }
    void present(const Screen& screen) override {
        screen_ = screen;
        player_.present(screen);
    }
    std::string waitKey() override {
        std::string key = player_.waitKey();
        waits.push_back({prompt_, key, screen_});
        return key;
    }
    std::string pollKey() override {
        std::string key = player_.pollKey();
        typedAheadTaken += key.empty() ? 0 : 1;
        return key;
    }
    bool keyWaiting() override { return passTypedAhead_ && player_.keyWaiting(); }
    void beep() override { ++beeps; }

    struct Wait {
        Prompt prompt;
        std::string key;
        Screen screen;
    };
    std::vector<Wait> waits;
    int beeps = 0;
    int typedAheadTaken = 0;

  private:
    AutoPlayer& player_;
    bool passTypedAhead_;
    Prompt prompt_ = Prompt::ClassMenu;
    Screen screen_;
};

struct Played {
    std::vector<PlayerSpy::Wait> waits;
    int beeps = 0;
    int sheets = 0;
    CharacterSheet sheet;
    RunRecord record;
    int typedAheadTaken = 0;
    bool gaveUp = false;
    PlayerTally tally;
    RunResult result;
};

Played play(const PlayerChoices& choices, std::uint64_t seed, bool passTypedAhead = false) {
    PlayerRandom random(seed);
    PlayerClock clock(random.below(hundredthsPerDay));
    AutoPlayer player(choices, random, clock);
    PlayerSpy spy(player, passTypedAhead);
    Played played;
    GameSetup setup;
    setup.sheetPrepared = [&](const PreparedSheet& prepared, const RunRecord& record) {
        ++played.sheets;
        played.sheet = prepared.sheet;
        played.record = record;
    };
    played.result = playGame(spy, clock, setup);
    played.waits = std::move(spy.waits);
    played.beeps = spy.beeps;
    played.typedAheadTaken = spy.typedAheadTaken;
    played.gaveUp = player.gaveUp();
    played.tally = player.tally();
    return played;
}

// A key characteristic's line of the adjustment as a reader of the screen
// sees it: "Name - roll score (next) +bonus".
struct ShownLine {
    int score;
    bool canRise;
    bool selected;
};

std::vector<ShownLine> keyLines(const Screen& screen) {
    std::vector<ShownLine> lines;
    for (int row = 5; row <= 18; ++row) {
        const std::string text = renderRow(screen, row);
        if (text.substr(39, 3).find('+') == std::string::npos) {
            continue;
        }
        lines.push_back({std::stoi(text.substr(25, 2)), text[32] == '(',
                         screen.at(row, 1).attr == Attribute::of(0, 7)});
    }
    return lines;
}

// Every key the player strikes is one its prompt takes, and the program never
// has to refuse one (the race choice would beep).
TEST(AutoPlayerTest, StrikesOnlyKeysItsPromptTakes) {
    const std::map<Prompt, std::set<std::string>> takes = {
        {Prompt::ClassMenu, {"a", "b", "c", "d", "e", "f"}},
        {Prompt::KeepSet, {keys::space}},
        {Prompt::Adjustment, {keys::up, keys::down, "+", keys::enter}},
        {Prompt::PlanetSummary, {keys::space}},
        {Prompt::RaceChoice, {"1", "2", "3", "4", "5", "6", "7", "8", "9", keys::backspace}},
        {Prompt::NoRaceFits, {keys::space}},
        {Prompt::Gender, {"m", "f"}},
        {Prompt::TechQuestion, {"t", "m"}},
        {Prompt::ClosingPrompts, {"p"}},
        {Prompt::PreparedSheet, {keys::escape}},
    };
    std::set<Prompt> met;
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
        PlayerChoices choices;
        choices.spend = spendPolicies[seed % spendPolicies.size()];
        if (seed % 4 == 0) {
            choices.raceIndex = 6;  // the Feline: new rolls come often
        }
        const Played played = play(choices, seed);
        EXPECT_EQ(played.sheets, 1) << seed;
        EXPECT_EQ(played.beeps, 0) << seed;
        EXPECT_EQ(played.result.ending, Ending::ScreenCleared) << seed;
        for (const auto& wait : played.waits) {
            met.insert(wait.prompt);
            EXPECT_TRUE(takes.at(wait.prompt).contains(wait.key))
                << promptName(wait.prompt) << " got " << wait.key << " (seed " << seed << ")";
        }
    }
    EXPECT_EQ(met.size(), allPrompts.size()) << "a prompt was never met";
}

// The points the player types ahead, taken by the program before it draws
// again, are the keys it strikes when the program waits for each and draws
// after each (checked against each screen above): the same keys, clock
// readings and sheet.
TEST(AutoPlayerTest, KeysTypedAheadAreTheKeysStruckOneByOne) {
    for (const SpendPolicy policy : {SpendPolicy::Key, SpendPolicy::Random}) {
        for (std::uint64_t seed = 200; seed < 230; ++seed) {
            SCOPED_TRACE(std::string(spendPolicyName(policy)) + " seed " + std::to_string(seed));
            PlayerChoices choices;
            choices.spend = policy;
            const Played oneByOne = play(choices, seed);
            const Played typedAhead = play(choices, seed, true);
            ASSERT_EQ(typedAhead.sheets, 1);
            EXPECT_EQ(oneByOne.typedAheadTaken, 0);
            EXPECT_GT(typedAhead.typedAheadTaken, 0);
            EXPECT_EQ(typedAhead.record, oneByOne.record);
            EXPECT_EQ(typedAhead.sheet.bonus, oneByOne.sheet.bonus);
            EXPECT_EQ(typedAhead.sheet.score, oneByOne.sheet.score);
        }
    }
}

TEST(AutoPlayerTest, SpendsThePoolByItsPolicy) {
    for (const SpendPolicy policy : spendPolicies) {
        for (std::uint64_t seed = 100; seed < 130; ++seed) {
            SCOPED_TRACE(std::string(spendPolicyName(policy)) + " seed " + std::to_string(seed));
            PlayerChoices choices;
            choices.spend = policy;
            const Played played = play(choices, seed);
            ASSERT_EQ(played.sheets, 1);
            const CharacterSheet& sheet = played.sheet;
            const RuleTables rules;
            const auto keys = rules.classKeyCharacteristics(sheet.classIndex);
            int given = 0;
            for (int i = 1; i <= characteristicCount; ++i) {
                const bool key = std::find(keys.begin(), keys.end(), i) != keys.end();
                EXPECT_TRUE(key || sheet.bonus[i] == 0) << i;
                given += sheet.bonus[i];
            }
            if (policy == SpendPolicy::None) {
                EXPECT_EQ(given, 0);
                EXPECT_EQ(sheet.bonusPool, rules.classPoints(sheet.classIndex));
                continue;
            }
            // The last screen of the adjustment: the whole pool given, or no
            // key characteristic left whose score could rise.
            const Screen* last = nullptr;
            for (const auto& wait : played.waits) {
                if (wait.prompt != Prompt::Adjustment) {
                    continue;
                }
                last = &wait.screen;
                if (wait.key != "+" || policy != SpendPolicy::Key) {
                    continue;
                }
                // Each point goes to the lowest score that can still rise.
                int lowest = 20;
                int chosen = 0;
                for (const ShownLine& line : keyLines(wait.screen)) {
                    EXPECT_TRUE(!line.selected || line.canRise);
                    lowest = line.canRise ? std::min(lowest, line.score) : lowest;
                    chosen = line.selected ? line.score : chosen;
                }
                EXPECT_EQ(chosen, lowest);
            }
            ASSERT_NE(last, nullptr);
            bool anyCanRise = false;
            for (const ShownLine& line : keyLines(*last)) {
                anyCanRise = anyCanRise || line.canRise;
            }
            EXPECT_TRUE(sheet.bonusPool == 0.0f || !anyCanRise);
        }
    }
}

TEST(AutoPlayerTest, MakesWhatItIsTold) {
    const struct {
        int classIndex;
        std::optional<bool> mediTech;
        int raceIndex;
        Gender gender;
    } cases[] = {
        {1, std::nullopt, 1, Gender::Male},   {2, true, 9, Gender::Female},
        {2, false, 2, Gender::Male},          {3, std::nullopt, 5, Gender::Female},
        {4, std::nullopt, 8, Gender::Male},   {6, std::nullopt, 6, Gender::Female},
        {5, std::nullopt, 7, Gender::Female},
    };
    for (const auto& c : cases) {
        PlayerChoices choices;
        choices.classIndex = c.classIndex;
        choices.mediTech = c.mediTech;
        choices.raceIndex = c.raceIndex;
        choices.gender = c.gender;
        const Played played = play(choices, 7);
        ASSERT_EQ(played.sheets, 1) << c.classIndex;
        EXPECT_EQ(played.sheet.classIndex, c.classIndex);
        EXPECT_EQ(played.sheet.mediTech, c.mediTech.value_or(false));
        EXPECT_EQ(played.sheet.raceIndex, c.raceIndex);
        EXPECT_EQ(played.sheet.gender, c.gender);
        // New rolls until the race fitted: every set before it did not.
        EXPECT_GE(played.tally.raceLists, 1);
        EXPECT_LE(played.tally.fitted[static_cast<std::size_t>(c.raceIndex)],
                  played.tally.raceLists);
        EXPECT_GE(played.tally.fitted[static_cast<std::size_t>(c.raceIndex)], 1);
    }
}

// Past its last try the player leaves the game without a sheet.
TEST(AutoPlayerTest, GivesUpOnARaceAfterItsTries) {
    PlayerChoices choices;
    choices.raceIndex = 3;  // the Transhuman's fourteen minimums are rarely met
    choices.maxTries = 5;
    const Played played = play(choices, 1);
    EXPECT_TRUE(played.gaveUp);
    EXPECT_EQ(played.sheets, 0);
    EXPECT_EQ(played.result.ending, Ending::TerminalLost);
    EXPECT_EQ(played.result.exitStatus, AutoPlayer::gaveUpStatus);
    EXPECT_EQ(played.tally.raceLists, 6);
}

}  // namespace
}  // namespace kalvix
