#include "app/ReplayCheck.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/ScreenText.h"
#include "console/ScriptedTerminal.h"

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
    setup.sheetPrepared = [&](const PreparedSheet& prepared, const RunRecord& sofar) {
        end.endedPrepared = sofar.keys.size() == record.keys.size();
        if (end.endedPrepared && atEnd) {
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

ReplayCheck checkReplay(const SheetFile& file) {
    std::vector<std::string> rows;
    const ReplayEnd end =
        replay(file.record, [&rows](const PreparedSheet& prepared, const RunRecord&) {
            rows = screenRows(prepared.screen);
        });
    if (end.clockRanOut) {
        return {"the record's clock readings run out before the sheet is prepared"};
    }
    if (end.keysLeft) {
        return {"the record ends the game instead of ending at a prepared sheet"};
    }
    if (!end.endedPrepared) {
        return {"the record's keys run out before the sheet is prepared"};
    }
    const auto differs =
        std::mismatch(rows.begin(), rows.end(), file.screen.begin(), file.screen.end()).first;
    if (differs != rows.end()) {
        const auto row = differs - rows.begin() + 1;
        return {
            "the replayed sheet differs from the file's \"screen\" at row " + std::to_string(row),
            true};
    }
    return {};
}

void replayWithoutTerminal(const RunRecord& record, const RecordedSheetHook& sheetPrepared) {
    replay(record, sheetPrepared);
}

}  // namespace kalvix
