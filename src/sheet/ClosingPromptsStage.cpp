#include "sheet/ClosingPromptsStage.h"

namespace kalvix {

// Placeholder until this stage is built: hands straight on.
Outcome closingPrompts(StageContext&) { return Outcome::Continue; }

}  // namespace kalvix
