#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "driver/PreparedSheet.h"
#include "record/RunRecord.h"

namespace kalvix {

inline constexpr std::string_view sheetFormatName = "kalvix-sheet";
// Version 2: a record starts at its character's own title screen. Version 1
// records, which start at the program's start, replay all the same.
inline constexpr int sheetFormatVersion = 2;
inline constexpr int oldestSheetFormatVersion = 1;

// The prepared sheet as the JSON document of docs/sheet-format.md: the
// character's values as the sheet shows them, its 24 rows, and the record
// that replays it.
nlohmann::ordered_json sheetJson(const PreparedSheet& prepared, const RunRecord& record);
// The same as the text of a file: indented, ending in a line feed.
std::string sheetJsonText(const PreparedSheet& prepared, const RunRecord& record);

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
