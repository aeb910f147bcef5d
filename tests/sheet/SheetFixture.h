#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ScreenRows.h"
#include "support/StageParts.h"

namespace kalvix::testing {

// A draw that gives the d6 face `face`.
constexpr float d6Draw(int face) {
    return (face - 1) / 6.0f + 0.01f;
}

// The stage parts for running the sheet stages directly.
class SheetTest : public ::testing::Test, protected StageParts {
  protected:
    // Columns `first`..`first + length - 1` of a row of the console.
    std::string text(int row, int first, int length) const {
        return renderRow(console.screen(), row).substr(first - 1, length);
    }
};

}  // namespace kalvix::testing
