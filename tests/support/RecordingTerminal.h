#pragma once

#include <vector>

#include "console/ScriptedTerminal.h"

namespace kalvix::testing {

// Keeps every screen shown at a wait for a key, so a test can tell that an
// ignored key changed nothing.
class RecordingTerminal : public ScriptedTerminal {
  public:
    void present(const Screen& screen) override {
        const int before = presents();
        ScriptedTerminal::present(screen);
        // Not shown when a key typed ahead was waiting.
        if (presents() != before) {
            shown.push_back(screen);
        }
    }
    std::vector<Screen> shown;
};

}  // namespace kalvix::testing
