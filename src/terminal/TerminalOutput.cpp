#include "terminal/TerminalOutput.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace kalvix {

namespace {

constexpr char cancelSequence = 0x18;
constexpr int sinkCapacity = 1 << 20;

}  // namespace

TerminalOutput::TerminalOutput(int fd) : fd_(fd), flagsBefore_(::fcntl(fd, F_GETFL)) {
    std::array<int, 2> ends{-1, -1};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("cannot set up the terminal output: ") +
                                 std::strerror(errno));
    }
    sinkRead_ = ends[0];
    ::fcntl(sinkRead_, F_SETFL, O_NONBLOCK);
    // Room for far more than one update of the screen: the sink is emptied
    // after each, and a full pipe would stop the library in its write.
    ::fcntl(ends[1], F_SETPIPE_SZ, sinkCapacity);
    sink_ = ::fdopen(ends[1], "w");
    if (sink_ == nullptr) {
        const std::string why = std::strerror(errno);
        ::close(ends[0]);
        ::close(ends[1]);
        throw std::runtime_error("cannot set up the terminal output: " + why);
    }
    std::setvbuf(sink_, nullptr, _IONBF, 0);
    if (flagsBefore_ >= 0) {
        ::fcntl(fd_, F_SETFL, flagsBefore_ | O_NONBLOCK);
    }
}

TerminalOutput::~TerminalOutput() {
    std::fclose(sink_);
    ::close(sinkRead_);
    if (flagsBefore_ >= 0) {
        ::fcntl(fd_, F_SETFL, flagsBefore_);
    }
}

void TerminalOutput::collect() {
    std::fflush(sink_);
    std::array<char, 16384> buffer{};
    for (;;) {
        const ssize_t got = ::read(sinkRead_, buffer.data(), buffer.size());
        if (got > 0) {
            queue_.append(buffer.data(), static_cast<std::size_t>(got));
            if (static_cast<std::size_t>(got) < buffer.size()) {
                // Only this thread writes into the sink: what was there is
                // all read, without a read more to find the pipe empty.
                break;
            }
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    writeSome();
}

void TerminalOutput::send(std::string_view bytes) {
    collect();
    queue_ += bytes;
    writeSome();
}

void TerminalOutput::queue(std::string_view bytes) {
    queue_ += bytes;
}

void TerminalOutput::writeSome() {
    while (wantsToWrite()) {
        const ssize_t written = ::write(fd_, queue_.data() + sent_, queue_.size() - sent_);
        if (written > 0) {
            sent_ += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EAGAIN) {
            // What went out is dropped from the front once it is as much as
            // may wait, so that a terminal that takes output slowly but
            // never all of it does not make the queue grow.
            if (sent_ >= queueLimit) {
                queue_.erase(0, sent_);
                sent_ = 0;
            }
            return;
        } else {
            // The terminal is gone; the input side notices and ends the run.
            sent_ = queue_.size();
        }
    }
    queue_.clear();
    sent_ = 0;
}

bool TerminalOutput::flush(Clock::duration limit) {
    collect();
    const Clock::time_point deadline = Clock::now() + limit;
    while (wantsToWrite()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        std::array<pollfd, 1> fds{{{fd_, POLLOUT, 0}}};
        if (::poll(fds.data(), fds.size(), static_cast<int>(left)) < 0 && errno != EINTR) {
            return false;
        }
        writeSome();
    }
    return true;
}

void TerminalOutput::abandon(std::string_view lastWords) {
    collect();
    queue_.clear();
    sent_ = 0;
    ::tcflush(fd_, TCOFLUSH);
    queue_.push_back(cancelSequence);
    queue_ += lastWords;
    writeSome();
    queue_.clear();
    sent_ = 0;
}

}  // namespace kalvix
