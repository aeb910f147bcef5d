#pragma once

#include <array>
#include <cstddef>

namespace kalvix {

// The tables of the planet of birth list their rows by the highest roll each
// takes, in rising order: a roll belongs to the first row whose highest roll
// reaches it. A roll past the last row takes the last.
template <typename Row, std::size_t N>
const Row& rowForRoll(const std::array<Row, N>& rows, int roll) {
    for (const Row& row : rows) {
        if (roll <= row.highestRoll) {
            return row;
        }
    }
    return rows.back();
}

}  // namespace kalvix
