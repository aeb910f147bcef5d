#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "console/ScreenRender.h"
#include "console/Terminal.h"
#include "generator/AutoPlayer.h"
#include "record/GameSession.h"

namespace kalvix {
namespace {

using nlohmann::json;

// The program's own player on a terminal that takes the prompts' data: at
// every wait it checks the data handed over against the screen shown with
// it, which it reads as a person would.
class CheckingPlayer : public Terminal {
  public:
    explicit CheckingPlayer(std::uint64_t seed)
        : random_(PlayerRandom::characterSeed(seed, 0)),
          clock_(random_.below(hundredthsPerDay)),
          player_(PlayerChoices{}, random_, clock_) {}

    bool takesPromptData() override { return true; }
    void promptData(std::string_view text) override { data_ = json::parse(text); }
    void promptWaits(Prompt prompt) override {
        prompt_ = prompt;
        player_.promptWaits(prompt);
    }
    void present(const Screen& screen) override {
        check(screen);
        data_ = nullptr;
        player_.present(screen);
    }
    std::string waitKey() override { return player_.waitKey(); }
    std::string pollKey() override { return player_.pollKey(); }
    bool keyWaiting() override { return player_.keyWaiting(); }
    void beep() override {}

    PlayerClock& clock() { return clock_; }
    int checked = 0;

  private:
    void check(const Screen& screen) {
        const bool offers = prompt_ == Prompt::ClassMenu || prompt_ == Prompt::RaceChoice ||
                            prompt_ == Prompt::Gender || prompt_ == Prompt::TechQuestion ||
                            prompt_ == Prompt::Adjustment;
        // Data comes with the first wait of a prompt, and again at every
        // wait of the bonus points, whose lines change with each key.
        if (data_.is_null()) {
            EXPECT_TRUE(!offers || prompt_ != Prompt::Adjustment) << promptName(prompt_);
            return;
        }
        ASSERT_TRUE(offers) << promptName(prompt_) << " offers no choices";
        ++checked;
        if (prompt_ == Prompt::ClassMenu) {
            ASSERT_EQ(data_["choices"].size(), 6u);
            for (int c = 0; c < 6; ++c) {
                const json& choice = data_["choices"][c];
                const std::string entry = choice["mark"].get<std::string>() + ".)  " +
                                          choice["label"].get<std::string>();
                EXPECT_EQ(renderRow(screen, 18 + c).substr(12, entry.size()), entry);
            }
        } else if (prompt_ == Prompt::RaceChoice) {
            ASSERT_EQ(data_["choices"].size(), 9u);
            for (int r = 0; r < 9; ++r) {
                const json& choice = data_["choices"][r];
                const std::string line = renderRow(screen, 7 + r).substr(32);
                EXPECT_EQ(line.substr(0, 4 + choice["label"].get<std::string>().size()),
                          choice["mark"].get<std::string>() + ".) " +
                              choice["label"].get<std::string>());
                // The races drawn bright white are those that may be chosen.
                EXPECT_EQ(screen.at(7 + r, 33).attr.foreground() == 15,
                          choice["enabled"].get<bool>())
                    << line;
                // A note on an available race where the screen has one.
                const bool screenNote = line.find("  ", 4) != std::string::npos &&
                                        line.find_first_not_of(' ', line.find("  ", 4)) !=
                                            std::string::npos;
                if (choice["enabled"].get<bool>()) {
                    const std::string note = choice["note"];
                    EXPECT_EQ(note.starts_with("lowers"),
                              screenNote && line.find('-', 4) != std::string::npos)
                        << line << " / " << note;
                    EXPECT_EQ(note.find("Bravery") != std::string::npos,
                              line.find("Bra+") != std::string::npos)
                        << line << " / " << note;
                } else {
                    EXPECT_FALSE(choice["note"].get<std::string>().empty()) << line;
                }
            }
        } else if (prompt_ == Prompt::Adjustment) {
            ASSERT_EQ(data_["lines"].size(), 14u);
            for (int i = 0; i < 14; ++i) {
                const json& line = data_["lines"][i];
                const std::string row = renderRow(screen, 5 + i);
                const std::string name = line["name"];
                EXPECT_EQ(row.substr(0, name.size()), name);
                EXPECT_EQ(std::stoi(row.substr(18, 3)), line["roll"].get<int>()) << row;
                EXPECT_EQ(std::stoi(row.substr(25, 2)), line["score"].get<int>()) << row;
                EXPECT_EQ(screen.at(5 + i, 1).attr == Attribute::of(0, 7),
                          i + 1 == data_["selected"].get<int>())
                    << row;
                if (line["selectable"].get<bool>() && row[32] == '(') {
                    EXPECT_EQ(std::stoi(row.substr(33, 3)), line["next"].get<int>()) << row;
                    EXPECT_EQ(std::stoi(row.substr(40, 2)), line["bonus"].get<int>()) << row;
                }
            }
            EXPECT_EQ(std::stod(renderRow(screen, 21).substr(7)), data_["pool"].get<double>());
        } else {
            EXPECT_EQ(data_["choices"].size(), 2u);
        }
    }

    PlayerRandom random_;
    PlayerClock clock_;
    AutoPlayer player_;
    Prompt prompt_ = Prompt::ClassMenu;
    json data_;
};

// What each prompt hands over agrees with the screen it comes with, over
// characters of every class, race and spend of points.
TEST(PromptChoicesTest, TheDataOfEachPromptIsWhatItsScreenShows) {
    int checked = 0;
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        CheckingPlayer player(seed);
        playGame(player, player.clock(), GameSetup{});
        EXPECT_GE(player.checked, 4);
        checked += player.checked;
    }
    EXPECT_GT(checked, 400);
}

}  // namespace
}  // namespace kalvix
