#pragma once

#include <string_view>

namespace kalvix {

// Who holds the program's copyright and the licence it is passed on under
// (the LICENSE file); the title screen and --version both state them.
inline constexpr std::string_view copyrightLine = "Copyright (C) 2026 the KALVIX developers.";
inline constexpr std::string_view licenceName = "MIT";
inline constexpr std::string_view licenceAddress = "https://opensource.org/license/mit";

}  // namespace kalvix
