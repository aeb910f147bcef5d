// How alike the first characteristic sets of fresh starts are: over many
// program starts at random times of day, the number of distinct shapes (each
// roll minus the first, mod 100) of the first 14 rolls and of the first set
// the player sees (sets averaging below 55 are rolled again), with the dice
// reseeded from the clock (the default) and with independent dice.
//
// Usage: kalvix_dice_shapes [starts]   (default 1000)
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "characteristics/CharacteristicRolls.h"
#include "console/ScriptedTerminal.h"
#include "console/TextConsole.h"
#include "dice/Clock.h"
#include "dice/IndependentDice.h"

namespace {

using namespace kalvix;

TimeOfDay timeOf(long hundredths) {
    return {static_cast<int>(hundredths / 360000), static_cast<int>(hundredths / 6000 % 60),
            static_cast<int>(hundredths / 100 % 60), static_cast<int>(hundredths % 100)};
}

// Notes the d100 of every draw.
template <typename Base>
class NotingDice : public Base {
  public:
    using Base::Base;
    float draw() override {
        const float value = Base::draw();
        rolls.push_back(static_cast<int>(static_cast<double>(value) * 100) + 1);
        return value;
    }
    std::vector<int> rolls;
};

std::vector<int> shapeOf(const std::vector<int>& rolls) {
    std::vector<int> shape;
    for (std::size_t i = 1; i < rolls.size(); ++i) {
        shape.push_back(((rolls[i] - rolls[0]) % 100 + 100) % 100);
    }
    return shape;
}

struct Shapes {
    std::set<std::vector<int>> firstRolls;
    std::set<std::vector<int>> firstSet;
};

// The first set a fresh program rolls; the whole set takes far less than a
// hundredth of a second, so every reseed of it reads the same time.
template <typename D>
void addShapes(D& dice, Shapes& shapes) {
    ScriptedTerminal terminal;
    TextConsole console(terminal);
    const RuleTables rules;
    CharacterSheet sheet;
    const SheetPreparedHook none;
    StageContext context{console, dice, rules, sheet, none};
    rollCharacteristicSet(context);
    shapes.firstRolls.insert(
        shapeOf({dice.rolls.begin(), dice.rolls.begin() + characteristicCount}));
    shapes.firstSet.insert(shapeOf({sheet.roll.begin() + 1, sheet.roll.end()}));
}

}  // namespace

int main(int argc, char** argv) {
    const int starts = argc > 1 ? std::atoi(argv[1]) : 1000;
    // A fixed seed, so that the figure can be reproduced.
    std::mt19937_64 random(20261223);
    std::uniform_int_distribution<long> time(0, long{hundredthsPerDay} - 1);
    std::uniform_int_distribution<std::uint32_t> state(0, Dice::modulus - 1);

    Shapes clockShapes;
    Shapes independentShapes;
    for (int n = 0; n < starts; ++n) {
        FixedClock clock(timeOf(time(random)));
        NotingDice<Dice> reseeded(clock);
        addShapes(reseeded, clockShapes);

        NotingDice<IndependentDice> independent(clock);
        independent.setState(state(random));
        addShapes(independent, independentShapes);
    }
    std::printf("fresh starts: %d\n", starts);
    std::printf("distinct shapes        first 14 rolls  first set shown\n");
    std::printf("--dice=clock           %14zu  %15zu\n", clockShapes.firstRolls.size(),
                clockShapes.firstSet.size());
    std::printf("--dice=independent     %14zu  %15zu\n", independentShapes.firstRolls.size(),
                independentShapes.firstSet.size());
    return 0;
}
