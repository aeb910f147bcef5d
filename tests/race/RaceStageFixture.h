#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/ScreenRows.h"
#include "support/StageParts.h"

namespace kalvix {

// A Tech on a planet that admits every race, every score 10, and the screen as
// the birth-planet summary leaves it: titles and the fourteen score lines.
class RaceStageFixture : public ::testing::Test, protected testing::StageParts {
  protected:
    void SetUp() override {
        sheet.classIndex = techClass;
        sheet.score.fill(10);
        sheet.gravityText = "0.9 - 1.1 G";
        sheet.atmosphereText = "standard pressure, 500 - 1000 mm IPP, 60 - 400 mm IPP oxygen";
        sheet.climateText = "Type 1: Standard Terran Planet";
        sheet.gravityRaces = "123456789";
        sheet.climateRaces = "123456789";
    }

    void setScores(std::initializer_list<std::pair<int, int>> scores) {
        for (const auto& [i, value] : scores) {
            sheet.score[i] = static_cast<std::int16_t>(value);
        }
    }

    // Draws the summary from the current scores, written out by hand.
    void drawSummary() {
        console.moveCursor(1, 1);
        console.printText("Starvellion Character Generator" + std::string(46, ' '));
        console.moveCursor(3, 1);
        console.printText("Attributes" + std::string(37, ' '));
        for (int i = 1; i <= characteristicCount; ++i) {
            console.moveCursor(i + 4, 1);
            console.printText(summaryLine(rules.characteristicName(i), sheet.score[i]));
        }
    }

    static std::string summaryLine(std::string_view name, int score) {
        std::string line(name);
        line.resize(15, ' ');
        line += " -  ";
        line += (score < 10 ? " " : "") + std::to_string(score);
        return line + std::string(26, ' ');
    }

    std::string row(int r) const { return renderRow(console.screen(), r); }
    // Row r from column `column` on, trailing spaces removed.
    std::string rowFrom(int r, int column) const {
        return testing::rowFrom(console.screen(), r, column);
    }
};

using testing::paddedRow;

}  // namespace kalvix
