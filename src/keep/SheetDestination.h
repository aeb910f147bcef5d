#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/Screen.h"
#include "driver/PreparedSheet.h"
#include "files/Environment.h"
#include "keep/KeptSheetName.h"
#include "record/RunRecord.h"

namespace kalvix {

// Where the screen print goes when it is the standard output.
inline constexpr std::string_view printToStandardOutput = "-";

// After the place of a kept sheet, on its line: how the player names the
// character.
inline constexpr std::string_view keptSheetNamingHint = " (to name it: kalvix --name FILE NAME)";

// Exit status of a run in which a prepared sheet could not be written.
inline constexpr int printFailedStatus = 1;

// What the player reads when "--print-to -" had no sheet to print.
inline constexpr std::string_view noSheetNote =
    "kalvix: no sheet was prepared; strike P at the closing prompt to print one";

// Checks, before the game starts, that the screen print can be written to
// `destination` ("-" always can): its folder exists and may be written to, the
// file, if it exists already, is a writable regular file with no other hard
// link, and a symbolic link is one checkReplaceTarget follows. Creates and
// changes nothing. Returns a message for the player when it cannot.
std::optional<std::string> checkPrintDestination(const std::string& destination);

// True for a print file that gets the JSON form: a name that ends in .json, in
// any case (hero.JSON too).
bool printsJson(const std::string& destination);

// The screen print: takes each prepared sheet and puts it where the command
// line said. A file (text, or JSON for a name ending in .json) is replaced at
// once. For "-" the last sheet waits until `finish`, since during the game
// the terminal is drawn on and standard output may be that same terminal. In
// the kept-sheets folder each character gets its own pair of files, which
// a second preparation of the same character replaces.
class SheetDestination {
  public:
    // To the kept-sheets folder (nothing when it cannot be known); `now`
    // gives the local time for the name of a newly kept character.
    struct KeptSheets {
        std::optional<std::string> folder;
        std::function<LocalDateTime()> now;
        Environment environment;
    };

    // To a file or "-". What the start-up check could not foresee (the folder
    // removed later, a pipe put in the file's place, a link planted in a
    // shared folder) does not lose the sheet: when `fallback` is given, a
    // sheet the file did not take is kept there instead, and `finish` names
    // both the failure and the kept file. Also removes what an earlier run
    // killed while it wrote may have left in the print file's folder (see
    // removeStaleTemporaries).
    explicit SheetDestination(std::string destination, std::optional<KeptSheets> fallback = {});
    explicit SheetDestination(KeptSheets kept) : kept_(std::move(kept)) {}

    void sheetPrepared(const PreparedSheet& prepared, const RunRecord& record);

    // After the terminal is restored: writes the waiting sheet to `out` for
    // "-" (or, after a game that ended normally, says on `err` that none was
    // prepared), names the kept files and reports to `err` a sheet that could
    // not be written. Returns 0, or printFailedStatus when some prepared sheet
    // was not written.
    int finish(std::ostream& out, std::ostream& err, bool gameEndedNormally = true);

  private:
    bool toStandardOutput() const;
    // Keeps the sheet in `kept`; returns the failure, if any.
    std::optional<std::string> keep(const KeptSheets& kept, const PreparedSheet& prepared,
                                    const RunRecord& record);
    void failed(std::string why);

    std::string destination_;
    std::optional<KeptSheets> kept_;
    std::optional<KeptSheets> fallback_;
    std::optional<std::string> waitingSheet_;
    // The name of the character being kept, and every kept text file in order.
    std::optional<std::string> keptName_;
    // Whether what a killed program left in the kept-sheets folder was removed.
    bool keptFolderSwept_ = false;
    std::vector<std::string> keptFiles_;
    // The most recent write failure and how many sheets were lost.
    std::optional<std::string> failure_;
    int failures_ = 0;
};

}  // namespace kalvix
