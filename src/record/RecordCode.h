#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "record/RunRecord.h"

namespace kalvix {

// The share code of a record: "K1" and a few dozen letters and digits that
// replay the character exactly (CodeText.h has the text around the record,
// docs/share-code.md the whole encoding).
inline constexpr int recordCodeVersion = 1;

// The record's code. Throws BadRecord for a clock reading that is not a time
// of day (no record read from a sheet or made by a clock holds one).
std::string recordCode(const RunRecord& record);

// The record a code holds; throws BadRecord, saying why for the player, for
// a text that is not a code, fails its check or is of another version.
RunRecord recordFromCode(std::string_view code);

// The code a link carries after its last '#' ("https://…/#K1…"); nothing for
// a text without one.
std::optional<std::string_view> codeOfLink(std::string_view link);

}  // namespace kalvix
