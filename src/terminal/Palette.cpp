#include "terminal/Palette.h"

#include <array>

namespace kalvix {

namespace {

// PC 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey.
// Brown has no ANSI counterpart; dim yellow is what terminals show for it.
constexpr std::array<int, 8> ansiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int brightBit = 8;
// The PC background of the highlight bar.
constexpr int lightGrey = 7;

}  // namespace

int ansiColour(int pcColour) {
    return ansiOfPc[pcColour & 7] + (pcColour & brightBit);
}

TerminalStyle styleFor(Attribute attribute, ColourSupport support) {
    const int foreground = attribute.foreground();
    const int background = attribute.background();
    const bool bright = (foreground & brightBit) != 0;
    TerminalStyle style;
    style.blink = attribute.blinking();
    switch (support) {
        case ColourSupport::Sixteen:
            style.foreground = ansiColour(foreground);
            style.background = ansiColour(background);
            break;
        case ColourSupport::Eight:
            style.foreground = ansiColour(foreground & 7);
            style.background = ansiColour(background);
            style.bold = bright;
            break;
        case ColourSupport::None:
            // A light-grey background is the highlight bar; without colour
            // only reverse video can show it.
            style.reverse = background == lightGrey;
            style.bold = bright;
            break;
    }
    return style;
}

}  // namespace kalvix
