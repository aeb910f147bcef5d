#pragma once

#include <optional>
#include <string>

#include "files/Environment.h"

namespace kalvix {

// Where kept sheets go: $XDG_DATA_HOME/kalvix/sheets, or
// $HOME/.local/share/kalvix/sheets when XDG_DATA_HOME is unset, empty or not an
// absolute path (the XDG Base Directory rules). Nothing when neither serves.
std::optional<std::string> keptSheetsFolder(const Environment& environment = processEnvironment);

}  // namespace kalvix
