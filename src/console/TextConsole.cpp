#include "console/TextConsole.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

#include "console/CellFill.h"
#include "console/Colours.h"

namespace kalvix {

void TextConsole::setTextMode() {
    setColors(colour::normal, colour::black, colour::black);
    clearScreen();
}

void TextConsole::clearScreen() {
    // One blank row copied into each, in place of a loop over 2,000 cells
    // that the compiler left a cell at a time: a few per cent of a whole
    // character played headless, which clears the screen three times.
    std::array<Cell, Screen::columns> blankRow;
    blankRow.fill(Cell{' ', Attribute::of(foreground_, background_)});
    for (auto& row : screen_.cells) {
        std::memcpy(row.data(), blankRow.data(), sizeof blankRow);
    }
    screen_.cursorRow = 1;
    screen_.cursorColumn = 1;
}

void TextConsole::putRows(const unsigned char* text, std::size_t count, Attribute attr) {
    while (count > 0) {
        // The rest of the text, or as much of it as the row holds.
        const int row = screen_.cursorRow;
        const int column = screen_.cursorColumn;
        const auto run = std::min(count, static_cast<std::size_t>(Screen::columns - column + 1));
        const int lastColumn = column + static_cast<int>(run) - 1;
        if (row == Screen::rows) {
            forbiddenWrites_ += static_cast<int>(run);
        } else if (row == Screen::rows - 1 && lastColumn == Screen::columns) {
            ++forbiddenWrites_;
        }
        fillCells(&screen_.at(row, column), text, run, attr);
        text += run;
        count -= run;
        if (lastColumn == Screen::columns) {
            advanceRow();
        } else {
            screen_.cursorColumn = lastColumn + 1;
        }
    }
}

void TextConsole::printNumber(long number, bool newLine) {
    const unsigned long magnitude =
        number < 0 ? 0ul - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
    std::array<char, 24> text;
    text[0] = number < 0 ? '-' : ' ';
    char* end = std::to_chars(text.data() + 1, text.data() + text.size() - 1, magnitude).ptr;
    *end++ = ' ';
    printText(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())), newLine);
}

void TextConsole::printSpaces(int count) {
    static constexpr std::array<unsigned char, Screen::columns> spaces = [] {
        std::array<unsigned char, Screen::columns> row{};
        row.fill(' ');
        return row;
    }();
    for (; count > 0; count -= Screen::columns) {
        putChars(spaces.data(), static_cast<std::size_t>(std::min(count, Screen::columns)));
    }
}

void TextConsole::newLine() {
    advanceRow();
}

void TextConsole::present(Prompt prompt) {
    terminal_.promptWaits(prompt);
    terminal_.present(screen_);
}

std::string TextConsole::readKey(Prompt prompt) {
    if (pending_.empty()) {
        present(prompt);
        pending_ = terminal_.waitKey();
    }
    std::string first(1, pending_.front());
    pending_.erase(0, 1);
    return first;
}

std::string TextConsole::pollKey(Prompt prompt) {
    if (!pending_.empty()) {
        return std::exchange(pending_, {});
    }
    present(prompt);
    return terminal_.pollKey();
}

std::string TextConsole::waitKey(Prompt prompt) {
    if (!pending_.empty()) {
        return std::exchange(pending_, {});
    }
    present(prompt);
    return terminal_.waitKey();
}

std::string TextConsole::typedAheadKey(Prompt prompt) {
    if (!pending_.empty()) {
        return std::exchange(pending_, {});
    }
    if (!terminal_.keyWaiting()) {
        return {};
    }
    terminal_.promptWaits(prompt);
    return terminal_.pollKey();
}

void TextConsole::beep() {
    terminal_.beep();
}

}  // namespace kalvix
