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

}  // namespace

ReplayCheck checkReplay(const RunRecord& record) {
    ReplayCheck check;
    check.problem =
        endProblem(replay(record, [&check](const PreparedSheet& prepared, const RunRecord& sofar) {
            check.character = sofar;
            check.finished = finishedCharacter(prepared, sofar);
        }));
    return check;
}

ReplayCheck checkReplay(const SheetFile& file) {
    std::vector<std::string> rows;
    JsonValue replayed;
    RunRecord character;
    FinishedCharacter finished;
    const ReplayEnd end =
        replay(file.record, [&](const PreparedSheet& prepared, const RunRecord& sofar) {
            character = sofar;
            finished = finishedCharacter(prepared, sofar, file.name);
            const SheetRows sheetRows(prepared.screen);
            for (int row = 1; row <= SheetRows::count; ++row) {
                rows.emplace_back(sheetRows.row(row));
            }
            // Through the text, as the file was written, and read as the
            // file was read, so that the numbers compare as they were read;
            // without the record, which is not compared and may be long.
            replayed = readSheetFile(sheetJsonText(prepared, sheetRows, RunRecord{})).document;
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
    return {std::nullopt, false, std::move(character), std::move(finished)};
}

void replayWithoutTerminal(const RunRecord& record, const RecordedSheetHook& sheetPrepared) {
    replay(record, sheetPrepared);
}

}  // namespace kalvix
