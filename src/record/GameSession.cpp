#include "record/GameSession.h"

#include <memory>

#include "console/TextConsole.h"
#include "dice/IndependentDice.h"
#include "record/Recording.h"
#include "record/Replay.h"
#include "sheet/ClosingPromptsStage.h"

namespace kalvix {

RunResult playGame(Terminal& terminal, const Clock& clock, const GameSetup& setup) {
    static const RunRecord nothingToReplay;
    const RunRecord& replay = setup.replay ? *setup.replay : nothingToReplay;

    RunRecord record;
    // Room for what a character's record holds (some fifty keys and one to
    // two hundred readings), so that it is not moved as it grows.
    record.keys.reserve(64);
    record.clockReadings.reserve(256);
    record.dice = setup.replay ? replay.dice : setup.dice;
    record.startState = setup.replay ? replay.startState : setup.startState;

    ReplayTerminal replayTerminal(replay.keys, terminal);
    ReplayClock replayClock(replay.clockReadings, clock);
    // Without a record to replay, the keys and the readings come straight
    // from the terminal and the clock (a batch's character is such a game).
    Terminal& keys = setup.replay ? static_cast<Terminal&>(replayTerminal) : terminal;
    const Clock& time = setup.replay ? static_cast<const Clock&>(replayClock) : clock;
    KeyRecordingTerminal recordingTerminal(keys, record.keys);
    RecordingClock recordingClock(time, record.clockReadings);

    std::unique_ptr<Dice> dice = record.dice == DiceMode::Independent
                                     ? std::make_unique<IndependentDice>(recordingClock)
                                     : std::make_unique<Dice>(recordingClock);
    dice->setState(record.startState);

    TextConsole console(recordingTerminal);
    // Whether the character at the closing prompts got there by keys of the
    // player rather than of the replayed record (which was kept before).
    bool finishedLive = false;
    const SheetPreparedHook hook = [&](const PreparedSheet& prepared) {
        switch (prepared.moment) {
            case SheetMoment::Reached: {
                finishedLive = !replayTerminal.lastKeyReplayed();
                // A record that ends here is that of a character kept
                // without P: the replay hands it on as P would show it.
                if (setup.replay && !finishedLive && replayTerminal.keysLeft() == 0 &&
                    setup.sheetReplayed) {
                    const SheetAsPrepared left = sheetAsPrepared(console, prepared.sheet);
                    setup.sheetReplayed({left.screen, left.sheet, prepared.rules,
                                         prepared.className, 1, SheetMoment::LeftWithoutP},
                                        record, true);
                }
                return;
            }
            case SheetMoment::LeftWithoutP: {
                if (!finishedLive || !setup.sheetPrepared) {
                    return;
                }
                // Its record ends where the prompts waited: the key that
                // left them is not the character's, and a replay of it
                // comes back to the same prompts.
                RunRecord upToPrompts = record;
                upToPrompts.keys.pop_back();
                setup.sheetPrepared(prepared, upToPrompts);
                return;
            }
            case SheetMoment::Prepared:
                break;
        }
        if (!replayTerminal.lastKeyReplayed()) {
            if (setup.sheetPrepared) {
                setup.sheetPrepared(prepared, record);
            }
        } else if (setup.sheetReplayed) {
            setup.sheetReplayed(prepared, record, replayTerminal.keysLeft() == 0);
        }
    };
    // Only the dice state runs on over a full restart (the title screen
    // clears the screen, and the class choice is the first thing to read a
    // key or the clock), so a character's record starts there: the records
    // stay as small as one character whatever came before.
    const StageObserver newCharacter = [&](StageId stage, const CharacterSheet&) {
        if (stage == StageId::ClassChoice) {
            record.startState = dice->state();
            record.clockReadings.clear();
            record.keys.clear();
        }
    };
    const RunResult result = runProgram(console, *dice, hook, newCharacter);
    if (setup.ended) {
        setup.ended(console.screen());
    }
    if (setup.replay && setup.readingsLeft) {
        setup.readingsLeft(replayClock.readingsLeft());
    }
    return result;
}

}  // namespace kalvix
