#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sheetfile/FinishedCharacter.h"

namespace kalvix {

// One row of characters side by side: a figure of each, whether they differ
// and, in a row of numbers that differ, which hold the highest.
struct ComparedRow {
    std::string heading;
    std::vector<std::string> texts;
    bool differs = false;
    std::vector<bool> highest;
    bool wide = false;
};

// The name row first, then every figure (see characterFigures).
std::vector<ComparedRow> comparedRows(const std::vector<FinishedCharacter>& characters);

// The rows as text for a terminal or a file: a column a character, headed
// by its letter and name; a row whose figures differ starts with "*" and
// its highest numbers stand in brackets ("[15]"); the long texts (planet,
// code) follow the table, one line a character. With `colour`, ANSI
// attributes stress the same marks: a differing row's heading bold, its
// highest numbers bold green.
std::string comparisonText(const std::vector<FinishedCharacter>& characters, bool colour);

}  // namespace kalvix
