/*
 * Reads the terminal's bytes into the key decoder and times unfinished escape sequences. The time
 * of the last byte links the two: reading sets it, and the wait limit and settling measure from
 * it.
 */
#include "terminal/TerminalInput.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <string_view>

#include "console/Terminal.h"

namespace kalvix {

namespace {

constexpr int maxReadFailures = 3;
constexpr int lostTerminalStatus = 128 + SIGHUP;

bool readable(int fd) {
    std::array<pollfd, 1> fds{{{fd, POLLIN, 0}}};
    return poll(fds.data(), fds.size(), 0) > 0;
}

}  // namespace

void TerminalInput::read() {
    std::array<char, 4096> buffer{};
    const ssize_t count = ::read(fd_, buffer.data(), buffer.size());
    if (count > 0) {
        readFailures_ = 0;
        decoder_.feed(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
        lastInput_ = Clock::now();
        return;
    }
    // An interrupted or empty read says nothing about the terminal's health, so the failure count
    // stays as it is.
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
        return;
    }
    if (++readFailures_ >= maxReadFailures) {
        throw TerminalClosed("the terminal was lost", lostTerminalStatus);
    }
}

void TerminalInput::readWaiting() {
    if (readable(fd_)) {
        read();
    }
}

int TerminalInput::waitLimitMs() const {
    if (!decoder_.partial()) {
        return -1;
    }
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastInput_).count();
    // With a delay of 25 ms, 10 ms waited leaves 15 and 40 ms leaves 0. The floor of 0 keeps an
    // overdue sequence from giving a negative result, which would read as no limit.
    return static_cast<int>(std::max<long long>(0, escapeDelayMs_ - waited));
}

void TerminalInput::settle() {
    if (waitLimitMs() == 0) {
        decoder_.expire();
    }
}

bool TerminalInput::keyWaiting() const {
    return decoder_.hasKey() || readable(fd_);
}

}  // namespace kalvix
