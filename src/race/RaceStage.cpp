#include "race/RaceStage.h"

namespace kalvix {

// Placeholder until this stage is built: hands straight on.
Outcome chooseRace(StageContext&) { return Outcome::Continue; }

}  // namespace kalvix
