#include "app/KeptSheetName.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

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
        out.push_back(capital ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
}

std::optional<std::string> absolutePath(const char* value) {
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;
    }
    std::string path = value;
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

}  // namespace

const char* processEnvironment(const char* name) {
    return std::getenv(name);
}

LocalDateTime localDateTimeNow() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string keptSheetName(const LocalDateTime& time, std::string_view className,
                          std::string_view raceName) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d%02d%02d", time.year, time.month,
                  time.day, time.hours, time.minutes, time.seconds);
    return std::string(stamp) + "-" + slug(className) + "-" + slug(raceName);
}

std::string keptSheetName(const LocalDateTime& time, const PreparedSheet& prepared) {
    return keptSheetName(time, prepared.className,
                         prepared.rules.raceName(prepared.sheet.raceIndex));
}

std::optional<std::string> keptSheetsFolder(const Environment& environment) {
    constexpr std::string_view below = "/kalvix/sheets";
    if (const auto data = absolutePath(environment("XDG_DATA_HOME"))) {
        return (*data == "/" ? "" : *data) + std::string(below);
    }
    if (const auto home = absolutePath(environment("HOME"))) {
        return (*home == "/" ? "" : *home) + "/.local/share" + std::string(below);
    }
    return std::nullopt;
}

std::string pathForPlayer(const std::string& path, const Environment& environment) {
    const auto home = absolutePath(environment("HOME"));
    if (!home || *home == "/" || !path.starts_with(*home + "/")) {
        return path;
    }
    std::string shown = "~";
    shown.append(path, home->size());
    return shown;
}

}  // namespace kalvix
