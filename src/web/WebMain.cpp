// The program in a web page: the same run as on a terminal, over the page's
// grid and keyboard, started again whenever the player asks.
#include "app/ScreenText.h"
#include "console/TextConsole.h"
#include "dice/Clock.h"
#include "dice/Dice.h"
#include "driver/Driver.h"
#include "web/BrowserTerminal.h"

int main() {
    using namespace kalvix;
    BrowserTerminal terminal;
    const auto sheetPrepared = [&terminal](const PreparedSheet& sheet) {
        terminal.offerSheet("kalvix-sheet.txt", screenText(sheet.screen), "", "");
    };
    for (;;) {
        SystemClock clock;
        Dice dice(clock);
        TextConsole console(terminal);
        const RunResult result = runProgram(console, dice, sheetPrepared);
        terminal.ended(result.ending == Ending::ScreenKept);
    }
}
