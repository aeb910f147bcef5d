#pragma once

#include <deque>
#include <string>
#include <vector>

#include "console/KeyCodes.h"
#include "console/Terminal.h"

namespace kalvix {

// A terminal for tests and headless runs: keys come from a list, beeps are
// counted, and a wait with no keys left throws TerminalClosed (exit status
// `exhaustedStatus`), so a run that runs out of keys ends visibly.
class ScriptedTerminal : public Terminal {
  public:
    static constexpr int exhaustedStatus = 99;

    ScriptedTerminal() = default;
    explicit ScriptedTerminal(std::vector<std::string> keys);

    // Appends key texts; each character of `typed` becomes one key.
    void type(const std::string& typed);
    void pushKey(const std::string& keyText);

    void present(const Screen& screen) override;
    std::string waitKey() override;
    std::string pollKey() override;
    void beep() override { ++beeps_; }

    int beeps() const { return beeps_; }
    int presents() const { return presents_; }
    std::size_t keysLeft() const { return keys_.size(); }
    // The screen as it was last presented, i.e. at the last wait for a key.
    const Screen& lastPresented() const { return last_; }

  private:
    std::deque<std::string> keys_;
    int beeps_ = 0;
    int presents_ = 0;
    Screen last_{};
};

}  // namespace kalvix
