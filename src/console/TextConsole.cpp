#include "console/TextConsole.h"

#include <string>
#include <utility>

#include "console/Colours.h"

namespace kalvix {

void TextConsole::setTextMode() {
    setColors(colour::normal, colour::black, colour::black);
    clearScreen();
}

void TextConsole::clearScreen() {
    const Cell blank{' ', Attribute::of(foreground_, background_)};
    for (auto& row : screen_.cells) {
        row.fill(blank);
    }
    screen_.cursorRow = 1;
    screen_.cursorColumn = 1;
}

void TextConsole::setColors(int foreground, std::optional<int> background,
                            std::optional<int> border) {
    foreground_ = foreground & 31;
    if (background) {
        background_ = *background & 7;
    }
    if (border) {
        screen_.border = *border & 15;
    }
}

void TextConsole::moveCursor(int row, int column) {
    if (row >= 1 && row <= Screen::rows) {
        screen_.cursorRow = row;
    }
    moveCursor(column);
}

void TextConsole::moveCursor(int column) {
    if (column >= 1 && column <= Screen::columns) {
        screen_.cursorColumn = column;
    }
}

void TextConsole::advanceRow() {
    screen_.cursorColumn = 1;
    if (screen_.cursorRow < Screen::rows) {
        ++screen_.cursorRow;
    } else {
        // A PC screen would scroll here; the model never does.
        ++scrollAttempts_;
    }
}

void TextConsole::putChar(unsigned char ch) {
    const int row = screen_.cursorRow;
    const int column = screen_.cursorColumn;
    if (row == Screen::rows || (row == Screen::rows - 1 && column == Screen::columns)) {
        ++forbiddenWrites_;
    }
    screen_.at(row, column) = Cell{ch, Attribute::of(foreground_, background_)};
    if (column == Screen::columns) {
        advanceRow();
    } else {
        ++screen_.cursorColumn;
    }
}

void TextConsole::printText(std::string_view text, bool newLine) {
    for (char c : text) {
        putChar(static_cast<unsigned char>(c));
    }
    if (newLine) {
        this->newLine();
    }
}

void TextConsole::printNumber(long number, bool newLine) {
    std::string text = number < 0 ? "-" : " ";
    text += std::to_string(number < 0 ? -number : number);
    text += ' ';
    printText(text, newLine);
}

void TextConsole::printSpaces(int count) {
    for (int i = 0; i < count; ++i) {
        putChar(' ');
    }
}

void TextConsole::newLine() {
    advanceRow();
}

void TextConsole::present() {
    terminal_.present(screen_);
}

std::string TextConsole::readKey() {
    if (pending_.empty()) {
        present();
        pending_ = terminal_.waitKey();
    }
    std::string first(1, pending_.front());
    pending_.erase(0, 1);
    return first;
}

std::string TextConsole::pollKey() {
    if (!pending_.empty()) {
        return std::exchange(pending_, {});
    }
    present();
    return terminal_.pollKey();
}

std::string TextConsole::waitKey() {
    if (!pending_.empty()) {
        return std::exchange(pending_, {});
    }
    present();
    return terminal_.waitKey();
}

void TextConsole::beep() {
    terminal_.beep();
}

}  // namespace kalvix
