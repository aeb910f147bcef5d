#include "generator/MakeCharacter.h"

namespace kalvix {

MadeCharacter makeCharacter(const BatchSettings& settings, std::uint64_t number,
                            const MadeSheetHook& prepared) {
    PlayerRandom random(PlayerRandom::characterSeed(settings.seed, number));
    PlayerClock clock(random.below(hundredthsPerDay));
    GameSetup setup;
    setup.dice = settings.dice;
    if (settings.dice == DiceMode::Independent) {
        setup.startState = random.below(Dice::modulus);
    }
    AutoPlayer player(settings.choices, random, clock);
    setup.sheetPrepared = [&](const PreparedSheet& sheet, const RunRecord& record) {
        prepared(sheet, record, player.tally());
    };
    playGame(player, clock, setup);
    return {player.gaveUp(), player.tally()};
}

}  // namespace kalvix
