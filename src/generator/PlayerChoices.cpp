#include "generator/PlayerChoices.h"

namespace kalvix {

namespace {

constexpr std::array<std::string_view, spendPolicies.size()> policyNames = {"key", "random",
                                                                            "none"};

}  // namespace

std::string_view spendPolicyName(SpendPolicy policy) {
    return policyNames[static_cast<std::size_t>(policy)];
}

std::optional<SpendPolicy> spendPolicyFromName(std::string_view name) {
    for (const SpendPolicy policy : spendPolicies) {
        if (spendPolicyName(policy) == name) {
            return policy;
        }
    }
    return std::nullopt;
}

}  // namespace kalvix
