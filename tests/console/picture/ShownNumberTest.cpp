/*
 * Checks that ShownNumber::of rounds a float to the same digits as a picture field of UsingFormat.
 * Known values are compared as units and decimals; a sweep then turns both results into text,
 * through unitsText and shownByPicture, and compares those.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/picture/ShownNumber.h"
#include "console/picture/UsingFormat.h"

namespace kalvix {
namespace {

// The figure as a wide picture field shows it, digits only.
std::string shownByPicture(float value, int decimals) {
    // Ten places before the point are more than the sweep needs, so the field never overflows into
    // a percent sign and only leading blanks have to be cut.
    const std::string picture =
        decimals == 0 ? "##########" : "##########." + std::string(decimals, '#');
    const FormatItem item = value;
    std::string text = UsingFormat::render(picture, {&item, 1});
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

std::string unitsText(ShownNumber n) {
    const std::int64_t magnitude = n.units < 0 ? -n.units : n.units;
    std::string digits = std::to_string(magnitude);
    if (n.decimals > 0) {
        // Zeros fill the digits up to one more than the decimals, so 4 units at one decimal become
        // "04" and then "0.4". The min keeps the unsigned subtraction from wrapping when there are
        // more digits than that.
        digits.insert(0, static_cast<std::size_t>(n.decimals + 1) -
                             std::min(digits.size(), static_cast<std::size_t>(n.decimals + 1)),
                      '0');
        digits.insert(digits.size() - static_cast<std::size_t>(n.decimals), ".");
    }
    return (n.units < 0 ? "-" : "") + digits;
}

TEST(ShownNumberTest, HoldsWhatTheFieldShows) {
    const struct {
        float value;
        int decimals;
        std::int64_t units;
    } cases[] = {
        {0.45f, 1, 4},     // 0.449999988: shows 0.4
        {0.25f, 1, 3},     // a true half goes away from zero
        {69.35f, 1, 693},  // 69.3499985
        {44.5f, 0, 45},   {-2.5f, 0, -3}, {0.0f, 1, 0},
        {0.05f, 1, 1},     // 0.0500000007
        {1234.56f, 1, 12346},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownNumber::of(c.value, c.decimals), (ShownNumber{c.units, c.decimals}))
            << c.value;
    }
    // And over the sheet's ranges, digit for digit with the picture.
    for (float value = 0.0f; value < 400.0f; value += 0.0123f) {
        for (int decimals : {0, 1}) {
            ASSERT_EQ(unitsText(ShownNumber::of(value, decimals)), shownByPicture(value, decimals))
                << value << " to " << decimals;
        }
    }
}

}  // namespace
}  // namespace kalvix
