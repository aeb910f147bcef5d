#include "keep/KeptSheetName.h"

#include "text/LowerCase.h"
#include "text/ZeroPadded.h"

namespace kalvix {

namespace {

// "Scientist:Research" becomes "scientist-research".
std::string slug(std::string_view name) {
    std::string out;
    bool gap = false;
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        const bool capital = c >= 'A' && c <= 'Z';
        if (!letter && !capital) {
            gap = !out.empty();
            continue;
        }
        if (gap) {
            out.push_back('-');
            gap = false;
        }
        out.push_back(lowerCase(c));
    }
    return out;
}

}  // namespace

std::string keptSheetName(const LocalDateTime& time, std::string_view className,
                          std::string_view raceName) {
    // 2026-12-23T184012
    return zeroPaddedFields({{time.year, 4, "-"},
                             {time.month, 2, "-"},
                             {time.day, 2, "T"},
                             {time.hours, 2, ""},
                             {time.minutes, 2, ""},
                             {time.seconds, 2, "-"}}) +
           slug(className) + "-" + slug(raceName);
}

std::string keptSheetName(const LocalDateTime& time, const PreparedSheet& prepared) {
    return keptSheetName(time, prepared.className,
                         prepared.rules.raceName(prepared.sheet.raceIndex));
}

}  // namespace kalvix
