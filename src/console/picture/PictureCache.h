#pragma once

#include <string_view>

#include "console/picture/ParsedPicture.h"

namespace kalvix {

// The picture `text`, parsed the first time this thread sees it and kept.
// Parsing every picture at every use would make a whole headless character
// cost more than twice the work (docs/PERFORMANCE.md, "What the other tricks
// buy"); the lookup itself is the fast path, see PictureCache.cpp. The
// reference stays good until the next call.
const ParsedPicture& parsedPicture(std::string_view text);

}  // namespace kalvix
