#include "console/ScreenRender.h"

#include "console/CodePage437.h"

namespace kalvix {

namespace {

using Glyphs = RenderOptions::Glyphs;
using Trim = RenderOptions::Trim;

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

void appendGlyph(std::string& out, unsigned char ch, Glyphs glyphs) {
    switch (glyphs) {
        case Glyphs::Cp437:
            out.push_back(static_cast<char>(ch));
            return;
        case Glyphs::Utf8:
            appendUtf8(out, unicodeOfCp437(ch));
            return;
        case Glyphs::Ascii:
            out.push_back(asciiOfCp437(ch));
            return;
    }
}

bool showsAsSpace(unsigned char ch, Glyphs glyphs) {
    switch (glyphs) {
        case Glyphs::Cp437:
            return ch == ' ';
        case Glyphs::Utf8:
            return unicodeOfCp437(ch) == U' ';
        case Glyphs::Ascii:
            return asciiOfCp437(ch) == ' ';
    }
    return false;
}

// A blank on black shows nothing on any terminal.
bool showsNothing(const Cell& cell) {
    return (cell.ch == ' ' || cell.ch == 0 || cell.ch == 255) && cell.attr.background() == 0;
}

bool trimmed(const Cell& cell, const RenderOptions& options) {
    switch (options.trim) {
        case Trim::None:
            return false;
        case Trim::Spaces:
            return showsAsSpace(cell.ch, options.glyphs);
        case Trim::BlankCells:
            return showsNothing(cell);
    }
    return false;
}

// The last column of the row that the trimming keeps; firstColumn - 1 when
// it keeps none.
int lastKeptColumn(const Screen& screen, int row, const RenderOptions& options) {
    int column = Screen::columns;
    while (column >= options.firstColumn && trimmed(screen.at(row, column), options)) {
        --column;
    }
    return column;
}

}  // namespace

void appendRow(std::string& out, const Screen& screen, int row, const RenderOptions& options) {
    const int last = lastKeptColumn(screen, row, options);
    for (int column = options.firstColumn; column <= last; ++column) {
        const Cell& cell = screen.at(row, column);
        if (options.colours != nullptr) {
            options.colours->cell(cell.attr, out);
        }
        appendGlyph(out, cell.ch, options.glyphs);
    }
    if (options.colours != nullptr) {
        options.colours->rowEnd(out);
    }
}

std::string renderRow(const Screen& screen, int row, const RenderOptions& options) {
    std::string text;
    appendRow(text, screen, row, options);
    return text;
}

std::string renderScreen(const Screen& screen, const RenderOptions& options) {
    int lastRow = options.lastRow;
    if (options.trim == Trim::BlankCells) {
        while (lastRow >= options.firstRow &&
               lastKeptColumn(screen, lastRow, options) < options.firstColumn) {
            --lastRow;
        }
    }
    std::string text;
    for (int row = options.firstRow; row <= lastRow; ++row) {
        appendRow(text, screen, row, options);
        text.push_back('\n');
    }
    return text;
}

}  // namespace kalvix
