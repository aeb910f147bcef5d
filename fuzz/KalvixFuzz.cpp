// libFuzzer target: an arbitrary byte stream becomes the keys of a whole run
// of the program over the scripted terminal, its first three bytes the time
// of day; every invariant of CheckedRun is checked after every key. How to
// run it: docs/PERFORMANCE.md, "Fuzzing".
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "support/CheckedRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const long clockStart = (data[0] | (data[1] << 8) | (data[2] << 16)) % 8640000L;
    const kalvix::CheckedRun run =
        kalvix::runChecked(std::span<const std::uint8_t>(data + 3, size - 3), clockStart);
    if (!run.violations.empty()) {
        std::fprintf(stderr, "invariant broken: %s\n", run.violations.front().c_str());
        std::abort();
    }
    return 0;
}
