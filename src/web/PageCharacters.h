#pragma once

#include <optional>

#include "driver/PreparedSheet.h"
#include "keep/SheetDownload.h"
#include "record/RunRecord.h"
#include "web/BrowserTerminal.h"

namespace kalvix {

// The page's characters: every sheet the player prepares is offered for
// download and kept in the browser for the page's Characters list (by
// web/characters.js), with its share code; a character the page asks to see
// again (from that list, a sheet file or a link) is checked first and then
// replayed as the next run.
class PageCharacters {
  public:
    explicit PageCharacters(BrowserTerminal& terminal) : terminal_(terminal) {}

    // A new run: its characters are named and kept afresh.
    void newRun();
    // The player prepared the sheet, or left the finished sheet without P:
    // offered, and kept in the browser.
    void prepared(const PreparedSheet& prepared, const RunRecord& record);
    // The replay prepared the sheet it ends at: offered, not kept again.
    void replayed(const PreparedSheet& prepared, const RunRecord& record);

    // The checked character to replay next, if the page asked for one (see
    // PageOpen.cpp): its own record, from its title screen.
    static std::optional<RunRecord> takeReplay();
    static void replayNext(RunRecord character);

  private:
    void offer(const PreparedSheet& prepared, const RunRecord& record, bool keep);

    BrowserTerminal& terminal_;
    SheetDownloads downloads_;
    // The entry of Characters this run kept the character being prepared
    // in (0 for none yet), which a second P rewrites; numbered afresh for
    // every character kept in this visit to the page.
    int entry_ = 0;
};

}  // namespace kalvix
