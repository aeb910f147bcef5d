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

// What keeping a new character came to: the name its pair took, or why
// neither file was kept.
struct NewKeptSheet {
    std::string name;
    std::optional<std::string> failure;
};

// Keeps a new character in the folder: creates the folder and any missing
// parent (new folders with mode 0700) and writes both texts whole; then the
// pair takes the first of `name`, `name`-2, `name`-3 ... that neither file
// has, each file by a link that fails on a name taken meanwhile, the text
// file first. So two programs keeping in the same second never share, lose
// or mix a pair, and a file left over from another (a .json without its
// .txt) is never written over. Both files are kept, or neither.
NewKeptSheet keepNewSheet(const std::string& folder, const std::string& name, std::string_view text,
                          std::string_view json);

// Rewrites the pair of a character kept as `name` (its next preparation):
// both texts are written whole first, then each takes the place of its old
// file. Returns a message saying what was and was not rewritten when a part
// failed; when either text cannot be written, both old files stay.
std::optional<std::string> rewriteKeptSheet(const std::string& folder, const std::string& name,
                                            std::string_view text, std::string_view json);

}  // namespace kalvix
