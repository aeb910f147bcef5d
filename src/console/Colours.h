#pragma once

namespace kalvix {

// The PC palette colours of the program's screens, by role.
namespace colour {
constexpr int black = 0;
// Normal text everywhere: light grey on black.
constexpr int normal = 7;
// The selected characteristic in the adjustment: black on light grey.
constexpr int highlightForeground = 0;
constexpr int highlightBackground = 7;
// The score column of the characteristics screen.
constexpr int score = 1;
// Races that may be chosen.
constexpr int eligible = 15;
// Light grey, blinking: marked prompt letters and words.
constexpr int blinking = 23;
}  // namespace colour

}  // namespace kalvix
