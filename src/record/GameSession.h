#pragma once

#include <cstdint>
#include <functional>

#include "console/Terminal.h"
#include "dice/Clock.h"
#include "driver/Driver.h"
#include "driver/PreparedSheet.h"
#include "record/RunRecord.h"

namespace kalvix {

// Told of a sheet to keep (prepared with P, or left without P: see
// SheetMoment) together with the record of its character so far,
// which replays the character up to this preparation: from the character's
// title screen (the first, or the one its full restart brought back), with
// the dice state there as its start state.
using RecordedSheetHook = std::function<void(const PreparedSheet&, const RunRecord&)>;
// The same for a sheet that a key of a replayed record prepared; `recordEnd`
// when that key was the record's last.
using ReplayedSheetHook =
    std::function<void(const PreparedSheet&, const RunRecord&, bool recordEnd)>;

// How the program around the game wants a game played.
struct GameSetup {
    DiceMode dice = DiceMode::Clock;
    std::uint32_t startState = Dice::initialState;
    // When set, its keys and clock readings come first, its dice replace the
    // two above, and then the terminal and the clock take over.
    const RunRecord* replay = nullptr;
    // Each sheet the player prepared, or finished and left without P: with
    // a replay, only those after the hand-over, since the replayed ones were
    // kept before (a character the replay brought to its closing prompts
    // included).
    RecordedSheetHook sheetPrepared;
    // Each sheet the replayed keys prepared, and the finished sheet of a
    // record that ends at the closing prompts (kept without P).
    ReplayedSheetHook sheetReplayed;
    // Told of the screen as the run left it, before playGame returns.
    std::function<void(const Screen&)> ended;
    // With a record to replay: told, before playGame returns, how many of
    // its clock readings no reseed took.
    std::function<void(std::size_t)> readingsLeft;
};

// Plays one game on `terminal` with the time from `clock`, recording every
// key and every clock reading the reseeds take, each character's apart.
RunResult playGame(Terminal& terminal, const Clock& clock, const GameSetup& setup);

}  // namespace kalvix
