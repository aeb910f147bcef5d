#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/CellFill.h"
#include "console/Screen.h"
#include "console/Terminal.h"

namespace kalvix {

// The 80x25 PC colour text screen and the one-key keyboard. Every operation
// acts on the screen model first; the terminal is shown the model only when
// the program is about to wait for a key.
class TextConsole {
  public:
    explicit TextConsole(Terminal& terminal) : terminal_(terminal) {}
    // A console that draws on a copy of `start`, in the given colours.
    TextConsole(Terminal& terminal, const Screen& start, int foreground, int background)
        : terminal_(terminal), screen_(start), foreground_(foreground), background_(background) {}

    // Start-up settings: colours 7 on 0, border 0, cleared screen.
    void setTextMode();
    void clearScreen();
    void setColors(int foreground, std::optional<int> background = std::nullopt,
                   std::optional<int> border = std::nullopt) {
        foreground_ = foreground & 31;
        if (background) {
            background_ = *background & 7;
        }
        if (border) {
            screen_.border = *border & 15;
        }
    }
    void moveCursor(int row, int column) {
        if (row >= 1 && row <= Screen::rows) {
            screen_.cursorRow = row;
        }
        moveCursor(column);
    }
    // Moves within the current row.
    void moveCursor(int column) {
        if (column >= 1 && column <= Screen::columns) {
            screen_.cursorColumn = column;
        }
    }
    // Here, with the common case of putChars, so that the formatter's lines
    // and the stages' texts reach the cells without a call.
    void printText(std::string_view text, bool newLine = false) {
        putChars(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        if (newLine) {
            advanceRow();
        }
    }
    // Plain number form: a sign place (space or "-"), the digits, one space.
    void printNumber(long number, bool newLine = false);
    void printSpaces(int count);
    void newLine();

    // Each read names the prompt it waits at; the terminal is told it before
    // the screen is shown (Terminal::promptWaits).
    //
    // One character per call; an extended key arrives over two calls (zero,
    // then the scan-code character).
    std::string readKey(Prompt prompt);
    // Never waits: an empty text when no key waits, else the whole key text.
    std::string pollKey(Prompt prompt);
    // Waits for the next whole key text (an extended key as two characters).
    // This is the non-busy form of "poll until a key arrives".
    std::string waitKey(Prompt prompt);
    // A whole key already typed, taken without showing the screen (the
    // terminal is told the prompt, as at any wait); empty when none is
    // there. Never waits: a stage acts on keys typed ahead before it draws
    // what they change, and the next wait shows the result once.
    std::string typedAheadKey(Prompt prompt);
    void beep();

    // Whether the terminal shows a prompt's choices, and their data for the
    // next wait (a JSON object, made only when it does).
    bool wantsPromptData() const { return terminal_.takesPromptData(); }
    void offerPromptData(std::string_view json) { terminal_.promptData(json); }

    const Screen& screen() const { return screen_; }
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    int cursorRow() const { return screen_.cursorRow; }
    int cursorColumn() const { return screen_.cursorColumn; }

    // Writes to row 25 or to the last cell of row 24, and attempts to move
    // past the bottom of the screen; the program's layouts make none.
    int forbiddenWrites() const { return forbiddenWrites_; }
    int scrollAttempts() const { return scrollAttempts_; }

  private:
    // Writes `count` characters at the cursor, a row at a time.
    void putChars(const unsigned char* text, std::size_t count) {
        const Attribute attr = Attribute::of(foreground_, background_);
        // Most texts end within the row they start in, above the last two rows.
        const int startColumn = screen_.cursorColumn;
        if (screen_.cursorRow < Screen::rows - 1 &&
            count < static_cast<std::size_t>(Screen::columns - startColumn + 1)) {
            fillCells(&screen_.at(screen_.cursorRow, startColumn), text, count, attr);
            screen_.cursorColumn = startColumn + static_cast<int>(count);
            return;
        }
        putRows(text, count, attr);
    }
    // The same for texts that reach the end of a row or the last rows, kept
    // apart so that the common case needs no saved registers.
    void putRows(const unsigned char* text, std::size_t count, Attribute attr);
    void advanceRow() {
        screen_.cursorColumn = 1;
        if (screen_.cursorRow < Screen::rows) {
            ++screen_.cursorRow;
        } else {
            // A PC screen would scroll here; the model never does.
            ++scrollAttempts_;
        }
    }
    void present(Prompt prompt);

    Terminal& terminal_;
    Screen screen_{};
    int foreground_ = 7;
    int background_ = 0;
    // The rest of an extended key whose first character readKey has returned.
    std::string pending_;
    int forbiddenWrites_ = 0;
    int scrollAttempts_ = 0;
};

}  // namespace kalvix
