#include "app/CharacterSources.h"

#include <filesystem>
#include <new>

#include "app/Options.h"
#include "app/ReplayCheck.h"
#include "files/LineOfFile.h"
#include "files/RegularFileRead.h"
#include "record/CodeText.h"
#include "record/RecordCode.h"
#include "text/QuotedName.h"

namespace kalvix {

namespace {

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

// How much of an argument that names no file a message shows.
constexpr std::size_t shownArgumentLength = 64;

// Whether looking `argument` up as a path finds that nothing is there, or
// that nothing could be: a missing name or folder, or a name longer than a
// file's may be (a share code or a link of some hundreds of characters).
// Any other failure (no permission, a loop of links) is a file's, for
// reading it to report.
bool namesNoFile(const std::string& argument) {
    std::error_code error;
    return std::filesystem::symlink_status(argument, error).type() ==
               std::filesystem::file_type::not_found ||
           error == std::errc::filename_too_long;
}

// Whether a file's text holds more than one sheet, a line each, as a batch
// writes them.
bool holdsJsonLines(std::string_view text) {
    return text.find("}\n{") != std::string::npos || text.find("}\r\n{") != std::string::npos;
}

// The character of one line of a JSON Lines file, checked.
std::variant<FinishedCharacter, SourceRefusal> lineCharacter(const std::string& text,
                                                             const std::string& refusal) {
    try {
        ReplayCheck check = checkReplay(readSheetFile(text));
        if (check.problem) {
            return SourceRefusal{refusal + ": " + *check.problem,
                                 check.mismatch ? mismatchStatus : usageErrorStatus};
        }
        return std::move(check.finished);
    } catch (const BadRecord& bad) {
        return SourceRefusal{refusal + ": " + bad.what(), usageErrorStatus};
    } catch (const std::bad_alloc&) {
        return SourceRefusal{refusal + ": there is not enough memory to read it",
                             usageErrorStatus};
    } catch (const std::exception& unexpected) {
        return SourceRefusal{refusal + ": " + quotedName(unexpected.what(), 200),
                             usageErrorStatus};
    }
}

// Every line of a JSON Lines file onto `characters`; blank lines are none.
std::optional<SourceRefusal> addEveryLine(const std::string& path, const std::string& failing,
                                          std::vector<FinishedCharacter>& characters) {
    std::optional<SourceRefusal> refusal;
    const auto unread = readEachLineOfFile(path, sheetFileLimit, [&](std::int64_t number,
                                                                      std::string& text) {
        if (text.find_first_not_of(" \t") == std::string::npos) {
            return true;
        }
        auto character =
            lineCharacter(text, failing + " line " + std::to_string(number) + " of " +
                                    quotedName(path));
        if (auto* refused = std::get_if<SourceRefusal>(&character)) {
            refusal = std::move(*refused);
            return false;
        }
        characters.push_back(std::move(std::get<FinishedCharacter>(character)));
        return true;
    });
    if (unread) {
        return SourceRefusal{"cannot read " + quotedName(path) + ": " + *unread, usageErrorStatus};
    }
    return refusal;
}

// Whether `path` is a file of JSON Lines: too long for one sheet, or holding
// one after another.
bool isJsonLinesFile(const std::string& path) {
    const RegularFile file(path);
    if (file.refusal()) {
        return false;
    }
    if (file.size() > sheetFileLimit) {
        return true;
    }
    const RegularFileRead read = readRegularFile(path, sheetFileLimit);
    return !read.refusal && holdsJsonLines(read.contents);
}

}  // namespace

std::variant<ReplaySource, SourceRefusal> replaySource(const std::string& argument,
                                                       const std::string& failing,
                                                       std::optional<std::int64_t> line) {
    const bool noFile = namesNoFile(argument);
    const auto code = !line && noFile ? codeOf(argument) : std::nullopt;
    // A text that names no file may be of any length (a code or a link cut
    // or mistyped): a message shows its start.
    const std::string shownArgument =
        noFile ? quotedName(argument, shownArgumentLength) : quotedName(argument);
    const std::string refusal = failing + " " + (code ? shownCode(*code) : shownArgument);
    // A sheet starting on a later line of the file: JSON Lines, as a batch writes them.
    bool jsonLines = false;
    try {
        ReplaySource source;
        if (code) {
            source.record = recordFromCode(codeOfLink(argument) ? decodedLinkCode(*code)
                                                                : std::string(*code));
        } else if (line) {
            const LineOfFile read = readLineOfFile(argument, *line, sheetFileLimit);
            if (read.refusal) {
                return SourceRefusal{"cannot read " + shownArgument + ": " + *read.refusal,
                                     usageErrorStatus};
            }
            source.file = readSheetFile(read.text);
        } else {
            const RegularFileRead read = readRegularFile(argument, sheetFileLimit);
            if (read.refusal) {
                return SourceRefusal{"cannot read " + shownArgument + ": " + *read.refusal,
                                     usageErrorStatus};
            }
            jsonLines = holdsJsonLines(read.contents);
            source.file = readSheetFile(read.contents);
        }
        ReplayCheck check = source.file ? checkReplay(*source.file, source.prepared)
                                        : checkReplay(source.record, source.prepared);
        if (check.problem) {
            return SourceRefusal{refusal + ": " + *check.problem,
                                 check.mismatch ? mismatchStatus : usageErrorStatus};
        }
        if (source.file) {
            // Checked: the rows and values are done with, the record is played.
            source.record = std::move(source.file->record);
        }
        source.character = std::move(check.character);
        source.finished = std::move(check.finished);
        return source;
    } catch (const BadRecord& bad) {
        return SourceRefusal{
            refusal + ": " + bad.what() +
                (jsonLines ? "; it holds a sheet on each line: name one with --line N" : ""),
            usageErrorStatus};
    } catch (const std::bad_alloc&) {
        return SourceRefusal{refusal + ": there is not enough memory to read it",
                             usageErrorStatus};
    } catch (const std::exception& unexpected) {
        return SourceRefusal{refusal + ": " + quotedName(unexpected.what(), 200),
                             usageErrorStatus};
    }
}

std::variant<std::vector<FinishedCharacter>, SourceRefusal> loadCharacters(
    const std::vector<std::string>& sources, std::optional<std::int64_t> line,
    const std::string& failing) {
    std::vector<FinishedCharacter> characters;
    for (const std::string& source : sources) {
        if (!line && !namesNoFile(source) && isJsonLinesFile(source)) {
            if (auto refusal = addEveryLine(source, failing, characters)) {
                return std::move(*refusal);
            }
            continue;
        }
        auto one = replaySource(source, failing, namesNoFile(source) ? std::nullopt : line);
        if (auto* refusal = std::get_if<SourceRefusal>(&one)) {
            return std::move(*refusal);
        }
        characters.push_back(std::move(std::get<ReplaySource>(one).finished));
    }
    return characters;
}

}  // namespace kalvix
