#pragma once

#include <string>
#include <vector>

#include "console/Screen.h"

namespace kalvix {

// The screen as a plain text file: rows 1 to 24 (the program never writes
// row 25), each in UTF-8 with its trailing spaces cut and ending in a line
// feed. Colours are dropped.
std::string screenText(const Screen& screen);

// The same rows one by one, without their line feeds.
std::vector<std::string> screenRows(const Screen& screen);

}  // namespace kalvix
