#pragma once

#include "console/Screen.h"

namespace kalvix {

// What a terminal can show of the PC colours.
enum class ColourSupport {
    None,     // monochrome: attributes only
    Eight,    // eight colours; bright foregrounds are drawn bold
    Sixteen,  // sixteen colours; bright foregrounds use the bright half
};

// A cell's look in terminal terms. Colour numbers are the ANSI/curses ones
// (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white, +8
// bright); they are meaningless under ColourSupport::None.
struct TerminalStyle {
    int foreground = 7;
    int background = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend constexpr bool operator==(const TerminalStyle&, const TerminalStyle&) = default;
};

// The ANSI number of PC colour 0..15. The PC orders the three colour bits
// blue-green-red, ANSI red-green-blue, so only green, the middle bit, agrees.
int ansiColour(int pcColour);

TerminalStyle styleFor(Attribute attribute, ColourSupport support);

}  // namespace kalvix
