// Benchmarks of the headless program: whole characters generated through the
// scripted terminal, and the parts a player waits on.
#include <benchmark/benchmark.h>

#include <optional>

#include "console/picture/UsingFormat.h"
#include "dice/SteppingClock.h"
#include "driver/Driver.h"
#include "sheetfile/SheetFile.h"
#include "sheetfile/SheetJson.h"
#include "record/GameSession.h"
#include "record/Recording.h"
#include "support/BotTerminal.h"
#include "support/SheetJsonOracle.h"

namespace kalvix {
namespace {

// One whole character per iteration: title screen, class, rolls, planet,
// race, gender, the sheet prepared for printing, ESCAPE. Played by the test
// bot, not the program's player: the figures of docs/PERFORMANCE.md were
// measured so, and the bench of sessions below needs several characters a
// game, which only the bot plays.
void wholeCharacter(benchmark::State& state) {
    SteppingClock clock(12 * 360000L, 7);
    Dice dice(clock);
    const char classes[] = "ABCDEF";
    long generated = 0;
    for (auto _ : state) {
        BotTerminal terminal(BotChoices{classes[generated % 6], 'F', 'M'});
        // The bot reads each screen where it stands; nothing reads a copy.
        terminal.keepPresentedScreens(false);
        TextConsole console(terminal);
        const RunResult result = runProgram(console, dice);
        benchmark::DoNotOptimize(result);
        if (terminal.sheetsPrepared() != 1 || result.ending != Ending::ScreenCleared) {
            state.SkipWithError("the run did not reach the prepared sheet");
            break;
        }
        ++generated;
    }
    state.counters["characters/s"] =
        benchmark::Counter(static_cast<double>(generated), benchmark::Counter::kIsRate);
}
BENCHMARK(wholeCharacter);
// A fixed number of characters, for timing the whole process from outside
// (two builds side by side): --benchmark_filter=wholeCharacter/iterations.
BENCHMARK(wholeCharacter)->Iterations(100000);

// A long session: the given number of characters in one run, each prepared
// with P and thrown away with BACKSPACE, every prepared sheet made into its
// JSON text as keeping it does. The time per key and the newest sheet's size
// stay flat however long the session, since each record holds one character.
void longSession(benchmark::State& state) {
    const auto characters = static_cast<int>(state.range(0));
    std::size_t keys = 0;
    std::size_t newestJson = 0;
    for (auto _ : state) {
        BotTerminal terminal(BotChoices{'B', 'F', 'M', characters});
        terminal.keepPresentedScreens(false);
        SteppingClock clock(12 * 360000L, 7);
        GameSetup setup;
        KeyList sessionKeys;
        setup.sheetPrepared = [&](const PreparedSheet& prepared, const RunRecord& record) {
            newestJson = sheetJsonText(prepared, record).size();
        };
        KeyRecordingTerminal recorded(terminal, sessionKeys);
        const RunResult result = playGame(recorded, clock, setup);
        if (terminal.sheetsPrepared() != characters || result.ending != Ending::ScreenCleared) {
            state.SkipWithError("the session did not prepare every character");
            break;
        }
        keys += sessionKeys.size();
    }
    state.counters["keys"] = static_cast<double>(keys) / static_cast<double>(state.iterations());
    state.counters["time/key"] = benchmark::Counter(
        static_cast<double>(keys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["newest JSON bytes"] = static_cast<double>(newestJson);
}
BENCHMARK(longSession)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A played Tech's sheet as compact JSON with `extra` more keys (ignored at
// the class menu) at the front of its record, or `extra` more members.
std::string sheetText(long extra, bool asMembers) {
    BotTerminal terminal(BotChoices{'B', 'F', 'M'});
    SteppingClock clock(12 * 360000L, 7);
    GameSetup setup;
    std::string text;
    setup.sheetPrepared = [&text](const PreparedSheet& prepared, const RunRecord& record) {
        text = sheetJsonText(prepared, record);
    };
    playGame(terminal, clock, setup);
    nlohmann::ordered_json sheet = nlohmann::ordered_json::parse(text);
    if (asMembers) {
        nlohmann::json members = nlohmann::json::object();
        for (long i = 0; i < extra; ++i) {
            members["m" + std::to_string(i)] = 0;
        }
        const std::string more = members.dump();
        const std::string rest = sheet.dump();
        return more.substr(0, more.size() - 1) + "," + rest.substr(1);
    }
    auto& keys = sheet["record"]["keys"];
    keys.insert(keys.begin(), static_cast<std::size_t>(extra), "x");
    return sheet.dump();
}

// Reading a replay file costs time in proportion to its size: the bytes read
// a second stay the same from a thousand keys to a million.
void readSheetWithKeys(benchmark::State& state) {
    const std::string text = sheetText(state.range(0), false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(readSheetFile(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
    state.counters["file bytes"] = static_cast<double>(text.size());
}
BENCHMARK(readSheetWithKeys)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

// Members beyond what a sheet holds are refused once there are 4096 values,
// so their cost stops growing there.
void readSheetWithMembers(benchmark::State& state) {
    const std::string text = sheetText(state.range(0), true);
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(readSheetFile(text));
        } catch (const BadRecord&) {
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
    state.counters["file bytes"] = static_cast<double>(text.size());
}
BENCHMARK(readSheetWithMembers)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

// One prepared sheet's JSON text, as the program writes it and as the JSON
// library wrote it before (the values worked out again, the document built
// and dumped): range(0) 1 for the library.
void jsonSheet(benchmark::State& state) {
    BotTerminal terminal(BotChoices{'B', 'F', 'M'});
    SteppingClock clock(12 * 360000L, 7);
    GameSetup setup;
    std::optional<Screen> screen;
    CharacterSheet sheet;
    RunRecord kept;
    setup.sheetPrepared = [&](const PreparedSheet& prepared, const RunRecord& record) {
        screen = prepared.screen;
        sheet = prepared.sheet;
        kept = record;
    };
    playGame(terminal, clock, setup);
    const RuleTables rules;
    const PreparedSheet prepared{*screen, sheet, rules, "Medi-Tech", 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(state.range(0) == 1
                                     ? testing::SheetJsonOracle::text(prepared, kept)
                                     : sheetJsonText(prepared, kept));
    }
}
BENCHMARK(jsonSheet)->ArgName("library")->Arg(0)->Arg(1);

void pictureFormatting(benchmark::State& state) {
    const FormatItem items[] = {FormatItem{176.02f}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            UsingFormat::render("Body height ###.# centimeters             ", items));
    }
}
BENCHMARK(pictureFormatting);

}  // namespace
}  // namespace kalvix

BENCHMARK_MAIN();
