#pragma once

#include <nlohmann/json.hpp>

#include "record/RunRecord.h"

namespace kalvix {

// The record read back from the JSON object a sheet holds; throws BadRecord,
// saying why, for one that is not a usable record.
RunRecord recordFromJson(const nlohmann::ordered_json& json);

}  // namespace kalvix
