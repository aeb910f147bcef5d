#pragma once

#include <optional>
#include <string>

#include "sheetfile/FinishedCharacter.h"
#include "sheetfile/SheetFile.h"
#include "sheetfile/SheetJson.h"
#include "record/GameSession.h"
#include "record/RunRecord.h"

namespace kalvix {

// A prepared sheet kept past the replay that prepared it; the rule tables
// are the game's, which last as long as the program.
struct KeptPreparedSheet {
    Screen screen;
    CharacterSheet sheet;
    const RuleTables* rules = nullptr;
    std::string className;
    int timesPrepared = 1;
    SheetMoment moment = SheetMoment::Prepared;

    explicit KeptPreparedSheet(const PreparedSheet& prepared)
        : screen(prepared.screen),
          sheet(prepared.sheet),
          rules(&prepared.rules),
          className(prepared.className),
          timesPrepared(prepared.timesPrepared),
          moment(prepared.moment) {}
    PreparedSheet view() const {
        return {screen, sheet, *rules, className, timesPrepared, moment};
    }
};

// What a replay without a terminal found wrong with a sheet file; no problem
// when its record ends at a prepared sheet whose rows are those of the file.
struct ReplayCheck {
    std::optional<std::string> problem;
    // The record ran, but to another sheet than the file's (a changed or
    // foreign file), rather than being unusable.
    bool mismatch = false;
    // Without a problem: the character's own record as the replay prepared
    // it, from its title screen (a version-1 record holds the whole session).
    RunRecord character;
    // Without a problem: the character as the replay prepared it, with the
    // file's name for it.
    FinishedCharacter finished;
};

// Replays the record without drawing and compares the prepared sheet it
// ends at with the file's rows.
ReplayCheck checkReplay(const SheetFile& file);
// Replays a record that came without a sheet (a share code) without drawing:
// no problem when it ends at a prepared sheet.
ReplayCheck checkReplay(const RunRecord& record);
// The same, and without a problem the sheet the replay prepared is kept in
// `prepared`, for what would otherwise replay it again to print it.
ReplayCheck checkReplay(const SheetFile& file, std::optional<KeptPreparedSheet>& prepared);
ReplayCheck checkReplay(const RunRecord& record, std::optional<KeptPreparedSheet>& prepared);

// Replays the record without drawing and hands `sheetPrepared` the sheet
// prepared as the record ends (not the ones prepared on the way there).
void replayWithoutTerminal(const RunRecord& record, const RecordedSheetHook& sheetPrepared);

}  // namespace kalvix
