// Benchmarks of the headless program: whole characters generated through the
// scripted terminal, and the parts a player waits on.
#include <benchmark/benchmark.h>

#include "console/picture/UsingFormat.h"
#include "dice/SteppingClock.h"
#include "driver/Driver.h"
#include "support/BotTerminal.h"

namespace kalvix {
namespace {

// One whole character per iteration: title screen, class, rolls, planet,
// race, gender, the sheet prepared for printing, ESCAPE.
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
