#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kalvix {

// A PC text attribute: foreground 0..15 in bits 0-3, background 0..7 in bits 4-6,
// blink in bit 7 (set for foregrounds 16..31).
struct Attribute {
    std::uint8_t value = 0x07;

    static constexpr Attribute of(int foreground, int background) {
        const int fg = foreground & 31;
        return Attribute{
            static_cast<std::uint8_t>((fg & 15) | ((background & 7) << 4) | (fg >= 16 ? 0x80 : 0))};
    }
    constexpr int foreground() const { return value & 15; }
    constexpr int background() const { return (value >> 4) & 7; }
    constexpr bool blinking() const { return (value & 0x80) != 0; }
    friend constexpr bool operator==(Attribute, Attribute) = default;
};

// One character cell: a code-page-437 character and its colours.
struct Cell {
    unsigned char ch = ' ';
    Attribute attr{};
    friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

// The whole text screen as the program sees it. Rows and columns are 1-based
// in every accessor; the arrays underneath are 0-based.
struct Screen {
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    std::array<std::array<Cell, columns>, rows> cells{};
    int cursorRow = 1;
    int cursorColumn = 1;
    int border = 0;

    const Cell& at(int row, int column) const { return cells[row - 1][column - 1]; }
    Cell& at(int row, int column) { return cells[row - 1][column - 1]; }
};

}  // namespace kalvix
