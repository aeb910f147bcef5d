#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/ScriptedTerminal.h"
#include "console/TextConsole.h"
#include "dice/Dice.h"
#include "dice/SteppingClock.h"
#include "driver/Driver.h"
#include "support/RecordingTerminal.h"
#include "support/ScreenRows.h"

namespace kalvix {
// Prompts by name in the messages of a failing test.
inline void PrintTo(Prompt prompt, std::ostream* out) {
    *out << promptName(prompt);
}
}  // namespace kalvix

namespace kalvix::testing {

// A key script built in the order the keys are struck.
struct Keys {
    std::vector<std::string> list;
    // Keys already there when the program waits for them (a paste).
    std::vector<bool> typedAhead;

    // Each character becomes one key.
    Keys& type(std::string_view typed) {
        for (char c : typed) {
            list.emplace_back(1, c);
        }
        return *this;
    }
    Keys& key(const std::string& keyText, int times = 1) {
        list.insert(list.end(), times, keyText);
        return *this;
    }
    Keys& ahead(const std::string& keyText, int times = 1) {
        typedAhead.resize(list.size(), false);
        list.insert(list.end(), times, keyText);
        typedAhead.resize(list.size(), true);
        return *this;
    }
};

// The whole program over a key script, with the real dice on a clock that
// starts at `clockStart` hundredths after midnight and moves on by one
// hundredth at every reading. Keeps every screen shown at a wait for a key,
// every prepared sheet and a copy of the sheet as each part of the run begins.
class RecordedRun {
  public:
    RecordedRun(long clockStart, const Keys& keys) : clock_(clockStart, 1) {
        for (std::size_t i = 0; i < keys.list.size(); ++i) {
            if (i < keys.typedAhead.size() && keys.typedAhead[i]) {
                terminal_.typeAhead({keys.list[i]});
            } else {
                terminal_.pushKey(keys.list[i]);
            }
        }
        result = runProgram(
            console_, dice_,
            [this](const PreparedSheet& sheet) {
                if (sheet.moment != SheetMoment::Reached) {
                    prepared.push_back(sheet.screen);
                }
            },
            [this](StageId id, const CharacterSheet& sheet) { entered.emplace_back(id, sheet); });
        keysLeft = terminal_.keysLeft();
        beeps = terminal_.beeps();
        prompts = terminal_.prompts();
        waitsWithoutPrompt = terminal_.waitsWithoutPrompt();
    }

    // The screen as the run left it.
    const Screen& screen() const { return console_.screen(); }

    // The first screen shown at a wait after `from` whose row holds `text`
    // from `column` on; -1 when there is none.
    int shownWith(int row, int column, std::string_view text, int from = 0) const {
        for (int i = from; i < static_cast<int>(shown().size()); ++i) {
            if (renderRow(shown()[i], row).compare(column - 1, text.size(), text) == 0) {
                return i;
            }
        }
        return -1;
    }
    const std::vector<Screen>& shown() const { return terminal_.shown; }

    // The sheets as each part of the run of `id` began, in order.
    std::vector<CharacterSheet> sheetsAt(StageId id) const {
        std::vector<CharacterSheet> sheets;
        for (const auto& [stage, sheet] : entered) {
            if (stage == id) {
                sheets.push_back(sheet);
            }
        }
        return sheets;
    }

    RunResult result;
    std::vector<Screen> prepared;
    std::vector<std::pair<StageId, CharacterSheet>> entered;
    std::size_t keysLeft = 0;
    int beeps = 0;
    // The prompt of every wait, and the waits that named none.
    std::vector<Prompt> prompts;
    int waitsWithoutPrompt = 0;

  private:
    RecordingTerminal terminal_;
    TextConsole console_{terminal_};
    SteppingClock clock_;
    Dice dice_{clock_};
};

// The prompts with each run of the same prompt as one: the prompts a run went
// through, whatever the number of keys at each.
inline std::vector<Prompt> promptSequence(const std::vector<Prompt>& prompts) {
    std::vector<Prompt> sequence;
    for (const Prompt prompt : prompts) {
        if (sequence.empty() || sequence.back() != prompt) {
            sequence.push_back(prompt);
        }
    }
    return sequence;
}

// True when every cell of the screen is a space.
inline bool blank(const Screen& screen) {
    for (int r = 1; r <= Screen::rows; ++r) {
        if (renderRow(screen, r) != std::string(Screen::columns, ' ')) {
            return false;
        }
    }
    return true;
}

}  // namespace kalvix::testing
