/*
 * Builds the terminal, clock, dice and console, runs the program over them and turns its result
 * into an exit status. Failing to get a terminal is handled apart from failures during the run,
 * since only the latter have a screen to give back.
 */
#include "app/TerminalRun.h"

#include <cstdio>
#include <exception>
#include <optional>

#include "console/CursesTerminal.h"
#include "console/TextConsole.h"
#include "dice/Clock.h"
#include "dice/Dice.h"
#include "driver/Driver.h"

namespace kalvix {

namespace {

constexpr int failureStatus = 1;

LeaveScreen leaveFor(Ending ending) {
    return ending == Ending::ScreenKept ? LeaveScreen::Kept : LeaveScreen::Cleared;
}

}  // namespace

int runOnTerminal(const std::function<void(const Screen&)>& sheetPrepared) {
    // Declared outside both try blocks so that the second handler can still close it; the optional
    // lets its construction fail inside the first.
    std::optional<CursesTerminal> terminal;
    try {
        terminal.emplace();
    } catch (const NoTerminal& error) {
        std::fprintf(stderr, "kalvix: %s\n", error.what());
        return failureStatus;
    }
    try {
        SystemClock clock;
        Dice dice(clock);
        TextConsole console(*terminal);
        const RunResult result = runProgram(console, dice, sheetPrepared);
        terminal->close(leaveFor(result.ending));
        return result.exitStatus;
    } catch (const std::exception& error) {
        // The terminal first, so that the message lands on a sane screen.
        terminal->close(LeaveScreen::Cleared);
        std::fprintf(stderr, "kalvix: %s\n", error.what());
        return failureStatus;
    }
}

}  // namespace kalvix
