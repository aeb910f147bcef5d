#pragma once

#include <string>
#include <string_view>

#include "driver/PreparedSheet.h"
#include "files/LocalDateTime.h"

namespace kalvix {

// The name, without extension, under which a character is kept:
// "2026-12-23T184012-armsman-human", the class and race in lower case with
// every run of other characters than letters and digits as one "-".
std::string keptSheetName(const LocalDateTime& time, std::string_view className,
                          std::string_view raceName);
// The same for a prepared character, by its class and race as shown.
std::string keptSheetName(const LocalDateTime& time, const PreparedSheet& prepared);

// Whether this preparation names the character's files: its first, or the
// first of it that was seen (`named` false). Every later one keeps that name,
// so a second P rewrites the same files.
inline bool namesCharacterFiles(const PreparedSheet& prepared, bool named) {
    return prepared.timesPrepared == 1 || !named;
}

}  // namespace kalvix
