#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "console/Terminal.h"
#include "record/KeyList.h"
#include "dice/Clock.h"

namespace kalvix {

// A terminal that delivers the keys of a record first and then those of the
// live terminal. While keys of the record remain, the live terminal is told
// each prompt but shown no screen and sounds no beep (it would draw only at
// the first wait that waits, after the record), and it is asked before each
// key whether the program was told to stop, so that a long record replays
// fast and a signal ends it at once.
class ReplayTerminal : public Terminal {
  public:
    ReplayTerminal(const KeyList& keys, Terminal& live)
        : keys_(keys), live_(live) {}

    // Every prompt, those answered from the record too: a page replaying a
    // character shows the right keys all the way.
    void promptWaits(Prompt prompt) override { live_.promptWaits(prompt); }
    bool takesPromptData() override { return live_.takesPromptData(); }
    void promptData(std::string_view json) override { live_.promptData(json); }
    void present(const Screen& screen) override {
        if (keysLeft() == 0) {
            live_.present(screen);
        }
    }
    std::string waitKey() override {
        if (next_ < keys_.size()) {
            return replayed();
        }
        return fromLive(live_.waitKey());
    }
    std::string pollKey() override {
        if (next_ < keys_.size()) {
            return replayed();
        }
        return fromLive(live_.pollKey());
    }
    // The record's keys are all there already.
    bool keyWaiting() override { return keysLeft() > 0 || live_.keyWaiting(); }
    void beep() override {
        if (keysLeft() == 0) {
            live_.beep();
        }
    }
    void checkStop() override { live_.checkStop(); }

    // Whether the last key delivered came from the record.
    bool lastKeyReplayed() const { return lastReplayed_; }
    std::size_t keysLeft() const { return keys_.size() - next_; }

  private:
    std::string replayed() {
        live_.checkStop();
        lastReplayed_ = true;
        return keys_[next_++];
    }
    std::string fromLive(std::string key) {
        if (!key.empty()) {
            lastReplayed_ = false;
        }
        return key;
    }

    const KeyList& keys_;
    std::size_t next_ = 0;
    bool lastReplayed_ = false;
    Terminal& live_;
};

// A clock that gives the readings of a record first and then the live time.
class ReplayClock : public Clock {
  public:
    ReplayClock(const std::vector<TimeOfDay>& readings, const Clock& live)
        : readings_(readings), live_(live) {}
    TimeOfDay now() const override {
        return next_ < readings_.size() ? readings_[next_++] : live_.now();
    }
    std::size_t readingsLeft() const { return readings_.size() - next_; }

  private:
    const std::vector<TimeOfDay>& readings_;
    mutable std::size_t next_ = 0;
    const Clock& live_;
};

}  // namespace kalvix
