#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kalvix {

// Reads an environment variable; null when it is not set.
using Environment = std::function<const char*(const char*)>;

// The process's own environment.
const char* processEnvironment(const char* name);

// The variable `name` when it holds an absolute path, without trailing
// slashes (but "/" itself); nothing when it is unset, empty or relative.
std::optional<std::string> absolutePathIn(const Environment& environment, const char* name);

// A path as the player knows it: under $HOME it starts with "~".
std::string pathForPlayer(const std::string& path, const Environment& environment);

}  // namespace kalvix
