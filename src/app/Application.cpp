#include "app/Application.h"

#include <optional>

#include "app/Options.h"
#include "app/SheetPrint.h"

namespace kalvix {

int runApplication(const std::vector<std::string>& arguments, const PlayGame& play,
                   std::ostream& out, std::ostream& err) {
    const CommandLine line = parseCommandLine(arguments);
    if (line.exitNow) {
        out << line.standardOutput << std::flush;
        err << line.standardError << std::flush;
        // Help shown into a full disk or a closed pipe was not shown.
        if (!out) {
            err << "kalvix: cannot write to standard output\n" << std::flush;
            return printFailedStatus;
        }
        return *line.exitNow;
    }

    std::optional<SheetPrint> print;
    SheetPreparedHook hook;
    if (line.printTo) {
        if (auto refusal = checkPrintDestination(*line.printTo)) {
            err << "kalvix: " << *refusal << "\n" << std::flush;
            return usageErrorStatus;
        }
        print.emplace(*line.printTo);
        hook = [&print](const Screen& screen) { print->sheetPrepared(screen); };
    }

    const int gameStatus = play(hook);
    const int printStatus = print ? print->finish(out, err) : 0;
    return gameStatus != 0 ? gameStatus : printStatus;
}

}  // namespace kalvix
