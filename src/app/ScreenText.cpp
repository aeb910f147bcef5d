#include "app/ScreenText.h"

#include "console/CodePage437.h"

namespace kalvix {

namespace {

constexpr int printedRows = Screen::rows - 1;

// Every glyph of the PC character set lies below U+10000.
void appendUtf8(std::string& out, char32_t c) {
    const auto byte = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string screenText(const Screen& screen) {
    std::string text;
    for (int row = 1; row <= printedRows; ++row) {
        const std::size_t rowStart = text.size();
        std::size_t contentEnd = rowStart;
        for (int column = 1; column <= Screen::columns; ++column) {
            const char32_t glyph = unicodeOfCp437(screen.at(row, column).ch);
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
