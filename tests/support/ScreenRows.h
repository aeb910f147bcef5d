#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/Screen.h"
#include "console/ScreenRender.h"

namespace kalvix::testing {

// Writes the characters of `text` into the cells from (row, column) on,
// leaving their colours.
inline void putText(Screen& screen, int row, int column, std::string_view text) {
    for (char c : text) {
        screen.at(row, column++).ch = static_cast<unsigned char>(c);
    }
}

// `text` padded with spaces to a whole row of the screen.
inline std::string paddedRow(const std::string& text) {
    return text.size() < Screen::columns ? text + std::string(Screen::columns - text.size(), ' ')
                                         : text;
}

// Row `row` from column `column` on, its trailing spaces cut.
inline std::string rowFrom(const Screen& screen, int row, int column = 1) {
    return renderRow(screen, row, {.firstColumn = column, .trim = RenderOptions::Trim::Spaces});
}

// Compares the rows from `firstRow` on with the expected texts, each padded
// with spaces to the whole row: trailing spaces blank what was there.
inline void expectRows(const Screen& screen, const std::vector<std::string>& rows,
                       const std::string& what = "screen", int firstRow = 1) {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        EXPECT_EQ(renderRow(screen, firstRow + i), paddedRow(rows[i]))
            << what << ", row " << firstRow + i;
    }
}

}  // namespace kalvix::testing
