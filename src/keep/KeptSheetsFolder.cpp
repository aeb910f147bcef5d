#include "keep/KeptSheetsFolder.h"

#include <string_view>

namespace kalvix {

std::optional<std::string> keptSheetsFolder(const Environment& environment) {
    constexpr std::string_view below = "/kalvix/sheets";
    if (const auto data = absolutePathIn(environment, "XDG_DATA_HOME")) {
        return (*data == "/" ? "" : *data) + std::string(below);
    }
    if (const auto home = absolutePathIn(environment, "HOME")) {
        return (*home == "/" ? "" : *home) + "/.local/share" + std::string(below);
    }
    return std::nullopt;
}

}  // namespace kalvix
