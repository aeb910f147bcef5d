#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/ScreenRows.h"
#include "support/StageParts.h"

namespace kalvix {

// The stage parts, with helpers for the characteristics screen.
class CharacteristicsFixture : public ::testing::Test, protected testing::StageParts {
  protected:
    // Screen row n (1-based), all 80 characters.
    std::string row(int n) const { return renderRow(console.screen(), n); }
    Attribute attr(int r, int column) const { return console.screen().at(r, column).attr; }

    // Draws that give these d100 results.
    void queueD100(const std::vector<int>& rolls) {
        for (int roll : rolls) {
            dice.queue({testing::drawFor(100, roll)});
        }
    }

    void keys(const std::vector<std::string>& keyTexts) {
        for (const std::string& key : keyTexts) {
            terminal.pushKey(key);
        }
    }
};

using testing::paddedRow;

}  // namespace kalvix
