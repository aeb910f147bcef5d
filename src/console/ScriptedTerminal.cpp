#include "console/ScriptedTerminal.h"

namespace kalvix {

ScriptedTerminal::ScriptedTerminal(std::vector<std::string> keys)
    : keys_(keys.begin(), keys.end()) {}

void ScriptedTerminal::type(const std::string& typed) {
    for (char c : typed) {
        keys_.emplace_back(1, c);
    }
}

void ScriptedTerminal::pushKey(const std::string& keyText) {
    keys_.push_back(keyText);
}

void ScriptedTerminal::present(const Screen& screen) {
    ++presents_;
    last_ = screen;
}

std::string ScriptedTerminal::waitKey() {
    if (keys_.empty()) {
        throw TerminalClosed("the key script ran out", exhaustedStatus);
    }
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

std::string ScriptedTerminal::pollKey() {
    if (keys_.empty()) {
        return {};
    }
    return waitKey();
}

}  // namespace kalvix
