#pragma once

#include <string>

#include "console/Screen.h"

namespace kalvix {

// Writes the colour changes into rendered text: told each cell's attribute
// before its character, and the end of each row before its line feed.
class CellColours {
  public:
    virtual ~CellColours() = default;
    virtual void cell(Attribute attr, std::string& out) = 0;
    virtual void rowEnd(std::string& out) = 0;
};

// How the cell grid becomes text.
struct RenderOptions {
    enum class Glyphs {
        Cp437,  // the character bytes as the program wrote them
        Utf8,   // what a PC shows, in UTF-8 (the arrows as arrows)
        Ascii,  // a plain stand-in ("^" and "v" for the arrows)
    };
    enum class Trim {
        None,
        // Each row ends at its last character that does not show as a space.
        Spaces,
        // Each row ends at its last cell that shows something: a blank on a
        // coloured background counts, a blank on black does not. Blank rows
        // at the bottom are left out.
        BlankCells,
    };

    int firstRow = 1;
    int lastRow = Screen::rows;
    int firstColumn = 1;
    Glyphs glyphs = Glyphs::Cp437;
    Trim trim = Trim::None;
    // Null: no colours.
    CellColours* colours = nullptr;
};

// One row, without a line feed, onto the end of `out`.
void appendRow(std::string& out, const Screen& screen, int row, const RenderOptions& options = {});

// One row, without a line feed.
std::string renderRow(const Screen& screen, int row, const RenderOptions& options = {});

// The rows firstRow..lastRow, each ending in a line feed.
std::string renderScreen(const Screen& screen, const RenderOptions& options);

}  // namespace kalvix
