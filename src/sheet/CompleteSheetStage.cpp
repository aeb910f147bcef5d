#include "sheet/CompleteSheetStage.h"

namespace kalvix {

// Placeholder until this stage is built: hands straight on.
Outcome completeSheet(StageContext&) { return Outcome::Continue; }

}  // namespace kalvix
