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

// Whether the record is short enough for a code: at most 1,048,576 clock
// readings and as many keys (a character takes a few dozen of each), so
// that a short code cannot make its reader hold much.
bool fitsInCode(const RunRecord& record);

// The record's code. Throws BadRecord for a record that does not fit in one,
// or that holds a clock reading that is not a time of day (no record read
// from a sheet or made by a clock does).
std::string recordCode(const RunRecord& record);

// The record a code holds; throws BadRecord, saying why for the player, for
// a text that is not a code, fails its check or is of another version.
RunRecord recordFromCode(std::string_view code);

// The code a link carries after its last '#' ("https://…/#K1…"); nothing for
// a text without one. The terminal program and the page both take a link's
// code by this rule.
std::optional<std::string_view> codeOfLink(std::string_view link);

// A link's code with its percent escapes decoded, as a browser may write
// them in an address; throws BadRecord for a '%' that starts no escape.
std::string decodedLinkCode(std::string_view code);

// A code as a message names it: quoted, and cut after its first 24
// characters, which tell one code from another.
std::string shownCode(std::string_view code);

}  // namespace kalvix
