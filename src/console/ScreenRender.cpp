#include "console/ScreenRender.h"

#include <array>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Each PC character in UTF-8, worked out once: rendering a row is then a copy
// of four bytes per cell, of which the first `length` count. Text rows (the
// print file, the JSON sheet, a batch's sheets) were made a byte at a time
// before, the largest part of writing a sheet down.
struct Utf8Glyph {
    std::array<char, 4> bytes{};
    std::uint8_t length = 0;
    bool space = false;
};

std::array<Utf8Glyph, 256> utf8Glyphs() {
    std::array<Utf8Glyph, 256> glyphs{};
    for (int ch = 0; ch < 256; ++ch) {
        std::string bytes;
        appendUtf8(bytes, unicodeOfCp437(static_cast<unsigned char>(ch)));
        Utf8Glyph& glyph = glyphs[static_cast<std::size_t>(ch)];
        std::memcpy(glyph.bytes.data(), bytes.data(), bytes.size());
        glyph.length = static_cast<std::uint8_t>(bytes.size());
        glyph.space = bytes == " ";
    }
    return glyphs;
}

const std::array<Utf8Glyph, 256> glyphTable = utf8Glyphs();

#if defined(__SSE2__)
// The characters of eight cells, packed into the low eight bytes.
__m128i eightCharacters(const Cell* cells) {
    static_assert(sizeof(Cell) == 2 && offsetof(Cell, ch) == 0);
    const __m128i pairs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
    const __m128i characters = _mm_and_si128(pairs, _mm_set1_epi16(0x00FF));
    return _mm_packus_epi16(characters, characters);
}

// A bit for each of the eight whose character is printable ASCII (0x20 to
// 0x7E), which is its own UTF-8.
int plainMask(__m128i characters) {
    const __m128i shifted = _mm_xor_si128(_mm_sub_epi8(characters, _mm_set1_epi8(0x20)),
                                          _mm_set1_epi8(static_cast<char>(0x80)));
    const __m128i below = _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(0x5F ^ 0x80)));
    return _mm_movemask_epi8(below) & 0xFF;
}
#endif

// The common case of appendRow: UTF-8 without colours, cut at the last
// character that does not show as a space (or not cut). With SSE2, eight
// cells of blanks at the end, or of printable ASCII on the way, are taken at
// once: rows are mostly one or the other, and this makes them about five
// times faster than a cell at a time.
void appendUtf8Row(std::string& out, const Screen& screen, int row, const RenderOptions& options) {
    const Cell* cells = screen.cells[static_cast<std::size_t>(row - 1)].data();
    int last = Screen::columns;
    if (options.trim == Trim::Spaces) {
#if defined(__SSE2__)
        while (last - 8 >= options.firstColumn - 1 &&
               _mm_movemask_epi8(_mm_cmpeq_epi8(eightCharacters(cells + last - 8),
                                                _mm_set1_epi8(' '))) == 0xFFFF) {
            last -= 8;
        }
#endif
        while (last >= options.firstColumn && glyphTable[cells[last - 1].ch].space) {
            --last;
        }
    }
    // Room for three bytes a cell and the fourth of the last copy.
    std::array<char, Screen::columns * 3 + 8> bytes;
    char* at = bytes.data();
    int column = options.firstColumn;
#if defined(__SSE2__)
    for (; column + 7 <= last; column += 8) {
        const __m128i characters = eightCharacters(cells + column - 1);
        if (plainMask(characters) != 0xFF) {
            break;
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(at), characters);
        at += 8;
    }
#endif
    for (; column <= last; ++column) {
        const Utf8Glyph& glyph = glyphTable[cells[column - 1].ch];
        std::memcpy(at, glyph.bytes.data(), 4);
        at += glyph.length;
    }
    out.append(bytes.data(), at);
}

}  // namespace

void appendRow(std::string& out, const Screen& screen, int row, const RenderOptions& options) {
    if (options.glyphs == Glyphs::Utf8 && options.colours == nullptr &&
        options.trim != Trim::BlankCells) {
        appendUtf8Row(out, screen, row, options);
        return;
    }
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
