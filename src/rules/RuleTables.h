#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kalvix {

constexpr int characteristicCount = 14;
constexpr int scoreColumns = 19;
constexpr int classCount = 6;
constexpr int raceCount = 9;

// Characteristic numbers the program tests directly.
constexpr int physique = 1;
constexpr int strength = 2;
constexpr int constitution = 3;
constexpr int agility = 4;
constexpr int dexterity = 5;
constexpr int empathy = 6;
constexpr int intelligence = 7;
constexpr int psionics = 8;
constexpr int intuition = 9;
constexpr int bravery = 10;
constexpr int leadership = 11;
constexpr int gta = 12;
constexpr int mechA = 13;
constexpr int elecA = 14;

// Body-table sex index.
constexpr int male = 1;
constexpr int female = 0;

// Class and race numbers the program tests directly.
constexpr int techClass = 2;
constexpr int ursoidRace = 7;
constexpr int avianRace = 8;

// A career sum: each score times its weight ([i]: i = 1..14, index 0
// unused), plus, where `largestAptitude` is set, the largest of GTA, MechA
// and ElecA.
struct CareerSum {
    std::array<std::int8_t, characteristicCount + 1> weight{};
    bool largestAptitude = false;
};

struct PcClass {
    std::string_view name;
    std::int16_t points = 0;
    // Ascending characteristic numbers; Psionics is on every list.
    std::vector<std::int16_t> keyCharacteristics;
    // The sum the skill points come from; the Tech's is the regular Tech's,
    // which a MediTech may exchange for `RuleTables::mediTechSum`.
    CareerSum careerSum;
};

struct RaceRecord {
    std::string_view name;
    // [s][j]: s = 1 male, 0 female; j = 1..19 (index 0 unused).
    std::array<std::array<std::int16_t, scoreColumns + 1>, 2> height{};
    std::array<std::array<std::int16_t, scoreColumns + 1>, 2> mass{};
    // [i]: i = 1..14 (index 0 unused).
    std::array<std::int16_t, characteristicCount + 1> minimum{};
    std::array<std::int16_t, characteristicCount + 1> maximum{};
    float carryFactor = 0;
    float damageFactor = 0;
    float staminaFactor = 0;
};

// The built-in game rule data. Built once per start-up, read-only afterwards.
// All indexes are 1-based as in the rules: characteristic i 1..14, score
// column j 1..19, class c 1..6, race r 1..9; sex index s 1 male, 0 female.
class RuleTables {
  public:
    RuleTables();

    std::string_view characteristicName(int i) const { return characteristicNames_.at(i); }
    std::int16_t scoreThreshold(int i, int j) const { return scoreThresholds_.at(i).at(j); }
    // Characteristic i's thresholds, [j] for column j (index 0 unused).
    const std::array<std::int16_t, scoreColumns + 1>& scoreThresholdRow(int i) const {
        return scoreThresholds_.at(i);
    }

    const PcClass& pcClass(int c) const { return classes_.at(c); }
    std::string_view className(int c) const { return pcClass(c).name; }
    std::int16_t classPoints(int c) const { return pcClass(c).points; }
    std::span<const std::int16_t> classKeyCharacteristics(int c) const {
        return pcClass(c).keyCharacteristics;
    }
    const CareerSum& classCareerSum(int c) const { return pcClass(c).careerSum; }
    // The MediTech's branch of the Tech class.
    const CareerSum& mediTechSum() const { return mediTechSum_; }

    const RaceRecord& race(int r) const { return races_.at(r); }
    std::string_view raceName(int r) const { return race(r).name; }
    std::int16_t raceHeight(int r, int s, int j) const { return race(r).height.at(s).at(j); }
    std::int16_t raceMass(int r, int s, int j) const { return race(r).mass.at(s).at(j); }
    std::int16_t raceMinimum(int r, int i) const { return race(r).minimum.at(i); }
    std::int16_t raceMaximum(int r, int i) const { return race(r).maximum.at(i); }
    float raceCarryFactor(int r) const { return race(r).carryFactor; }
    float raceDamageFactor(int r) const { return race(r).damageFactor; }
    float raceStaminaFactor(int r) const { return race(r).staminaFactor; }

  private:
    std::array<std::string_view, characteristicCount + 1> characteristicNames_{};
    std::array<std::array<std::int16_t, scoreColumns + 1>, characteristicCount + 1>
        scoreThresholds_{};
    std::array<PcClass, classCount + 1> classes_{};
    CareerSum mediTechSum_{};
    std::array<RaceRecord, raceCount + 1> races_{};
};

}  // namespace kalvix
