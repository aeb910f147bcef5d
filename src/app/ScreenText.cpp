/*
 * Turns a whole screen, down to its last row, into UTF-8 text through the shared screen renderer.
 */
#include "app/ScreenText.h"

#include "console/ScreenRender.h"

namespace kalvix {

std::string screenText(const Screen& screen) {
    return renderScreen(screen, {.lastRow = Screen::rows - 1,
                                 .glyphs = RenderOptions::Glyphs::Utf8,
                                 .trim = RenderOptions::Trim::Spaces});
}

}  // namespace kalvix
