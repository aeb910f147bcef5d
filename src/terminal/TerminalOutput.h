#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

namespace kalvix {

// The way out to the terminal, built so that a terminal that stops taking
// output (Ctrl-S, a stalled emulator, a paste backlog) can never hold the
// program in a write.
//
// The screen library writes into `sink()`, a pipe with room for far more than
// an update of the screen; `collect()` moves that into the queue, and the queue goes to the
// terminal only as fast as the terminal, set non-blocking, takes it. The owner
// waits for the terminal with `wantsToWrite()` and `writeSome()` in its own
// poll, beside keys and signals.
//
// The queue is bounded: the owner makes a new update of the screen only while
// `roomForUpdate()`, and otherwise leaves it to its screen model, which one
// update shows once the terminal has taken what waits. So however much a
// frozen terminal is asked to show (a key held down, Ctrl-L after Ctrl-L),
// no more than `queueLimit` bytes ever wait for it.
class TerminalOutput {
  public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::size_t queueLimit = 64 * 1024;
    // Room kept for one update: the whole screen of 80 by 25 cells sent again
    // with its colours takes 1 to 2 kB on the game's screens.
    static constexpr std::size_t updateRoom = 32 * 1024;

    // `fd` is the terminal; it is made non-blocking (and back, at the end).
    explicit TerminalOutput(int fd);
    ~TerminalOutput();
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;

    std::FILE* sink() const { return sink_; }

    // Queues what was written into the sink, and `bytes`, and writes what the
    // terminal takes at once.
    void collect();
    void send(std::string_view bytes);
    // Queues `bytes` ahead of what the sink holds, to go out with it at the
    // next write.
    void queue(std::string_view bytes);

    bool wantsToWrite() const { return sent_ < queue_.size(); }
    // Bytes queued and not yet taken by the terminal.
    std::size_t waiting() const { return queue_.size() - sent_; }
    bool roomForUpdate() const { return waiting() + updateRoom <= queueLimit; }
    // Writes what the terminal takes now, without waiting.
    void writeSome();

    // Waits until the queue is written or `limit` has passed. Returns whether
    // everything went out.
    bool flush(Clock::duration limit);

    // For a terminal that took nothing within the time allowed: drops what is
    // queued, also in the terminal's own buffer, and queues once more only
    // `lastWords` (the restoring sequences) behind a CAN, which ends whatever
    // sequence the terminal was cut off in.
    void abandon(std::string_view lastWords);

  private:
    int fd_;
    int flagsBefore_;
    int sinkRead_ = -1;
    std::FILE* sink_ = nullptr;
    std::string queue_;
    std::size_t sent_ = 0;
};

}  // namespace kalvix
