// The floor for the terminal measurements: the least a curses program can do
// for what KALVIX does at its first screen and in the adjustment. It draws an
// 80x24 screen of text with a highlighted line, moves the highlight one line
// on Down and Up (wrapping, like the adjustment's bar), and ends on ESC with
// curses' own escape delay of 25 ms. The first screen ends with the same
// text as the class menu, so that the same script can tell when it stands.
#include <curses.h>

#include <cstdlib>

namespace {

constexpr int barRows = 6;
constexpr int firstBarRow = 4;
constexpr int defaultEscapeDelayMs = 25;

void drawBar(int index, bool on) {
    mvchgat(firstBarRow + index, 0, 21, on ? A_REVERSE : A_NORMAL, 0, nullptr);
}

}  // namespace

int main() {
    if (initscr() == nullptr) {
        return 1;
    }
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    // Cursor keys in both cursor modes, as KALVIX takes them.
    define_key("\033[A", KEY_UP);
    define_key("\033[B", KEY_DOWN);
    if (std::getenv("ESCDELAY") == nullptr) {
        set_escdelay(defaultEscapeDelayMs);
    }
    // About as much text as KALVIX's first screen.
    for (int row = 0; row < 23; ++row) {
        if (row < firstBarRow || row >= firstBarRow + barRows) {
            mvprintw(row, 0, "Line %2d: a row of text in the terminal's colours.", row + 1);
        }
    }
    for (int i = 0; i < barRows; ++i) {
        mvprintw(firstBarRow + i, 0, "Characteristic %d  - %2d", i + 1, 10 * i + 7);
    }
    mvaddstr(23, 0, "            F.)  Astronaut");
    int bar = 0;
    drawBar(bar, true);
    refresh();
    for (;;) {
        const int key = getch();
        if (key == 27 || key == ERR) {
            break;
        }
        if (key == KEY_DOWN || key == KEY_UP) {
            drawBar(bar, false);
            bar = (bar + (key == KEY_DOWN ? 1 : barRows - 1)) % barRows;
            drawBar(bar, true);
            refresh();
        }
    }
    endwin();
    return 0;
}
