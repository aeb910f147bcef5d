#include "characteristics/CharacteristicsStage.h"

namespace kalvix {

// Placeholder until this stage is built: hands straight on.
Outcome runCharacteristics(StageContext&) { return Outcome::Continue; }

}  // namespace kalvix
