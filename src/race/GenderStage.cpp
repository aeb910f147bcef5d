#include "race/GenderStage.h"

namespace kalvix {

// Placeholder until this stage is built: hands straight on.
Outcome chooseGender(StageContext&) { return Outcome::Continue; }

}  // namespace kalvix
