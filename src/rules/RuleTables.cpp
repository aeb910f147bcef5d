/*
 * Holds the game's rule numbers as compile-time tables and copies them into a RuleTables when one
 * is constructed. A row's position is its number: the constructor puts entry k of a table at k +
 * 1, so reordering rows renumbers characteristics, classes or races. Career sums are the
 * exception, since makeCareerSum already files weights under the characteristic's own number and
 * they are copied unshifted. After construction the accessors only read.
 */
#include "rules/RuleTables.h"

#include <initializer_list>
#include <span>
#include <utility>

namespace kalvix {

namespace {

// Every table below is stored without the unused index 0; the constructor
// shifts it into the 1-based storage the accessors read.
using ScoreRow = std::array<std::int16_t, scoreColumns>;
using CharacteristicRow = std::array<std::int16_t, characteristicCount>;

// The order must match the constants in the header: Intelligence is the seventh entry and
// intelligence is 7. The threshold rows and the races' minimum and maximum rows follow the same
// order.
constexpr std::array<std::string_view, characteristicCount> characteristicNames = {
    "Physique", "Strength",  "Constitution", "Agility",    "Dexterity", "Empathy", "Intelligence",
    "Psionics", "Intuition", "Bravery",      "Leadership", "GTA",       "MechA",   "ElecA",
};

// Lowest adjusted roll that earns each score 1..19. Rows that hold the same
// numbers are still separate rows, one per characteristic.
constexpr std::array<ScoreRow, characteristicCount> scoreThresholds = {{
    {1, 2, 4, 6, 8, 10, 12, 14, 16, 21, 26, 36, 46, 61, 76, 86, 91, 96, 105},       // Physique
    {1, 2, 4, 6, 8, 10, 12, 14, 16, 21, 26, 36, 46, 61, 76, 86, 91, 96, 105},       // Strength
    {1, 2, 4, 6, 8, 10, 12, 14, 16, 21, 26, 36, 46, 61, 76, 86, 91, 96, 105},       // Constitution
    {1, 2, 4, 6, 8, 10, 12, 14, 16, 21, 28, 41, 55, 66, 81, 91, 96, 99, 105},       // Agility
    {1, 2, 4, 6, 8, 10, 12, 14, 16, 21, 28, 41, 55, 66, 81, 91, 96, 99, 105},       // Dexterity
    {1, 2, 4, 6, 10, 12, 16, 20, 26, 31, 36, 51, 66, 76, 81, 86, 91, 96, 105},      // Empathy
    {1, 2, 4, 6, 10, 12, 16, 20, 26, 31, 36, 51, 66, 76, 81, 86, 91, 96, 105},      // Intelligence
    {1, 6, 11, 16, 21, 26, 31, 36, 41, 51, 61, 76, 81, 86, 91, 96, 105, 110, 115},  // Psionics
    {1, 6, 11, 16, 21, 26, 31, 36, 41, 51, 61, 76, 81, 86, 91, 96, 105, 110, 115},  // Intuition
    {1, 2, 4, 7, 9, 11, 13, 16, 19, 22, 25, 31, 41, 55, 71, 81, 86, 91, 96},        // Bravery
    {1, 2, 4, 7, 9, 11, 13, 16, 19, 22, 25, 31, 41, 55, 71, 81, 86, 91, 96},        // Leadership
    {1, 2, 4, 7, 10, 12, 16, 21, 26, 36, 41, 51, 61, 71, 76, 81, 86, 91, 96},       // GTA
    {1, 2, 4, 7, 10, 12, 16, 21, 26, 36, 41, 51, 61, 71, 76, 81, 86, 91, 96},       // MechA
    {1, 2, 4, 7, 10, 12, 16, 21, 26, 36, 41, 51, 61, 71, 76, 81, 86, 91, 96},       // ElecA
}};

// Key characteristics of each class, ascending.
constexpr std::array<std::int16_t, 7> armsmanKeys = {1, 2, 3, 4, 8, 10, 11};
// Dexterity, Psionics and the three aptitudes GTA, MechA and ElecA.
constexpr std::array<std::int16_t, 5> techKeys = {5, 8, 12, 13, 14};
// Intelligence, Psionics, Intuition and GTA.
constexpr std::array<std::int16_t, 4> researchKeys = {7, 8, 9, 12};
// Dexterity, Intelligence, Psionics and Intuition.
constexpr std::array<std::int16_t, 4> medicalKeys = {5, 7, 8, 9};
// Dexterity, Intelligence, Psionics and the three aptitudes.
constexpr std::array<std::int16_t, 6> engineeringKeys = {5, 7, 8, 12, 13, 14};
// Leaves out Physique, Strength, Empathy, MechA and ElecA.
constexpr std::array<std::int16_t, 9> astronautKeys = {3, 4, 5, 7, 8, 9, 10, 11, 12};

// Takes pairs of characteristic number and weight; a characteristic not listed keeps weight 0, and
// one listed twice would keep its last weight. The sums here are constexpr, so a number outside
// the weight array stops the build.
constexpr CareerSum makeCareerSum(std::initializer_list<std::pair<int, int>> weights,
                                  bool largestAptitude = false) {
    CareerSum sum{};
    for (const auto& [characteristic, weight] : weights) {
        // The cast would hide a weight too large for eight bits; those used here are 1 to 3.
        sum.weight[characteristic] = static_cast<std::int8_t>(weight);
    }
    sum.largestAptitude = largestAptitude;
    return sum;
}

// The flag is needed because fixed weights cannot pick the best of three scores. With Intelligence
// 15, Intuition 12, Dexterity 10 and aptitudes 9, 14 and 11, the sum is 45 + 24 + 10 + 14 = 93.
constexpr CareerSum scientistSum =
    makeCareerSum({{intelligence, 3}, {intuition, 2}, {dexterity, 1}}, true);

// One class as written in the table below. The key list is a span because the lists differ in
// length, from 4 to 9 entries; it views the static arrays above, and the constructor copies it
// into a vector.
struct ClassData {
    std::string_view name;
    std::int16_t points;
    std::span<const std::int16_t> keyCharacteristics;
    CareerSum careerSum;
};

// The second row must stay the Tech, which techClass names as 2. The three Scientist rows share
// points and career sum and differ only in name and key characteristics.
constexpr std::array<ClassData, classCount> classData = {{
    {"Armsman", 40, armsmanKeys,
     makeCareerSum({{strength, 1},
                    {constitution, 1},
                    {agility, 1},
                    {dexterity, 1},
                    {intelligence, 1},
                    {bravery, 1},
                    {leadership, 1}})},
    {"Tech", 35, techKeys,
     makeCareerSum({{intelligence, 1},
                    {dexterity, 1},
                    {intuition, 1},
                    {leadership, 1},
                    {gta, 1},
                    {mechA, 1},
                    {elecA, 1}})},
    {"Scientist:Research", 35, researchKeys, scientistSum},
    {"Scientist:Medical", 35, medicalKeys, scientistSum},
    {"Scientist:Engineering", 35, engineeringKeys, scientistSum},
    {"Astronaut", 40, astronautKeys,
     makeCareerSum({{intelligence, 2},
                    {constitution, 1},
                    {dexterity, 1},
                    {agility, 1},
                    {leadership, 1},
                    {bravery, 1},
                    {gta, 1}})},
}};

// The MediTech's Leadership gives way to a second Intelligence.
constexpr CareerSum mediTechCareerSum = makeCareerSum(
    {{intelligence, 2}, {dexterity, 1}, {intuition, 1}, {gta, 1}, {mechA, 1}, {elecA, 1}});

// Height (cm) and mass (kg) by Physique score 1..19.
struct BodySet {
    // Entry 0 of each row belongs to score 1, so a row needs exactly one value per score; a row
    // that is too short would be filled up with zeros without an error.
    ScoreRow maleHeight;
    ScoreRow femaleHeight;
    ScoreRow maleMass;
    ScoreRow femaleMass;
};

// Shared by Human, Humanoid, Transhuman, Canine and Avian, so a change here reaches all five. A
// male with Physique 10 gets the tenth entries, 177 cm and 77 kg.
constexpr BodySet bodySetA = {
    .maleHeight = {155, 157, 160, 162, 165, 167, 170, 172, 175, 177, 180, 182, 185, 187, 190, 192,
                   195, 197, 200},
    .femaleHeight = {148, 150, 152, 154, 156, 158, 160, 162, 164, 166, 168, 170, 172, 174, 176, 178,
                     180, 182, 184},
    .maleMass = {55, 57, 60, 63, 65, 67, 70, 73, 75, 77, 80, 82, 85, 87, 90, 93, 96, 100, 105},
    .femaleMass = {38, 40, 42, 45, 47, 48, 50, 51, 53, 54, 56, 57, 59, 61, 62, 64, 66, 68, 70},
};
// Shared by Pithecine and Feline.
constexpr BodySet bodySetB = {
    .maleHeight = {160, 162, 164, 165, 167, 170, 172, 174, 176, 178, 180, 182, 185, 187, 190, 192,
                   195, 197, 200},
    .femaleHeight = {150, 152, 154, 156, 158, 160, 162, 164, 166, 168, 170, 172, 174, 176, 178, 180,
                     182, 184, 186},
    .maleMass = {70, 73, 75, 76, 78, 80, 82, 84, 86, 89, 92, 96, 100, 105, 110, 115, 120, 125, 130},
    .femaleMass = {42, 43, 45, 47, 49, 51, 53, 55, 57, 59, 61, 63, 66, 69, 72, 75, 78, 82, 86},
};
// Used by the Ursoid alone. Scores 1 to 10 go in pairs with equal values, such as 192 cm for a
// male at 9 and 10; from 11 on each score has its own.
constexpr BodySet bodySetC = {
    .maleHeight = {180, 180, 183, 183, 186, 186, 189, 189, 192, 192, 195, 198, 200, 203, 206, 209,
                   212, 215, 220},
    .femaleHeight = {160, 160, 163, 163, 166, 166, 169, 169, 172, 172, 175, 178, 180, 183, 186, 189,
                     192, 195, 197},
    .maleMass = {100, 100, 105, 105, 110, 110, 115, 115, 121, 121, 127, 133, 140, 146, 155, 165,
                 177, 190, 210},
    .femaleMass = {70, 70, 73, 73, 76, 76, 79, 79, 82, 82, 85, 88, 90, 94, 98, 103, 108, 114, 118},
};
// Used by the Saurian alone, with the same pairs up to score 10. The female heights equal those of
// set C up to score 12 and part from 13 on, 181 against 180.
constexpr BodySet bodySetD = {
    .maleHeight = {170, 170, 173, 173, 176, 176, 179, 179, 182, 182, 185, 188, 191, 194, 197, 200,
                   203, 206, 209},
    .femaleHeight = {160, 160, 163, 163, 166, 166, 169, 169, 172, 172, 175, 178, 181, 184, 187, 190,
                     193, 196, 198},
    .maleMass = {85, 85, 90, 90, 95, 95, 100, 100, 105, 105, 111, 117, 123, 129, 135, 142, 148, 156,
                 167},
    .femaleMass = {55, 55, 59, 59, 63, 63, 67, 67, 71, 71, 75, 80, 85, 90, 95, 100, 106, 112, 118},
};

// One race as written in the table below. The limits are in characteristic order: the Pithecine's
// 17 is the seventh maximum and so caps Intelligence.
struct RaceData {
    std::string_view name;
    // A reference, so that races can name the same set without repeating its rows; the sets must
    // stay defined above the table.
    const BodySet& body;
    CharacteristicRow minimum;
    CharacteristicRow maximum;
    // This and the two factors after it are only handed on to the race's record; no calculation
    // here uses them.
    float carryFactor;
    float damageFactor;
    float staminaFactor;
};

// A minimum of 0 and a maximum of 20 never restrict: scores run 1..19.
constexpr std::array<RaceData, raceCount> raceData = {{
    {.name = "Human",
     .body = bodySetA,
     .minimum = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     .maximum = {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
     .carryFactor = 0.05f,
     .damageFactor = 2.5f,
     .staminaFactor = 3.0f},
    {.name = "Humanoid",
     .body = bodySetA,
     .minimum = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     .maximum = {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
     .carryFactor = 0.05f,
     .damageFactor = 2.5f,
     .staminaFactor = 2.75f},
    {.name = "Transhuman",
     .body = bodySetA,
     .minimum = {10, 15, 15, 14, 16, 10, 15, 10, 10, 13, 15, 10, 10, 10},
     .maximum = {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
     .carryFactor = 0.1f,
     .damageFactor = 3.0f,
     .staminaFactor = 3.5f},
    {.name = "Pithecine",
     .body = bodySetB,
     .minimum = {0, 15, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     .maximum = {20, 20, 20, 20, 20, 20, 17, 20, 20, 20, 20, 15, 15, 15},
     .carryFactor = 0.07f,
     .damageFactor = 2.75f,
     .staminaFactor = 3.25f},
    {.name = "Canine",
     .body = bodySetA,
     .minimum = {0, 10, 10, 12, 0, 0, 0, 0, 0, 13, 0, 0, 0, 0},
     .maximum = {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 14, 14, 14},
     .carryFactor = 0.05f,
     .damageFactor = 2.5f,
     .staminaFactor = 3.0f},
    {.name = "Feline",
     .body = bodySetB,
     .minimum = {0, 11, 11, 16, 13, 0, 11, 0, 0, 0, 0, 0, 0, 0},
     .maximum = {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
     .carryFactor = 0.06f,
     .damageFactor = 2.5f,
     .staminaFactor = 2.75f},
    {.name = "Ursoid",
     .body = bodySetC,
     .minimum = {0, 16, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     .maximum = {20, 20, 20, 20, 20, 20, 15, 20, 20, 20, 20, 14, 14, 14},
     .carryFactor = 0.1f,
     .damageFactor = 3.25f,
     .staminaFactor = 3.25f},
    {.name = "Avian",
     .body = bodySetA,
     .minimum = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     .maximum = {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
     .carryFactor = 0.05f,
     .damageFactor = 2.5f,
     .staminaFactor = 2.75f},
    {.name = "Saurian",
     .body = bodySetD,
     .minimum = {0, 14, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     .maximum = {20, 20, 20, 20, 20, 12, 16, 20, 20, 20, 20, 20, 20, 20},
     .carryFactor = 0.08f,
     .damageFactor = 3.0f,
     .staminaFactor = 3.0f},
}};

// Copies a 0-based table row into 1-based storage.
template <std::size_t N>
void copyRow(const std::array<std::int16_t, N>& from, std::array<std::int16_t, N + 1>& to) {
    // The N + 1 in the target's type makes a row of the wrong size a build error. Slot 0 is not
    // written and keeps its zero. Strength's twelfth threshold, 36, moves from index 11 to column
    // 12, so an adjusted roll of 45 earns a 12 and 46 a 13.
    for (std::size_t k = 0; k < N; ++k) {
        to[k + 1] = from[k];
    }
}

}  // namespace

RuleTables::RuleTables() {
    for (int i = 1; i <= characteristicCount; ++i) {
        characteristicNames_[i] = characteristicNames[i - 1];
        copyRow(scoreThresholds[i - 1], scoreThresholds_[i]);
    }
    for (int c = 1; c <= classCount; ++c) {
        const ClassData& from = classData[c - 1];
        // The iterator pair makes the vector copy the key list, so the class owns it. The name
        // stays a view, which is fine for a string literal, as that lives as long as the program.
        classes_[c] = PcClass{from.name,
                              from.points,
                              {from.keyCharacteristics.begin(), from.keyCharacteristics.end()},
                              from.careerSum};
    }
    // Kept apart from the classes because the MediTech has no class number of its own:
    // classes_[techClass] holds the regular Tech's sum, and a caller asks for this one through
    // mediTechSum.
    mediTechSum_ = mediTechCareerSum;
    // Each race owns its own copy of its body set's rows.
    for (int r = 1; r <= raceCount; ++r) {
        const RaceData& from = raceData[r - 1];
        // Filled in place through a reference; a copy here would leave the stored race empty.
        RaceRecord& to = races_[r];
        to.name = from.name;
        // The named indexes matter: a BodySet lists male before female, while the record stores
        // female at 0 and male at 1.
        copyRow(from.body.maleHeight, to.height[male]);
        copyRow(from.body.femaleHeight, to.height[female]);
        copyRow(from.body.maleMass, to.mass[male]);
        copyRow(from.body.femaleMass, to.mass[female]);
        // These rows have 14 entries and the body rows 19; copyRow takes the size from its
        // arguments, so one template serves both.
        copyRow(from.minimum, to.minimum);
        copyRow(from.maximum, to.maximum);
        to.carryFactor = from.carryFactor;
        to.damageFactor = from.damageFactor;
        to.staminaFactor = from.staminaFactor;
    }
}

}  // namespace kalvix
