#include "app/Application.h"

#include <unistd.h>

#include <optional>
#include <random>
#include <variant>

#include "app/CharacterSources.h"
#include "app/ExportCommand.h"
#include "app/GenerateCommand.h"
#include "app/NameCommand.h"
#include "app/Options.h"
#include "app/PartyCommands.h"
#include "app/ReplayCheck.h"
#include "keep/KeptSheetsFolder.h"
#include "keep/SheetDestination.h"
#include "record/RecordCode.h"
#include "sheetfile/SheetFile.h"
#include "sheetfile/SheetJson.h"
#include "text/QuotedName.h"

namespace kalvix {

namespace {

std::uint32_t systemRandomState() {
    std::random_device source;
    return source() % Dice::modulus;
}

std::uint64_t systemRandomSeed() {
    std::random_device source;
    return (std::uint64_t{source()} << 32) | source();
}

int refuse(std::ostream& err, const std::string& message, int status) {
    err << "kalvix: " << message << "\n" << std::flush;
    return status;
}

// What the player reads after a replay about the character it replayed: how
// it was kept, and the points "!" gave its pool, which a game master wants
// to know of a shared character.
void describeReplayed(const FinishedCharacter& replayed, std::ostream& err) {
    if (replayed.keptWithoutP) {
        err << "kalvix: the replayed sheet was kept without P, as its closing prompts were left\n";
    }
    if (replayed.sheet.bonusPointsAdded != 0) {
        err << "kalvix: \"!\" added " << replayed.sheet.bonusPointsAdded
            << " points to the replayed character's bonus pool\n";
    }
}

// --code: the code of a checked character on standard output.
int writeCode(const std::string& argument, std::optional<std::int64_t> line, std::ostream& out,
              std::ostream& err) {
    const auto source = replaySource(argument, "cannot give the code of", line);
    if (const auto* refusal = std::get_if<SourceRefusal>(&source)) {
        return refuse(err, refusal->message, refusal->status);
    }
    try {
        out << recordCode(std::get<ReplaySource>(source).character) << "\n" << std::flush;
    } catch (const BadRecord& bad) {
        return refuse(err, "cannot give the code of " + quotedName(argument) + ": " + bad.what(),
                      usageErrorStatus);
    }
    if (!out) {
        return refuse(err, "cannot write to standard output", printFailedStatus);
    }
    return 0;
}

}  // namespace

Host systemHost(PlayGame play, std::function<bool()> hasTerminal) {
    return Host{std::move(play),
                std::move(hasTerminal),
                processEnvironment,
                localDateTimeNow,
                systemRandomState,
                systemRandomSeed,
                [] { return ::isatty(2) == 1; },
                [] { return ::isatty(1) == 1; }};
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
    if (line.compare) {
        return runCompare(line, host, out, err);
    }
    if (line.roster) {
        return runRoster(line, err);
    }
    if (line.nameSheet) {
        return nameSheet(*line.nameSheet, line.operands.front(), err);
    }
    if (line.exportFormat) {
        return runExport(line, out, err);
    }
    if (line.code) {
        if (line.replay || line.printTo || line.dice || !line.keep) {
            return refuse(err,
                          "--code goes with no other option but --line: it writes a code and ends",
                          usageErrorStatus);
        }
        return writeCode(*line.code, line.replayLine, out, err);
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

    std::optional<ReplaySource> replay;
    if (line.replay) {
        if (line.dice) {
            return refuse(err, "--dice does not go with --replay: the record says how its dice go",
                          usageErrorStatus);
        }
        auto source = replaySource(*line.replay, "cannot replay", line.replayLine);
        if (const auto* refusal = std::get_if<SourceRefusal>(&source)) {
            return refuse(err, refusal->message, refusal->status);
        }
        replay = std::move(std::get<ReplaySource>(source));
        setup.replay = &replay->record;
    }

    std::optional<SheetDestination> print;
    const SheetDestination::KeptSheets kept{keptSheetsFolder(host.environment), host.now,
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
        // Checked above: the replay ends at the sheet of the file, which the
        // check kept.
        if (setup.sheetPrepared) {
            setup.sheetPrepared(replay->prepared->view(), replay->character);
        }
    } else {
        gameStatus = host.play(setup);
    }
    const int printStatus = print ? print->finish(out, err, gameStatus == 0) : 0;
    if (replay) {
        describeReplayed(replay->finished, err);
        err.flush();
    }
    return gameStatus != 0 ? gameStatus : printStatus;
}

}  // namespace kalvix
