/*
 * Runs one game on the real terminal and maps its outcome to an exit status, closing the terminal
 * before the status or an error message leaves here.
 */
#include "terminal/TerminalRun.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <optional>

#include "dice/Clock.h"
#include "terminal/CursesTerminal.h"

namespace kalvix {

namespace {

constexpr int failureStatus = 1;

LeaveScreen leaveFor(Ending ending) {
    return ending == Ending::ScreenKept ? LeaveScreen::Kept : LeaveScreen::Cleared;
}

}  // namespace

int runOnTerminal(const GameSetup& setup) {
    // Declared outside the try blocks so that the handler for a failed game can still close it.
    std::optional<CursesTerminal> terminal;
    try {
        terminal.emplace();
    } catch (const NoTerminal& error) {
        std::fprintf(stderr, "kalvix: %s\n", error.what());
        return failureStatus;
    }
    try {
        SystemClock clock;
        const RunResult result = playGame(*terminal, clock, setup);
        terminal->close(leaveFor(result.ending));
        return result.exitStatus;
    } catch (const std::exception& error) {
        // The terminal first, so that the message lands on a sane screen.
        terminal->close(LeaveScreen::Cleared);
        std::fprintf(stderr, "kalvix: %s\n", error.what());
        return failureStatus;
    }
}

bool hasControllingTerminal() {
    // /dev/tty opens only for a process that has a controlling terminal, whatever its standard
    // streams are redirected to.
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace kalvix
