#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "terminal/WindowSize.h"

namespace kalvix {
namespace {

TEST(WindowSizeTest, EachSideIsCutToItsMaximumAndNoSizeIsNone) {
    struct Case {
        unsigned rows;
        unsigned columns;
        std::optional<WindowSize> usable;
    };
    const std::vector<Case> cases = {
        {25, 80, WindowSize{25, 80}},
        {1000, 1000, WindowSize{1000, 1000}},
        {1001, 80, WindowSize{1000, 80}},
        {25, 32768, WindowSize{25, 1000}},
        {40000, 40000, WindowSize{1000, 1000}},
        {65535, 65535, WindowSize{1000, 1000}},
        {0, 80, std::nullopt},
        {25, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(usableWindowSize(c.rows, c.columns), c.usable) << c.rows << " by " << c.columns;
    }
}

}  // namespace
}  // namespace kalvix
