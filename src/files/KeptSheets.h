#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kalvix {

// The paths of one kept character.
struct KeptSheetFiles {
    std::string text;
    std::string json;
};

// The files <folder>/<name>.txt and <folder>/<name>.json.
KeptSheetFiles keptSheetFiles(const std::string& folder, const std::string& name);

// `name`, or when a file of that name is in the folder already (another
// character kept in the same second), `name` with "-2", "-3" ... added.
std::string unusedSheetName(const std::string& folder, const std::string& name);

// Keeps a character in the folder: creates the folder and any missing parent
// (new folders with mode 0700), then replaces <name>.txt and <name>.json with
// the two texts, each atomically. Returns a message when a part failed; a
// file that could not be written keeps its old contents.
std::optional<std::string> keepSheetInFolder(const std::string& folder, const std::string& name,
                                             std::string_view text, std::string_view json);

}  // namespace kalvix
