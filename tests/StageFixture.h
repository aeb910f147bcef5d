#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/ScriptedTerminal.h"
#include "console/TextConsole.h"
#include "dice/Clock.h"
#include "dice/Dice.h"
#include "driver/CharacterSheet.h"
#include "driver/Stage.h"
#include "rules/RuleTables.h"

namespace kalvix {

// Dice whose draws come from a queue while it lasts, then from the real
// generator. Counts reseeds and draws, and draws not preceded by a reseed.
class ScriptedDice : public Dice {
  public:
    using Dice::Dice;

    void queueDraws(std::initializer_list<float> draws) {
        queued_.insert(queued_.end(), draws.begin(), draws.end());
    }
    // Draws that give these d100 results.
    void queueD100(const std::vector<int>& rolls) {
        for (int roll : rolls) {
            // The smallest state k with floor(k * 100 / 2^24) = roll - 1.
            const auto k = static_cast<std::uint32_t>(
                std::ceil((roll - 1) * static_cast<double>(modulus) / 100.0));
            queued_.push_back(static_cast<float>(k) / static_cast<float>(modulus));
        }
    }

    float draw() override {
        ++draws;
        if (!reseeded_) {
            ++unseededDraws;
        }
        reseeded_ = false;
        if (queued_.empty()) {
            return Dice::draw();
        }
        const float next = queued_.front();
        queued_.pop_front();
        return next;
    }
    void reseedFromClock() override {
        ++reseeds;
        reseeded_ = true;
        Dice::reseedFromClock();
    }

    std::size_t queued() const { return queued_.size(); }
    void resetCounts() { draws = reseeds = unseededDraws = 0; }

    int draws = 0;
    int reseeds = 0;
    int unseededDraws = 0;

  private:
    std::deque<float> queued_;
    bool reseeded_ = false;
};

// Everything a stage works with, over a scripted terminal and a fixed clock.
class StageFixture : public ::testing::Test {
  protected:
    void SetUp() override { console.setTextMode(); }

    // Screen row n (1-based), all 80 characters.
    std::string row(int n) const { return console.screen().rowText(n); }
    Attribute attr(int r, int column) const { return console.screen().at(r, column).attr; }

    void keys(const std::vector<std::string>& keyTexts) {
        for (const std::string& key : keyTexts) {
            terminal.pushKey(key);
        }
    }

    ScriptedTerminal terminal;
    TextConsole console{terminal};
    FixedClock clock{TimeOfDay{12, 0, 0, 50}};
    ScriptedDice dice{clock};
    const RuleTables rules;
    CharacterSheet sheet;
    const std::function<void(const Screen&)> sheetPrepared;
    StageContext context{console, dice, rules, sheet, sheetPrepared};
};

// `text` padded with spaces to a whole row of 80 characters.
inline std::string fullRow(const std::string& text) {
    return text + std::string(text.size() < 80 ? 80 - text.size() : 0, ' ');
}

}  // namespace kalvix
