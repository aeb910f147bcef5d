#pragma once

#include <deque>
#include <string>
#include <vector>

#include "console/Terminal.h"
#include "keys/KeyCodes.h"

namespace kalvix {

// A terminal for tests and headless runs: keys come from a list, beeps are
// counted, and a wait with no keys left throws TerminalClosed (exit status
// `exhaustedStatus`), so a run that runs out of keys ends visibly.
class ScriptedTerminal : public Terminal {
  public:
    static constexpr int exhaustedStatus = 99;

    ScriptedTerminal() = default;
    explicit ScriptedTerminal(std::vector<std::string> keys);

    // Appends key texts; each character of `typed` becomes one key. Each
    // arrives only once the program waits for it, as a player types.
    void type(const std::string& typed);
    void pushKey(const std::string& keyText);
    // Appends keys that are there before the program waits for them, as a
    // paste or a key repeat sends them: keyWaiting() says so.
    void typeAhead(const std::vector<std::string>& keyTexts);

    void promptWaits(Prompt prompt) override;
    void present(const Screen& screen) override;
    std::string waitKey() override;
    std::string pollKey() override;
    void beep() override { ++beeps_; }
    // A typed-ahead key is there before the program waits for it.
    bool keyWaiting() override { return !keys_.empty() && keys_.front().typedAhead; }

    int beeps() const { return beeps_; }
    // The prompt of every wait so far, in order, and how many waits were
    // told none (the program should make none such).
    const std::vector<Prompt>& prompts() const { return prompts_; }
    int waitsWithoutPrompt() const { return waitsWithoutPrompt_; }
    // Screens shown. Like a real terminal, this one shows nothing while a
    // key is waiting: the next wait that finds none shows the screen then.
    int presents() const { return presents_; }
    std::size_t keysLeft() const { return keys_.size(); }
    // The screen as it was last presented, i.e. at the last wait for a key,
    // unless keeping screens was switched off.
    const Screen& lastPresented() const { return last_; }
    // Off, a present is only counted: a run that never asks for the last
    // screen need not copy the whole screen at every wait.
    void keepPresentedScreens(bool keep) { keepsScreens_ = keep; }

  private:
    struct Key {
        std::string text;
        bool typedAhead = false;
    };
    std::deque<Key> keys_;
    int beeps_ = 0;
    int presents_ = 0;
    std::vector<Prompt> prompts_;
    // Set by promptWaits, used up by the wait that follows it.
    bool promptTold_ = false;
    int waitsWithoutPrompt_ = 0;
    bool keepsScreens_ = true;
    Screen last_{};
};

}  // namespace kalvix
