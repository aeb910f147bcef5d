#pragma once

#include <cstdint>
#include <string>

#include "driver/CharacterSheet.h"

namespace kalvix {

// A name for a character of race `raceIndex` (1 to 9) and its gender, from
// name tables of the program's own, one for each race, so that an Avian
// does not sound like an Ursoid: a given name and a family name, each put
// together from parts drawn with `seed`. The same seed, race and gender
// give the same name; every name passes characterNameProblem.
std::string characterNameFor(int raceIndex, Gender gender, std::uint64_t seed);

// The seed of the name of character `number` of the batch of `batchSeed`:
// a stream of its own beside the character's, so that the characters are
// the same with names or without.
std::uint64_t characterNameSeed(std::uint64_t batchSeed, std::uint64_t number);

}  // namespace kalvix
