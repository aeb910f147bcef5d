#include "files/Environment.h"

#include <cstdlib>

namespace kalvix {

const char* processEnvironment(const char* name) {
    return std::getenv(name);
}

std::optional<std::string> absolutePathIn(const Environment& environment, const char* name) {
    const char* value = environment(name);
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;
    }
    std::string path = value;
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string pathForPlayer(const std::string& path, const Environment& environment) {
    const auto home = absolutePathIn(environment, "HOME");
    if (!home || *home == "/" || !path.starts_with(*home + "/")) {
        return path;
    }
    std::string shown = "~";
    shown.append(path, home->size());
    return shown;
}

}  // namespace kalvix
