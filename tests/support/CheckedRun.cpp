#include "support/CheckedRun.h"

#include <array>

#include "console/ScriptedTerminal.h"
#include "dice/SteppingClock.h"

namespace kalvix {

namespace {

const std::array<std::string, 32> alphabet = {
    "a",        "b",        "c",       "d",         "e",         "f",        " ",
    "\r",       "\b",       "\x1b",    "+",         "-",         "!",        "1",
    "2",        "4",        "7",       "9",         "m",         "F",        "t",
    "M",        "p",        "P",       keys::up,    keys::down,  keys::up,   keys::down,
    keys::right, keys::f(7), "+",      "0",
};

class CheckingTerminal : public ScriptedTerminal {
public:
    CheckingTerminal(std::span<const std::uint8_t> bytes, CheckedRun& run) : run_(run) {
        for (std::uint8_t byte : bytes) {
            pushKey(keyForByte(byte));
        }
    }

    void attach(const TextConsole& console) { console_ = &console; }
    void observe(StageId stage, const CharacterSheet& sheet) {
        stage_ = stage;
        sheet_ = &sheet;
    }
    // The run's sheet is gone once the program has returned.
    void detach() { sheet_ = nullptr; }

    std::string waitKey() override {
        check();
        std::string key = ScriptedTerminal::waitKey();
        ++run_.keysRead;
        return key;
    }
    std::string pollKey() override {
        check();
        std::string key = ScriptedTerminal::pollKey();
        if (!key.empty()) {
            ++run_.keysRead;
        }
        return key;
    }

    void check() {
        const std::string at = " (after " + std::to_string(run_.keysRead) + " keys)";
        if (console_ != nullptr) {
            if (console_->forbiddenWrites() != 0) {
                run_.violations.push_back("row 25 or the last cell of row 24 written" + at);
            }
            if (console_->scrollAttempts() != 0) {
                run_.violations.push_back("the screen would have scrolled" + at);
            }
        }
        if (sheet_ == nullptr) {
            return;
        }
        if (sheet_->bonusPool < 0) {
            run_.violations.push_back("negative bonus pool" + at);
        }
        for (int i = 1; i <= characteristicCount; ++i) {
            if (sheet_->bonus[i] < 0) {
                run_.violations.push_back("negative bonus " + std::to_string(i) + at);
            }
            if (stage_ >= StageId::BirthPlanet && (sheet_->score[i] < 1 || sheet_->score[i] > 19)) {
                run_.violations.push_back("score " + std::to_string(i) + " out of 1..19" + at);
            }
        }
    }

private:
    CheckedRun& run_;
    const TextConsole* console_ = nullptr;
    const CharacterSheet* sheet_ = nullptr;
    StageId stage_ = StageId::ClassChoice;
};

}  // namespace

std::string keyForByte(std::uint8_t byte) {
    if (byte < 224) {
        return alphabet[byte % alphabet.size()];
    }
    if (byte < 240) {
        // An extended key with a scan code of 0..127 that may or may not be mapped.
        return std::string{'\0', static_cast<char>((byte - 224) * 8 + 3)};
    }
    return std::string(1, static_cast<char>(byte - 240 + 'G'));
}

CheckedRun runChecked(std::span<const std::uint8_t> bytes, long clockStart) {
    CheckedRun run;
    CheckingTerminal terminal(bytes, run);
    TextConsole console(terminal);
    terminal.attach(console);
    SteppingClock clock(clockStart, 1);
    Dice dice(clock);
    run.result = runProgram(console, dice, {}, [&](StageId stage, const CharacterSheet& sheet) {
        terminal.observe(stage, sheet);
    });
    terminal.detach();
    terminal.check();
    const bool outOfKeys = run.result.ending == Ending::TerminalLost &&
                           run.result.exitStatus == ScriptedTerminal::exhaustedStatus;
    if (!outOfKeys && run.result.exitStatus != 0) {
        run.violations.push_back("ended with status " + std::to_string(run.result.exitStatus));
    }
    return run;
}

}  // namespace kalvix
