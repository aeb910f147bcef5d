#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "console/Screen.h"

namespace kalvix {

// Exit status of a run in which a prepared sheet could not be written.
inline constexpr int printFailedStatus = 1;

// Checks, before the game starts, that the screen print can be written to
// `destination` ("-" always can): its folder exists and may be written to, the
// file, if it exists already, is a writable regular file with no other hard
// link, and a symbolic link is one checkReplaceTarget follows. Creates and
// changes nothing. Returns a message for the player when it cannot.
std::optional<std::string> checkPrintDestination(const std::string& destination);

// The screen print: takes the screen each time the sheet stands prepared and
// puts its text where --print-to said. A file is replaced at once; for "-" the
// last sheet is kept until `finish`, since during the game the terminal is
// drawn on and standard output may be that same terminal.
class SheetPrint {
  public:
    // Also removes what an earlier run killed while it wrote may have left in
    // the print file's folder (see removeStaleTemporaries).
    explicit SheetPrint(std::string destination);

    void sheetPrepared(const Screen& screen);

    // After the terminal is restored: writes the kept sheet to `out` for "-"
    // and reports to `err` a sheet that could not be written. Returns 0, or
    // printFailedStatus when some prepared sheet was not written.
    int finish(std::ostream& out, std::ostream& err);

  private:
    bool toStandardOutput() const;

    std::string destination_;
    std::optional<std::string> keptSheet_;
    // The most recent write failure and how many sheets were lost.
    std::optional<std::string> failure_;
    int failures_ = 0;
};

}  // namespace kalvix
