/*
 * Weights the characteristic scores by a class's rule to get a career sum, then derives both
 * skill-point allowances from it. The sum and the dice roll are kept in the sheet, so showing the
 * allowances again rolls nothing.
 */
#include "sheet/SkillPoints.h"

#include <initializer_list>

namespace kalvix {

namespace {

float sumBy(const CareerSum& rule, const Scores& score) {
    int sum = 0;
    for (int i = 1; i <= characteristicCount; ++i) {
        sum += rule.weight[i] * score[i];
    }
    // The highest of three aptitudes is added once, unweighted, on top of the weighted sum: scores
    // of 9, 12 and 10 add 12.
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

float careerSumFor(const RuleTables& rules, int classIndex, const Scores& score) {
    if (classIndex < 1 || classIndex > classCount) {
        return 0.0f;
    }
    return sumBy(rules.classCareerSum(classIndex), score);
}

float techSum(const RuleTables& rules, const Scores& score) {
    return careerSumFor(rules, techClass, score);
}

float mediTechSum(const RuleTables& rules, const Scores& score) {
    return sumBy(rules.mediTechSum(), score);
}

float mediTechCareerSum(const RuleTables& rules, const Scores& score) {
    const float tech = techSum(rules, score);
    const float mediTech = mediTechSum(rules, score);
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
        // Totals of 19, 24 and 21 leave 24; the dice are not added across attempts.
        if (attempt == 0 || total > best) {
            best = total;
        }
    }
    return best;
}

float careerSkillPoints(float careerSum) {
    return static_cast<float>(static_cast<double>(careerSum) / 2.0);
}

// Halves stay unrounded here: a career sum of 45 and a roll of 24 give 46.5.
float otherSkillPoints(float careerSum, float otherRoll) {
    return static_cast<float>(static_cast<double>(careerSum) / 2.0 +
                              static_cast<double>(otherRoll));
}

}  // namespace kalvix
