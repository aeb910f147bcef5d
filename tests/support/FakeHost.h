#pragma once

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "support/SheetSamples.h"
#include "support/TempFolder.h"

namespace kalvix::testing {

// A host with a terminal, whose environment holds only what `variables` says
// (at first XDG_DATA_HOME, a temporary folder), at 2026-12-23 18:40:12 local
// time, whose random source always gives 0xABCDEF (and a batch's seed 0x5EED). The JSON files kept
// in the folder go to the schema check.
struct FakeHost {
    TempFolder data;
    std::map<std::string, std::string> variables{{"XDG_DATA_HOME", data.path().string()}};
    bool terminal = true;
    // Standard error and standard output are terminals (a batch shows its
    // progress on the one unless its characters go to the other).
    bool errorTerminal = false;
    bool outputTerminal = false;
    LocalDateTime time{2026, 12, 23, 18, 40, 12};

    ~FakeHost() { keepSheetSamplesIn(data.path()); }

    Host host(PlayGame play) const {
        return Host{std::move(play),
                    [this] { return terminal; },
                    [this](const char* name) -> const char* {
                        const auto found = variables.find(name);
                        return found == variables.end() ? nullptr : found->second.c_str();
                    },
                    [this] { return time; },
                    [] { return 0xABCDEFu; },
                    [] { return std::uint64_t{0x5EED}; },
                    [this] { return errorTerminal; },
                    [this] { return outputTerminal; }};
    }
    std::string sheets() const { return data.path().string() + "/kalvix/sheets"; }
};

// A game that a command line without one must never start.
inline PlayGame noGame() {
    return [](const GameSetup&) {
        ADD_FAILURE() << "a game was played";
        return 0;
    };
}

}  // namespace kalvix::testing
