#include "app/ScreenText.h"

#include "console/Cp437.h"

namespace kalvix {

namespace {

constexpr int printedRows = Screen::rows - 1;

}  // namespace

std::string screenText(const Screen& screen) {
    std::string text;
    for (int row = 1; row <= printedRows; ++row) {
        const std::size_t rowStart = text.size();
        std::size_t contentEnd = rowStart;
        for (int column = 1; column <= Screen::columns; ++column) {
            const char32_t glyph = cp437ToUnicode(screen.at(row, column).ch);
            appendUtf8(text, glyph);
            if (glyph != U' ') {
                contentEnd = text.size();
            }
        }
        text.resize(contentEnd);
        text.push_back('\n');
    }
    return text;
}

}  // namespace kalvix
