#pragma once

#include <string>
#include <vector>

#include "console/Terminal.h"
#include "record/KeyList.h"
#include "dice/Clock.h"

namespace kalvix {

// A clock that notes every reading taken from the clock inside it.
class RecordingClock : public Clock {
  public:
    RecordingClock(const Clock& inner, std::vector<TimeOfDay>& readings)
        : inner_(inner), readings_(readings) {}
    TimeOfDay now() const override {
        const TimeOfDay time = inner_.now();
        readings_.push_back(time);
        return time;
    }

  private:
    const Clock& inner_;
    std::vector<TimeOfDay>& readings_;
};

// A terminal that notes every key the terminal inside it delivers.
class KeyRecordingTerminal : public Terminal {
  public:
    KeyRecordingTerminal(Terminal& inner, KeyList& keys)
        : inner_(inner), keys_(keys) {}

    void promptWaits(Prompt prompt) override { inner_.promptWaits(prompt); }
    bool takesPromptData() override { return inner_.takesPromptData(); }
    void promptData(std::string_view json) override { inner_.promptData(json); }
    void present(const Screen& screen) override { inner_.present(screen); }
    std::string waitKey() override {
        std::string key = inner_.waitKey();
        keys_.push_back(key);
        return key;
    }
    std::string pollKey() override {
        std::string key = inner_.pollKey();
        if (!key.empty()) {
            keys_.push_back(key);
        }
        return key;
    }
    bool keyWaiting() override { return inner_.keyWaiting(); }
    void beep() override { inner_.beep(); }
    void checkStop() override { inner_.checkStop(); }

  private:
    Terminal& inner_;
    KeyList& keys_;
};

}  // namespace kalvix
