#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/ReplayCheck.h"
#include "record/RunRecord.h"
#include "sheetfile/FinishedCharacter.h"
#include "sheetfile/SheetFile.h"

namespace kalvix {

// Exit status of a replay that arrives at another sheet than its file's.
inline constexpr int mismatchStatus = 1;

// Why a SOURCE could not be used: one line for the player (without the
// program's name) and the exit status it ends with.
struct SourceRefusal {
    std::string message;
    int status;
};

// A character to replay, from what --replay or --code names, checked.
struct ReplaySource {
    RunRecord record;
    // When the source is a sheet file: the file, for the rows it holds.
    std::optional<SheetFile> file;
    // The character's own record, from its title screen.
    RunRecord character;
    // The character as its replay prepared it, with the file's name.
    FinishedCharacter finished;
    // The sheet its replay prepared, to print without replaying it again.
    std::optional<KeptPreparedSheet> prepared;
};

// Reads and checks the character `argument` names: an existing file is a
// sheet file (line `line` of it for JSON Lines), else a code or a link may
// be. `failing` starts each message ("cannot replay"). Both are outside
// input: whatever goes wrong on the way, even running out of memory, is a
// refusal, never the end of the program.
std::variant<ReplaySource, SourceRefusal> replaySource(const std::string& argument,
                                                       const std::string& failing,
                                                       std::optional<std::int64_t> line = {});

// The characters of the SOURCEs that --export, --roster and --compare take,
// in order, each checked by replaying it: what --replay takes (a JSON sheet
// file, a share code, a link), and files of JSON Lines, whose every line is
// a character (only line `line` with --line, of every file given). The
// first SOURCE or line that cannot be used refuses the lot, saying which and
// why.
std::variant<std::vector<FinishedCharacter>, SourceRefusal> loadCharacters(
    const std::vector<std::string>& sources, std::optional<std::int64_t> line,
    const std::string& failing);

}  // namespace kalvix
