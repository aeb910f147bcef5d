#include "rules/RuleTables.h"

namespace kalvix {

// Placeholder until the tables are transcribed.
RuleTables::RuleTables() {}

}  // namespace kalvix
