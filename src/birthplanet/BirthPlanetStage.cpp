#include "birthplanet/BirthPlanetStage.h"

namespace kalvix {

// Placeholder until this stage is built: hands straight on.
Outcome runBirthPlanet(StageContext&) { return Outcome::Continue; }

}  // namespace kalvix
