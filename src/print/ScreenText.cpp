#include "print/ScreenText.h"

#include "console/ScreenRender.h"

namespace kalvix {

namespace {

constexpr RenderOptions textRows{.lastRow = Screen::rows - 1,
                                 .glyphs = RenderOptions::Glyphs::Utf8,
                                 .trim = RenderOptions::Trim::Spaces};

}  // namespace

std::string screenText(const Screen& screen) {
    return renderScreen(screen, textRows);
}

std::vector<std::string> screenRows(const Screen& screen) {
    std::vector<std::string> rows;
    for (int row = textRows.firstRow; row <= textRows.lastRow; ++row) {
        rows.push_back(renderRow(screen, row, textRows));
    }
    return rows;
}

}  // namespace kalvix
