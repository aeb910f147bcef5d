#include "generator/FilterNames.h"

#include "sheet/TechnicianChoice.h"
#include "text/LowerCase.h"

namespace kalvix {

namespace {

struct NamedClass {
    std::string name;
    ClassFilter filter;
};

// The menu's names, each Scientist's also by the part after its colon, and
// the MediTech beside the Tech.
std::vector<NamedClass> namedClasses(const RuleTables& rules) {
    std::vector<NamedClass> named;
    for (int c = 1; c <= classCount; ++c) {
        const std::string name = lowerCase(rules.className(c));
        if (c == techClass) {
            named.push_back({name, {c, false}});
            std::string mediTech;
            for (const char ch : lowerCase(mediTechName)) {
                if (ch != '-') {
                    mediTech.push_back(ch);
                }
            }
            named.push_back({mediTech, {c, true}});
            continue;
        }
        named.push_back({name, {c, std::nullopt}});
        if (const std::size_t colon = name.find(':'); colon != std::string::npos) {
            named.push_back({name.substr(colon + 1), {c, std::nullopt}});
        }
    }
    return named;
}

constexpr std::array<Gender, 2> genders = {Gender::Male, Gender::Female};

}  // namespace

std::optional<ClassFilter> classFilterFromName(std::string_view name, const RuleTables& rules) {
    const std::string wanted = lowerCase(name);
    for (const NamedClass& named : namedClasses(rules)) {
        if (named.name == wanted) {
            return named.filter;
        }
    }
    return std::nullopt;
}

std::optional<int> raceFromName(std::string_view name, const RuleTables& rules) {
    const std::string wanted = lowerCase(name);
    for (int r = 1; r <= raceCount; ++r) {
        if (lowerCase(rules.raceName(r)) == wanted) {
            return r;
        }
    }
    return std::nullopt;
}

std::optional<Gender> genderFromName(std::string_view name) {
    const std::string wanted = lowerCase(name);
    for (const Gender gender : genders) {
        if (lowerCase(genderName(gender)) == wanted) {
            return gender;
        }
    }
    return std::nullopt;
}

std::vector<std::string> classFilterNames(const RuleTables& rules) {
    std::vector<std::string> names;
    for (const NamedClass& named : namedClasses(rules)) {
        names.push_back(named.name);
    }
    return names;
}

std::vector<std::string> raceNames(const RuleTables& rules) {
    std::vector<std::string> names;
    for (int r = 1; r <= raceCount; ++r) {
        names.push_back(lowerCase(rules.raceName(r)));
    }
    return names;
}

std::vector<std::string> genderNames() {
    std::vector<std::string> names;
    for (const Gender gender : genders) {
        names.push_back(lowerCase(genderName(gender)));
    }
    return names;
}

}  // namespace kalvix
