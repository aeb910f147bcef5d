#include "app/ReplayCheck.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "text/QuotedName.h"
#include "console/ScriptedTerminal.h"
#include "sheetfile/ScreenText.h"

namespace kalvix {

namespace {

// Stands for the time once the record's clock readings are used up.
class ClockRanOut : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
class NoMoreReadings : public Clock {
  public:
    TimeOfDay now() const override { throw ClockRanOut("no clock reading left"); }
};

struct ReplayEnd {
    bool clockRanOut = false;
    bool keysLeft = false;
    // Clock readings that no reseed took by the end of the record's keys:
    // not a record the program made.
    std::size_t readingsLeft = 0;
    bool endedPrepared = false;
};

// The record's end is reached when its keys are used up; a sheet prepared
// then is the one the record was made at.
ReplayEnd replay(const RunRecord& record, const RecordedSheetHook& atEnd) {
    ScriptedTerminal noKeys;
    NoMoreReadings noClock;
    ReplayEnd end;
    GameSetup setup;
    setup.replay = &record;
    setup.sheetReplayed = [&](const PreparedSheet& prepared, const RunRecord& sofar,
                              bool recordEnd) {
        end.endedPrepared = recordEnd;
        if (recordEnd && atEnd) {
            atEnd(prepared, sofar);
        }
    };
    setup.readingsLeft = [&end](std::size_t left) { end.readingsLeft = left; };
    try {
        const RunResult result = playGame(noKeys, noClock, setup);
        // The game ended by itself before the keys ran out.
        end.keysLeft = result.exitStatus != ScriptedTerminal::exhaustedStatus;
    } catch (const ClockRanOut&) {
        end.clockRanOut = true;
        end.endedPrepared = false;
    }
    return end;
}

}  // namespace

namespace {

// The first of the character's values in which the replayed sheet and the
// file differ; the rows are compared on their own, the record is what was
// replayed, the program and the format's version may be later ones, and the
// name is the player's, which no replay makes.
std::optional<std::string> firstDifferentValue(const JsonValue& replayed, const JsonValue& file) {
    constexpr std::array<std::string_view, 5> notValues = {"program", "formatVersion", "screen",
                                                           "record", "name"};
    const auto isValue = [&](const std::string& name) {
        return std::find(notValues.begin(), notValues.end(), name) == notValues.end();
    };
    for (const auto& [name, value] : replayed.members) {
        const JsonValue* other = file.find(name);
        if (isValue(name) && (other == nullptr || !(*other == value))) {
            return name;
        }
    }
    for (const auto& [name, value] : file.members) {
        if (isValue(name) && replayed.find(name) == nullptr) {
            return name;
        }
    }
    return std::nullopt;
}

// What is wrong with how a replay ended, if anything.
std::optional<std::string> endProblem(const ReplayEnd& end) {
    if (end.clockRanOut) {
        return "the record's clock readings run out before the sheet is prepared";
    }
    if (end.keysLeft) {
        return "the record ends the game instead of ending at a prepared sheet";
    }
    if (!end.endedPrepared) {
        return "the record's keys run out before the sheet is prepared";
    }
    return std::nullopt;
}

// A code has no rows to compare: a record with clock readings left over is
// refused as one the program never made (a sheet file's rows tell more).
std::optional<std::string> codeEndProblem(const ReplayEnd& end) {
    if (auto problem = endProblem(end)) {
        return problem;
    }
    if (end.readingsLeft > 0) {
        return "the record holds " + std::to_string(end.readingsLeft) +
               (end.readingsLeft == 1 ? " clock reading" : " clock readings") +
               " more than its game takes";
    }
    return std::nullopt;
}

// With `keep`, the prepared sheet is kept in `kept`; the page never asks
// for it, and its build holds only the checks that do not.
template <bool keep>
ReplayCheck checkRecord(const RunRecord& record, std::optional<KeptPreparedSheet>* kept) {
    ReplayCheck check;
    check.problem = codeEndProblem(
        replay(record, [&](const PreparedSheet& prepared, const RunRecord& sofar) {
            check.character = sofar;
            check.finished = finishedCharacter(prepared, sofar);
            if constexpr (keep) {
                kept->emplace(prepared);
            }
        }));
    if constexpr (keep) {
        if (check.problem) {
            kept->reset();
        }
    }
    return check;
}

template <bool keep>
ReplayCheck checkFile(const SheetFile& file, std::optional<KeptPreparedSheet>* kept) {
    std::vector<std::string> rows;
    JsonValue replayed;
    RunRecord character;
    FinishedCharacter finished;
    std::optional<KeptPreparedSheet> keptHere;
    const ReplayEnd end =
        replay(file.record, [&](const PreparedSheet& prepared, const RunRecord& sofar) {
            character = sofar;
            finished = finishedCharacter(prepared, sofar, file.name);
            const SheetRows sheetRows(prepared.screen);
            for (int row = 1; row <= SheetRows::count; ++row) {
                rows.emplace_back(sheetRows.row(row));
            }
            // The values as reading the file's text would give them, so that
            // the numbers compare as they were read; without the record,
            // which is not compared and may be long.
#if defined(__EMSCRIPTEN__)
            // The page reads JSON with the browser's own parser, so the text
            // costs it no code, where the value made without the text would
            // add 1 kB to its download.
            replayed = readSheetFile(sheetJsonText(prepared, sheetRows, RunRecord{})).document;
#else
            replayed = sheetJsonValue(prepared, sheetRows);
#endif
            if constexpr (keep) {
                keptHere.emplace(prepared);
            }
        });
    if (auto problem = endProblem(end)) {
        return {std::move(problem), false, {}, {}};
    }
    const auto differs =
        std::mismatch(rows.begin(), rows.end(), file.screen.begin(), file.screen.end()).first;
    if (differs != rows.end()) {
        const auto row = differs - rows.begin() + 1;
        return {
            "the replayed sheet differs from the file's \"screen\" at row " + std::to_string(row),
            true,
            {},
            {}};
    }
    if (const auto value = firstDifferentValue(replayed, file.document)) {
        return {"the replayed sheet differs from the file's " + quotedName(*value, 64), true, {},
                {}};
    }
    if constexpr (keep) {
        *kept = std::move(keptHere);
    }
    return {std::nullopt, false, std::move(character), std::move(finished)};
}

}  // namespace

ReplayCheck checkReplay(const RunRecord& record) {
    return checkRecord<false>(record, nullptr);
}
ReplayCheck checkReplay(const RunRecord& record, std::optional<KeptPreparedSheet>& prepared) {
    return checkRecord<true>(record, &prepared);
}
ReplayCheck checkReplay(const SheetFile& file) {
    return checkFile<false>(file, nullptr);
}
ReplayCheck checkReplay(const SheetFile& file, std::optional<KeptPreparedSheet>& prepared) {
    return checkFile<true>(file, &prepared);
}

void replayWithoutTerminal(const RunRecord& record, const RecordedSheetHook& sheetPrepared) {
    replay(record, sheetPrepared);
}

}  // namespace kalvix
