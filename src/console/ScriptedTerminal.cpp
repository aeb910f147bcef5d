#include "console/ScriptedTerminal.h"

#include <utility>

namespace kalvix {

ScriptedTerminal::ScriptedTerminal(std::vector<std::string> keys) {
    for (std::string& key : keys) {
        keys_.push_back({std::move(key)});
    }
}

void ScriptedTerminal::type(const std::string& typed) {
    for (char c : typed) {
        keys_.push_back({std::string(1, c)});
    }
}

void ScriptedTerminal::pushKey(const std::string& keyText) {
    keys_.push_back({keyText});
}

void ScriptedTerminal::typeAhead(const std::vector<std::string>& keyTexts) {
    for (const std::string& key : keyTexts) {
        keys_.push_back({key, true});
    }
}

void ScriptedTerminal::promptWaits(Prompt prompt) {
    prompts_.push_back(prompt);
    promptTold_ = true;
}

void ScriptedTerminal::present(const Screen& screen) {
    if (keyWaiting()) {
        return;
    }
    ++presents_;
    if (keepsScreens_) {
        last_ = screen;
    }
}

std::string ScriptedTerminal::waitKey() {
    if (!std::exchange(promptTold_, false)) {
        ++waitsWithoutPrompt_;
    }
    if (keys_.empty()) {
        throw TerminalClosed("the key script ran out", exhaustedStatus);
    }
    std::string key = std::move(keys_.front().text);
    keys_.pop_front();
    return key;
}

std::string ScriptedTerminal::pollKey() {
    if (keys_.empty()) {
        promptTold_ = false;
        return {};
    }
    return waitKey();
}

}  // namespace kalvix
