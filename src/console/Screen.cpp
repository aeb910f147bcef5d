#include "console/Screen.h"

namespace kalvix {

std::string Screen::rowText(int row) const {
    std::string text;
    text.reserve(columns);
    for (const Cell& cell : cells[row - 1]) {
        text.push_back(static_cast<char>(cell.ch));
    }
    return text;
}

}  // namespace kalvix
