#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kalvix {

// The prompt the program waits at when it waits for a key. Each stage names
// its own, so that a front end can offer the keys of that prompt and an
// automatic player can answer it, neither having to read the screen's text.
// Every wait for a key names exactly one of these (see Terminal::promptWaits).
enum class Prompt : std::uint8_t {
    ClassMenu,       // A to F choose a class, ESCAPE ends
    KeepSet,         // SPACE keeps the rolled set, BACKSPACE rolls again
    Adjustment,      // Down, Up, +, -, RETURN; BACKSPACE rolls again, ESCAPE restarts
    PlanetSummary,   // any key goes on to the race choice
    RaceChoice,      // 1 to 9 choose a race, ESCAPE ends, BACKSPACE restarts
    NoRaceFits,      // any key rolls again for the same class
    Gender,          // M or F
    TechQuestion,    // T (regular) or M (MediTech)
    ClosingPrompts,  // P prepares the sheet, ESCAPE ends, BACKSPACE restarts
    PreparedSheet,   // ESCAPE ends, BACKSPACE restarts, any other key brings the prompts back
};

// Every prompt, in the order a run meets them.
inline constexpr std::array<Prompt, 10> allPrompts = {
    Prompt::ClassMenu,      Prompt::KeepSet,       Prompt::Adjustment, Prompt::PlanetSummary,
    Prompt::RaceChoice,     Prompt::NoRaceFits,    Prompt::Gender,     Prompt::TechQuestion,
    Prompt::ClosingPrompts, Prompt::PreparedSheet,
};

// A prompt's name for programs outside ("class-menu", "keep-set", ...): the
// web page's key tray and test messages use it. Stable: a front end may
// compare with it.
constexpr std::string_view promptName(Prompt prompt) {
    constexpr std::array<std::string_view, allPrompts.size()> names = {
        "class-menu",   "keep-set", "adjustment",    "planet-summary",  "race-choice",
        "no-race-fits", "gender",   "tech-question", "closing-prompts", "prepared-sheet",
    };
    return names[static_cast<std::size_t>(prompt)];
}

constexpr std::optional<Prompt> promptFromName(std::string_view name) {
    for (const Prompt prompt : allPrompts) {
        if (promptName(prompt) == name) {
            return prompt;
        }
    }
    return std::nullopt;
}

}  // namespace kalvix
