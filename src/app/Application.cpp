#include "app/Application.h"

#include <unistd.h>

#include <filesystem>
#include <new>
#include <optional>
#include <random>
#include <variant>

#include "app/GenerateCommand.h"
#include "app/Options.h"
#include "app/ReplayCheck.h"
#include "text/QuotedName.h"
#include "keep/KeptSheetsFolder.h"
#include "files/LineOfFile.h"
#include "files/RegularFileRead.h"
#include "sheetfile/SheetFile.h"
#include "sheetfile/SheetJson.h"
#include "keep/SheetDestination.h"
#include "record/CodeText.h"
#include "record/RecordCode.h"

namespace kalvix {

namespace {

constexpr int mismatchStatus = 1;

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

// A character to replay, from what --replay or --code names, checked.
struct ReplaySource {
    RunRecord record;
    // When the source is a sheet file: the file, for the rows it holds.
    std::optional<SheetFile> file;
    // The character's own record, from its title screen.
    RunRecord character;
    // What the checked sheet says of itself.
    bool keptWithoutP = false;
    int bonusPointsAdded = 0;
};

struct Refusal {
    std::string message;
    int status;
};

// Whether an argument that names no file is a share code: a link (anything
// with a '#', the code after it) or a text that starts with the code's mark
// and cannot be a path.
std::optional<std::string_view> codeOf(std::string_view argument) {
    if (const auto code = codeOfLink(argument)) {
        return code;
    }
    if (argument.starts_with(codeMark) && argument.find_first_of("/.") == std::string::npos) {
        return argument;
    }
    return std::nullopt;
}

// Reads and checks the character `argument` names: an existing file is a
// sheet file, else a code or a link may be. `failing` starts each message
// ("cannot replay"). Both are outside input: whatever goes wrong on the way,
// even running out of memory, is a refusal, never the end of the program.
std::variant<ReplaySource, Refusal> replaySource(const std::string& argument,
                                                 const std::string& failing,
                                                 std::optional<std::int64_t> line = {}) {
    std::error_code error;
    const auto code = !line && std::filesystem::symlink_status(argument, error).type() ==
                                   std::filesystem::file_type::not_found
                          ? codeOf(argument)
                          : std::nullopt;
    const std::string refusal = failing + " " + (code ? shownCode(*code) : quotedName(argument));
    // A sheet starting on a later line of the file: JSON Lines, as a batch writes them.
    bool jsonLines = false;
    try {
        ReplaySource source;
        if (code) {
            source.record = recordFromCode(*code);
        } else if (line) {
            const LineOfFile read = readLineOfFile(argument, *line, sheetFileLimit);
            if (read.refusal) {
                return Refusal{"cannot read " + quotedName(argument) + ": " + *read.refusal,
                               usageErrorStatus};
            }
            source.file = readSheetFile(read.text);
        } else {
            const RegularFileRead read = readRegularFile(argument, sheetFileLimit);
            if (read.refusal) {
                return Refusal{"cannot read " + quotedName(argument) + ": " + *read.refusal,
                               usageErrorStatus};
            }
            jsonLines = read.contents.find("}\n{") != std::string::npos;
            source.file = readSheetFile(read.contents);
        }
        ReplayCheck check = source.file ? checkReplay(*source.file) : checkReplay(source.record);
        if (check.problem) {
            return Refusal{refusal + ": " + *check.problem,
                           check.mismatch ? mismatchStatus : usageErrorStatus};
        }
        if (source.file) {
            // Checked: the rows and values are done with, the record is played.
            source.record = std::move(source.file->record);
        }
        source.character = std::move(check.character);
        source.keptWithoutP = check.keptWithoutP;
        source.bonusPointsAdded = check.bonusPointsAdded;
        return source;
    } catch (const BadRecord& bad) {
        return Refusal{
            refusal + ": " + bad.what() +
                (jsonLines ? "; it holds a sheet on each line: name one with --line N" : ""),
            usageErrorStatus};
    } catch (const std::bad_alloc&) {
        return Refusal{refusal + ": there is not enough memory to read it", usageErrorStatus};
    } catch (const std::exception& unexpected) {
        return Refusal{refusal + ": " + quotedName(unexpected.what(), 200), usageErrorStatus};
    }
}

// --code: the code of a checked character on standard output.
int writeCode(const std::string& argument, std::optional<std::int64_t> line, std::ostream& out,
              std::ostream& err) {
    const auto source = replaySource(argument, "cannot give the code of", line);
    if (const auto* refusal = std::get_if<Refusal>(&source)) {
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

// What the player reads after a replay about the character it replayed: how
// it was kept, and the points "!" gave its pool, which a game master wants
// to know of a shared character.
void describeReplayed(const ReplaySource& replay, std::ostream& err) {
    if (replay.keptWithoutP) {
        err << "kalvix: the replayed sheet was kept without P, as its closing prompts were left\n";
    }
    if (replay.bonusPointsAdded != 0) {
        err << "kalvix: \"!\" added " << replay.bonusPointsAdded
            << " points to the replayed character's bonus pool\n";
    }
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
        if (const auto* refusal = std::get_if<Refusal>(&source)) {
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
        // Checked above: the replay ends at the sheet of the file.
        replayWithoutTerminal(replay->record, setup.sheetPrepared);
    } else {
        gameStatus = host.play(setup);
    }
    const int printStatus = print ? print->finish(out, err, gameStatus == 0) : 0;
    if (replay) {
        describeReplayed(*replay, err);
    }
    err.flush();
    return gameStatus != 0 ? gameStatus : printStatus;
}

}  // namespace kalvix
