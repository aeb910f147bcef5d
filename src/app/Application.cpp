#include "app/Application.h"

#include <unistd.h>

#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "app/GenerateCommand.h"
#include "app/Options.h"
#include "app/ReplayCheck.h"
#include "console/QuotedName.h"
#include "files/KeptSheetsFolder.h"
#include "files/LineOfFile.h"
#include "print/SheetFile.h"
#include "print/SheetJson.h"
#include "print/SheetPrint.h"

namespace kalvix {

namespace {

constexpr int mismatchStatus = 1;
// Far more than one sheet on a line takes (about 6 kB).
constexpr std::size_t longestSheetLine = 1 << 20;

std::uint32_t systemRandomState() {
    std::random_device source;
    return source() % Dice::modulus;
}

std::uint64_t systemRandomSeed() {
    std::random_device source;
    return (std::uint64_t{source()} << 32) | source();
}

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return text.str();
}

int refuse(std::ostream& err, const std::string& message, int status) {
    err << "kalvix: " << message << "\n" << std::flush;
    return status;
}

}  // namespace

Host systemHost(PlayGame play, std::function<bool()> hasTerminal) {
    return Host{std::move(play),
                std::move(hasTerminal),
                processEnvironment,
                localDateTimeNow,
                systemRandomState,
                systemRandomSeed,
                [] { return ::isatty(2) == 1; }};
}

int runApplication(const std::vector<std::string>& arguments, const Host& host, std::ostream& out,
                   std::ostream& err) {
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
    if (line.batch.count) {
        return runGenerate(line, host, out, err);
    }
    if (line.printTo) {
        if (auto refusal = checkPrintDestination(*line.printTo)) {
            return refuse(err, *refusal, usageErrorStatus);
        }
    }

    GameSetup setup;
    setup.dice = line.dice.value_or(DiceMode::Clock);
    if (setup.dice == DiceMode::Independent) {
        setup.startState = host.randomState();
    }

    std::optional<SheetFile> replay;
    if (line.replay) {
        if (line.dice) {
            return refuse(err, "--dice does not go with --replay: the record says how its dice go",
                          usageErrorStatus);
        }
        const std::string& path = *line.replay;
        std::optional<std::string> text;
        if (line.replayLine) {
            LineOfFile read = readLineOfFile(path, *line.replayLine, longestSheetLine);
            if (read.refusal) {
                return refuse(err, "cannot read " + quotedName(path) + ": " + *read.refusal,
                              usageErrorStatus);
            }
            text = std::move(read.text);
        } else {
            text = readWholeFile(path);
        }
        if (!text) {
            return refuse(err, "cannot read " + quotedName(path), usageErrorStatus);
        }
        try {
            replay = readSheetFile(*text);
        } catch (const BadRecord& bad) {
            // A document starting on a later line: JSON Lines, as a batch writes them.
            const bool jsonLines = !line.replayLine && text->find("}\n{") != std::string::npos;
            return refuse(
                err,
                "cannot replay " + quotedName(path) + ": " + bad.what() +
                    (jsonLines ? "; it holds a sheet on each line: name one with --line N" : ""),
                usageErrorStatus);
        }
        const ReplayCheck check = checkReplay(*replay);
        if (check.problem) {
            return refuse(err, "cannot replay " + quotedName(path) + ": " + *check.problem,
                          check.mismatch ? mismatchStatus : usageErrorStatus);
        }
        setup.replay = &replay->record;
    }

    std::optional<SheetPrint> print;
    const SheetPrint::KeptSheets kept{keptSheetsFolder(host.environment), host.now,
                                      host.environment};
    if (line.printTo) {
        print.emplace(*line.printTo, line.keep ? std::optional(kept) : std::nullopt);
    } else if (line.keep) {
        print.emplace(kept);
    }
    if (print) {
        setup.sheetPrepared = [&print](const PreparedSheet& prepared, const RunRecord& record) {
            print->sheetPrepared(prepared, record);
        };
    }

    int gameStatus = 0;
    if (replay && line.printTo && !host.hasTerminal()) {
        // Checked above: the replay ends at the sheet of the file.
        replayWithoutTerminal(replay->record, setup.sheetPrepared);
    } else {
        gameStatus = host.play(setup);
    }
    const int printStatus = print ? print->finish(out, err, gameStatus == 0) : 0;
    return gameStatus != 0 ? gameStatus : printStatus;
}

}  // namespace kalvix
