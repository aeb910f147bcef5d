// The expected side of the browser tests: the whole program through the
// scripted terminal on a fixed clock, fed the same browser key names that a
// test strikes in the page. Prints, as JSON, the screen as the run left it
// (code points and attributes by row, the cursor), how it ended, the prompt
// of the last wait for a key (by its name), the beeps
// and the files offered for each prepared sheet (named for 2026-12-23 at that
// time, the date the tests freeze the page's clock on).
//
// Usage: kalvix_scripted_run HH:MM:SS.hh [browser key name ...]
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "console/CodePage437.h"
#include "console/ScriptedTerminal.h"
#include "dice/Clock.h"
#include "driver/Driver.h"
#include "keys/BrowserKeys.h"
#include "keep/SheetDownload.h"
#include "record/GameSession.h"
#include "record/RunRecord.h"

namespace {

using kalvix::Screen;
using nlohmann::json;

constexpr int frozenYear = 2026;
constexpr int frozenMonth = 12;
constexpr int frozenDay = 23;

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
    const std::optional<kalvix::TimeOfDay> time =
        argc > 1 ? kalvix::timeOfDayFromText(argv[1]) : std::nullopt;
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
    const kalvix::FixedClock clock(*time);
    // The date on which the browser tests freeze the page's clock.
    const kalvix::LocalDateTime now{frozenYear,  frozenMonth,   frozenDay,
                                    time->hours, time->minutes, time->seconds};
    kalvix::SheetDownloads downloads;
    json prepared = json::array();
    kalvix::GameSetup setup;
    setup.sheetPrepared = [&](const kalvix::PreparedSheet& sheet, const kalvix::RunRecord& record) {
        const kalvix::SheetDownload files = downloads.prepared(sheet, record, now);
        prepared.push_back({{"textName", files.textName},
                            {"text", files.text},
                            {"jsonName", files.jsonName},
                            {"json", files.json}});
    };
    json screen;
    setup.ended = [&screen](const Screen& last) { screen = screenJson(last); };
    const kalvix::RunResult result = kalvix::playGame(terminal, clock, setup);
    const std::vector<kalvix::Prompt>& prompts = terminal.prompts();
    const json out = {{"screen", screen},
                      {"ending", endingName(result.ending)},
                      {"prompt", prompts.empty() ? std::string()
                                                 : std::string(kalvix::promptName(prompts.back()))},
                      {"beeps", terminal.beeps()},
                      {"keysLeft", terminal.keysLeft()},
                      {"prepared", prepared}};
    std::cout << out.dump() << '\n';
    return 0;
}
