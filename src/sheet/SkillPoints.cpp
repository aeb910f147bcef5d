#include "sheet/SkillPoints.h"

#include <initializer_list>
#include <utility>

namespace kalvix {

namespace {

// A career sum: each score times its weight, plus, where the class asks for
// it, the largest of the three aptitudes.
struct SumRule {
    std::array<std::int8_t, characteristicCount + 1> weight{};
    bool largestAptitude = false;
};

constexpr SumRule makeRule(std::initializer_list<std::pair<int, int>> weights,
                           bool largestAptitude = false) {
    SumRule rule{};
    for (const auto& [characteristic, weight] : weights) {
        rule.weight[characteristic] = static_cast<std::int8_t>(weight);
    }
    rule.largestAptitude = largestAptitude;
    return rule;
}

constexpr SumRule armsmanRule = makeRule({{strength, 1},
                                          {constitution, 1},
                                          {agility, 1},
                                          {dexterity, 1},
                                          {intelligence, 1},
                                          {bravery, 1},
                                          {leadership, 1}});
constexpr SumRule scientistRule =
    makeRule({{intelligence, 3}, {intuition, 2}, {dexterity, 1}}, true);
constexpr SumRule astronautRule = makeRule({{intelligence, 2},
                                            {constitution, 1},
                                            {dexterity, 1},
                                            {agility, 1},
                                            {leadership, 1},
                                            {bravery, 1},
                                            {gta, 1}});
constexpr SumRule techRule = makeRule({{intelligence, 1},
                                       {dexterity, 1},
                                       {intuition, 1},
                                       {leadership, 1},
                                       {gta, 1},
                                       {mechA, 1},
                                       {elecA, 1}});
// Leadership gives way to a second Intelligence.
constexpr SumRule mediTechRule =
    makeRule({{intelligence, 2}, {dexterity, 1}, {intuition, 1}, {gta, 1}, {mechA, 1}, {elecA, 1}});

// Class 2 has no fixed rule: its sum comes from the technician choice.
constexpr std::array<const SumRule*, classCount + 1> classRules = {
    nullptr, &armsmanRule, nullptr, &scientistRule, &scientistRule, &scientistRule, &astronautRule,
};

float sumBy(const SumRule& rule, const Scores& score) {
    int sum = 0;
    for (int i = 1; i <= characteristicCount; ++i) {
        sum += rule.weight[i] * score[i];
    }
    if (rule.largestAptitude) {
        int largest = score[gta];
        for (int i : {mechA, elecA}) {
            if (score[i] > largest) {
                largest = score[i];
            }
        }
        sum += largest;
    }
    return static_cast<float>(sum);
}

}  // namespace

float careerSumFor(int classIndex, const Scores& score) {
    if (classIndex < 1 || classIndex > classCount || classRules[classIndex] == nullptr) {
        return 0.0f;
    }
    return sumBy(*classRules[classIndex], score);
}

float techSum(const Scores& score) {
    return sumBy(techRule, score);
}

float mediTechSum(const Scores& score) {
    return sumBy(mediTechRule, score);
}

float mediTechCareerSum(const Scores& score) {
    const float tech = techSum(score);
    const float mediTech = mediTechSum(score);
    return mediTech > tech ? mediTech : tech;
}

float rollOtherRoll(Dice& dice) {
    float best = 0.0f;
    for (int attempt = 0; attempt < 3; ++attempt) {
        dice.reseedFromClock();
        float total = 0.0f;
        for (int die = 0; die < 6; ++die) {
            total += static_cast<float>(dice.d6());
        }
        if (attempt == 0 || total > best) {
            best = total;
        }
    }
    return best;
}

float careerSkillPoints(float careerSum) {
    return static_cast<float>(static_cast<double>(careerSum) / 2.0);
}

float otherSkillPoints(float careerSum, float otherRoll) {
    return static_cast<float>(static_cast<double>(careerSum) / 2.0 +
                              static_cast<double>(otherRoll));
}

}  // namespace kalvix
