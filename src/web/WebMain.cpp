// The program in a web page: the same game as on a terminal, over the page's
// grid and keyboard, recorded as on a terminal so that a prepared sheet
// downloads as the same text and JSON files and is kept in the browser;
// started again whenever the player asks, or with a character the page
// opens (a kept one, a sheet file, a link), replayed up to its prepared
// sheet, from where the player goes on.
#include "dice/Clock.h"
#include "record/GameSession.h"
#include "web/BrowserTerminal.h"
#include "web/PageCharacters.h"

int main() {
    using namespace kalvix;
    BrowserTerminal terminal;
    PageCharacters characters(terminal);
    const SystemClock clock;
    for (;;) {
        characters.newRun();
        const std::optional<RunRecord> replay = characters.takeReplay();
        GameSetup setup;
        setup.replay = replay ? &*replay : nullptr;
        setup.sheetPrepared = [&](const PreparedSheet& prepared, const RunRecord& record) {
            characters.prepared(prepared, record);
        };
        setup.sheetReplayed = [&](const PreparedSheet& prepared, const RunRecord& record,
                                  bool recordEnd) {
            if (recordEnd) {
                characters.replayed(prepared, record);
            }
        };
        Screen last;
        setup.ended = [&last](const Screen& screen) { last = screen; };
        const RunResult result = playGame(terminal, clock, setup);
        // The page asked for another character: it starts at once.
        if (result.ending == Ending::TerminalLost) {
            continue;
        }
        terminal.ended(last, result.ending == Ending::ScreenKept);
    }
}
