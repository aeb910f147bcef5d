// The expected side of the browser tests: the whole program through the
// scripted terminal on a fixed clock, fed the same browser key names that a
// test strikes in the page. Prints, as JSON, the screen as the run left it
// (code points and attributes by row, the cursor), how it ended, the beeps
// and the files offered for each prepared sheet.
//
// Usage: kalvix_scripted_run HH:MM:SS.hh [browser key name ...]
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenText.h"
#include "console/BrowserKeys.h"
#include "console/CodePage437.h"
#include "console/ScriptedTerminal.h"
#include "console/TextConsole.h"
#include "dice/Clock.h"
#include "dice/Dice.h"
#include "driver/Driver.h"

namespace {

using kalvix::Screen;
using nlohmann::json;

std::optional<kalvix::TimeOfDay> parseTime(const std::string& text) {
    kalvix::TimeOfDay time;
    char end = 0;
    if (std::sscanf(text.c_str(), "%d:%d:%d.%d%c", &time.hours, &time.minutes, &time.seconds,
                    &time.hundredths, &end) != 4) {
        return std::nullopt;
    }
    return time;
}

json screenJson(const Screen& screen) {
    json rows = json::array();
    json attributes = json::array();
    for (const auto& row : screen.cells) {
        json glyphs = json::array();
        json attrs = json::array();
        for (const kalvix::Cell& cell : row) {
            glyphs.push_back(static_cast<std::uint32_t>(kalvix::unicodeOfCp437(cell.ch)));
            attrs.push_back(cell.attr.value);
        }
        rows.push_back(glyphs);
        attributes.push_back(attrs);
    }
    return {{"codePoints", rows},
            {"attributes", attributes},
            {"cursor", {screen.cursorRow, screen.cursorColumn}}};
}

const char* endingName(kalvix::Ending ending) {
    switch (ending) {
        case kalvix::Ending::ScreenCleared:
            return "cleared";
        case kalvix::Ending::ScreenKept:
            return "kept";
        case kalvix::Ending::TerminalLost:
            break;
    }
    return "waiting";
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<kalvix::TimeOfDay> time = argc > 1 ? parseTime(argv[1]) : std::nullopt;
    if (!time) {
        std::cerr << "usage: kalvix_scripted_run HH:MM:SS.hh [browser key name ...]\n";
        return 2;
    }
    kalvix::ScriptedTerminal terminal;
    for (int i = 2; i < argc; ++i) {
        const auto keyText = kalvix::keyTextOfBrowserKey({argv[i]});
        if (keyText) {
            terminal.pushKey(*keyText);
        }
    }
    kalvix::FixedClock clock(*time);
    kalvix::Dice dice(clock);
    kalvix::TextConsole console(terminal);
    json prepared = json::array();
    const kalvix::RunResult result = kalvix::runProgram(console, dice, [&](const kalvix::PreparedSheet& sheet) {
        prepared.push_back({{"text", kalvix::screenText(sheet.screen)}});
    });
    const json out = {{"screen", screenJson(console.screen())},
                      {"ending", endingName(result.ending)},
                      {"beeps", terminal.beeps()},
                      {"keysLeft", terminal.keysLeft()},
                      {"prepared", prepared}};
    std::cout << out.dump() << '\n';
    return 0;
}
