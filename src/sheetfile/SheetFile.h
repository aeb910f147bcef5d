#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "json/JsonValue.h"
#include "record/RunRecord.h"

namespace kalvix {

// The largest sheet file a replay reads: far beyond any real sheet (a few
// kB; a character of a million keys fits), small enough that reading one
// costs little time and memory.
inline constexpr std::size_t sheetFileLimit = std::size_t{8} << 20;

// What a replay needs from a sheet file.
struct SheetFile {
    RunRecord record;
    // Rows 1 to 24 as the text file has them, without line ends.
    std::vector<std::string> screen;
    // Every member of the file but the record, for comparing the character's
    // values with a replay.
    JsonValue document;
    // The character's name (its "name"), empty when it has none.
    std::string name;
};

// Reads a sheet file's text, as outside input (the terminal program parses
// it with its JSON library, the web page with the browser's, each handing
// the events to the one SheetReader): in one pass and in time and
// memory in proportion to its size (the record's keys and clock readings go
// straight into the record), refusing at once a text past sheetFileLimit,
// lists and objects nested deeper than a sheet could use, or more values
// outside the record's lists than a sheet could hold. Throws BadRecord,
// saying why, for a text that is not JSON, not a sheet of a format version
// this program knows, or has no usable record or screen, or a "name" that
// is not one (characterNameProblem); a text from the
// file that the reason shows is quoted with its control characters escaped
// and cut short when it is long.
SheetFile readSheetFile(std::string_view text);

}  // namespace kalvix
