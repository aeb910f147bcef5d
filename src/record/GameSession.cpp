#include "record/GameSession.h"

#include <memory>

#include "console/TextConsole.h"
#include "dice/IndependentDice.h"
#include "record/Recording.h"
#include "record/Replay.h"

namespace kalvix {

RunResult playGame(Terminal& terminal, const Clock& clock, const GameSetup& setup) {
    static const RunRecord nothingToReplay;
    const RunRecord& replay = setup.replay ? *setup.replay : nothingToReplay;

    RunRecord record;
    record.dice = setup.replay ? replay.dice : setup.dice;
    record.startState = setup.replay ? replay.startState : setup.startState;

    ReplayTerminal replayTerminal(replay.keys, terminal);
    ReplayClock replayClock(replay.clockReadings, clock);
    KeyRecordingTerminal recordingTerminal(replayTerminal, record.keys);
    RecordingClock recordingClock(replayClock, record.clockReadings);

    std::unique_ptr<Dice> dice = record.dice == DiceMode::Independent
                                     ? std::make_unique<IndependentDice>(recordingClock)
                                     : std::make_unique<Dice>(recordingClock);
    dice->setState(record.startState);

    SheetPreparedHook hook;
    if (setup.sheetPrepared) {
        hook = [&](const PreparedSheet& prepared) { setup.sheetPrepared(prepared, record); };
    }
    TextConsole console(recordingTerminal);
    const RunResult result = runProgram(console, *dice, hook);
    if (setup.ended) {
        setup.ended(console.screen());
    }
    return result;
}

}  // namespace kalvix
