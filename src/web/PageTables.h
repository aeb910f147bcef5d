#pragma once

#include <cstdint>
#include <string>

namespace kalvix {

// The most characters one download of the page's batch holds: a few
// seconds of the page's time.
constexpr std::int64_t mostInThePage = 10000;

// The numbers and names that the page's scripts need of the program, as one
// JSON object, handed to the page when the program starts (web/tables.js),
// so that no script keeps a copy of its own:
//   batchMost     mostInThePage
//   keyModifiers  the bit of each modifier key held with a press
//                 ({"ctrl": 1, ...}), as kalvixKeyNumber reads them
//   prompts       every prompt's name, in the order a run meets them
//   newCharacter  the prompt at which a new character begins
//   lists         for a prompt whose screen is a list of lines: the first
//                 line's row, the column from which a line is the line's,
//                 and the key of each line from there down, one a row
// Portable (no browser in it), so that the tests build it too.
std::string pageTablesJson();

}  // namespace kalvix
