// The program in a web page: the same game as on a terminal, over the page's
// grid and keyboard, recorded as on a terminal so that a prepared sheet
// downloads as the same text and JSON files; started again whenever the
// player asks.
#include "dice/Clock.h"
#include "print/SheetDownload.h"
#include "record/GameSession.h"
#include "web/BrowserTerminal.h"

int main() {
    using namespace kalvix;
    BrowserTerminal terminal;
    const SystemClock clock;
    for (;;) {
        SheetDownloads downloads;
        GameSetup setup;
        setup.sheetPrepared = [&](const PreparedSheet& prepared, const RunRecord& record) {
            const SheetDownload files = downloads.prepared(prepared, record, localDateTimeNow());
            terminal.offerSheet(files.textName, files.text, files.jsonName, files.json);
        };
        Screen last;
        setup.ended = [&last](const Screen& screen) { last = screen; };
        const RunResult result = playGame(terminal, clock, setup);
        terminal.ended(last, result.ending == Ending::ScreenKept);
    }
}
