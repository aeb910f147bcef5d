#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "driver/PreparedSheet.h"

namespace kalvix {

// A local date and time to the second.
struct LocalDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// The machine's local date and time now.
LocalDateTime localDateTimeNow();

// Reads an environment variable; null when it is not set.
using Environment = std::function<const char*(const char*)>;

// The process's own environment.
const char* processEnvironment(const char* name);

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

// Where kept sheets go: $XDG_DATA_HOME/kalvix/sheets, or
// $HOME/.local/share/kalvix/sheets when XDG_DATA_HOME is unset, empty or not an
// absolute path (the XDG Base Directory rules). Nothing when neither serves.
std::optional<std::string> keptSheetsFolder(const Environment& environment = processEnvironment);

// A path as the player knows it: under $HOME it starts with "~".
std::string pathForPlayer(const std::string& path, const Environment& environment);

}  // namespace kalvix
