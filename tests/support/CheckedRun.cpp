#include "support/CheckedRun.h"

#include <array>

#include "console/ScriptedTerminal.h"
#include "dice/SteppingClock.h"
#include "keys/KeyDecoder.h"

namespace kalvix {

namespace {

// 60 keys, so that bytes 0..239 give each the same share. Keys that move a
// run on come more often than ESCAPE and BACKSPACE, which end or restart it.
const std::array<std::string, 60> alphabet = {
    // class menu
    "a", "b", "c", "d", "e", "f", "A", "B", "C", "D", "E", "F",
    // keep prompt and adjustment
    " ", " ", " ", "\r", "\r", "\r", "\b", "\b", "\x1b", "\x1b", "+", "+", "+", "-", "-", "!", "!",
    keys::up, keys::up, keys::up, keys::down, keys::down, keys::down,
    // race choice
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    // gender, Tech question, closing prompts (F and f above)
    "m", "M", "t", "T", "p", "P",
    // extended keys read as two characters by some prompts: right is "M",
    // left "K", home "G", delete "S", F1 ";"; and a key no prompt knows
    keys::right, keys::left, keys::home, keys::del, keys::f(1), KeyDecoder::unknownKey,
    // near misses: line feed is not RETURN, DEL is not BACKSPACE
    "\n", "\x7f", "q"};

// The part of the run each prompt belongs to.
StageId stageOf(Prompt prompt) {
    switch (prompt) {
        case Prompt::ClassMenu:
            return StageId::ClassChoice;
        case Prompt::KeepSet:
        case Prompt::Adjustment:
            return StageId::Characteristics;
        case Prompt::PlanetSummary:
            return StageId::BirthPlanet;
        case Prompt::RaceChoice:
        case Prompt::NoRaceFits:
            return StageId::Race;
        case Prompt::Gender:
            return StageId::Gender;
        case Prompt::TechQuestion:
            return StageId::CompleteSheet;
        default:
            return StageId::ClosingPrompts;
    }
}

constexpr std::uint8_t anyCharacter = 240;  // 240..247: the next byte as a character
constexpr std::uint8_t anyExtended = 248;   // 248..255: the next byte as a scan code

// A program that polls this often in a row without a key has stopped waiting.
constexpr int spinningPolls = 1000;

class CheckingTerminal : public ScriptedTerminal {
  public:
    CheckingTerminal(std::span<const std::uint8_t> bytes, CheckedRun& run) : run_(run) {
        for (const std::string& key : keysForBytes(bytes)) {
            pushKey(key);
        }
    }

    void attach(const TextConsole& console) { console_ = &console; }
    void observe(StageId stage, const CharacterSheet& sheet) {
        stage_ = stage;
        sheet_ = &sheet;
        if (stage > run_.deepest) {
            run_.deepest = stage;
        }
    }
    // The run's sheet is gone once the program has returned.
    void detach() { sheet_ = nullptr; }

    void promptWaits(Prompt prompt) override {
        if (stageOf(prompt) != stage_) {
            run_.violations.push_back("the prompt " + std::string(promptName(prompt)) +
                                      " waits outside its part of the run" + at());
        }
        ScriptedTerminal::promptWaits(prompt);
    }
    std::string waitKey() override {
        check();
        const int unnamed = waitsWithoutPrompt();
        std::string key = ScriptedTerminal::waitKey();
        if (waitsWithoutPrompt() != unnamed) {
            run_.violations.push_back("a wait for a key named no prompt" + at());
        }
        ++run_.keysRead;
        emptyPolls_ = 0;
        return key;
    }
    std::string pollKey() override {
        check();
        std::string key = ScriptedTerminal::pollKey();
        if (!key.empty()) {
            ++run_.keysRead;
            emptyPolls_ = 0;
        } else if (++emptyPolls_ == spinningPolls) {
            run_.violations.push_back("polling for keys without waiting" + at());
            throw TerminalClosed("spinning", exhaustedStatus);
        }
        return key;
    }

    void check() {
        if (console_ != nullptr) {
            if (console_->forbiddenWrites() != 0) {
                run_.violations.push_back("row 25 or the last cell of row 24 written" + at());
            }
            if (console_->scrollAttempts() != 0) {
                run_.violations.push_back("the screen would have scrolled" + at());
            }
        }
        if (sheet_ == nullptr) {
            return;
        }
        if (sheet_->bonusPool < 0) {
            run_.violations.push_back("negative bonus pool" + at());
        }
        for (int i = 1; i <= characteristicCount; ++i) {
            if (sheet_->bonus[i] < 0) {
                run_.violations.push_back("negative bonus " + std::to_string(i) + at());
            }
            if (stage_ >= StageId::BirthPlanet && (sheet_->score[i] < 1 || sheet_->score[i] > 19)) {
                run_.violations.push_back("score " + std::to_string(i) + " out of 1..19" + at());
            }
        }
    }

  private:
    std::string at() const { return " (after " + std::to_string(run_.keysRead) + " keys)"; }

    CheckedRun& run_;
    const TextConsole* console_ = nullptr;
    const CharacterSheet* sheet_ = nullptr;
    StageId stage_ = StageId::ClassChoice;
    int emptyPolls_ = 0;
};

}  // namespace

std::vector<std::string> keysForBytes(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t byte = bytes[i];
        if (byte < anyCharacter) {
            keys.push_back(alphabet[byte % alphabet.size()]);
        } else if (i + 1 < bytes.size()) {
            const char next = static_cast<char>(bytes[++i]);
            // A lone zero character is no key text; it stands for the unknown key.
            if (byte < anyExtended && next != '\0') {
                keys.emplace_back(1, next);
            } else {
                keys.push_back(std::string{'\0', next});
            }
        }
    }
    return keys;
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
    // Running out of keys is the only way a run may end other than with status 0.
    const bool outOfKeys = run.result.ending == Ending::TerminalLost &&
                           run.result.exitStatus == ScriptedTerminal::exhaustedStatus &&
                           terminal.keysLeft() == 0;
    if (!outOfKeys && run.result.exitStatus != 0) {
        run.violations.push_back("ended with status " + std::to_string(run.result.exitStatus));
    }
    return run;
}

}  // namespace kalvix
