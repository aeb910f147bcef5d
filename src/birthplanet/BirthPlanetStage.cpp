/*
 * Runs the planet's steps in a fixed order on one sheet: gravity picks the atmosphere's die, and
 * the atmosphere decides whether a climate is rolled.
 */
#include "birthplanet/BirthPlanetStage.h"

#include "birthplanet/Atmosphere.h"
#include "birthplanet/Climate.h"
#include "birthplanet/Gravity.h"
#include "birthplanet/PlanetSummary.h"

namespace kalvix {

Outcome runBirthPlanet(StageContext& context) {
    CharacterSheet& sheet = context.sheet;
    // A planet rolled again after new characteristics describes only itself.
    sheet.planetModified.fill(false);
    sheet.managedAtmosphere = false;

    const GravityBand& band = rollGravity(context.dice, sheet);
    rollAtmosphere(context.dice, sheet, band.atmosphereByD2);
    rollClimate(context.dice, sheet);
    // Limits come last, so the steps before work on scores not yet cut.
    applyScoreLimits(sheet);
    showPlanetSummary(context.console, context.rules, sheet);
    return Outcome::Continue;
}

}  // namespace kalvix
