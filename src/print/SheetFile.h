#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "record/RunRecord.h"

namespace kalvix {

// What a replay needs from a sheet file.
struct SheetFile {
    RunRecord record;
    // Rows 1 to 24 as the text file has them, without line ends.
    std::vector<std::string> screen;
    // The whole file, for comparing the character's values with a replay.
    nlohmann::json document;
};

// Reads a sheet file's text; throws BadRecord, saying why, for a text that
// is not JSON, not a sheet of a format version this program knows, or has no
// usable record or screen.
SheetFile readSheetFile(std::string_view text);

}  // namespace kalvix
