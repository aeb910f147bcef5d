#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace kalvix {

// Why a path that is not a regular file is neither read nor written, saying
// what it is ("it is a directory, not a file", "it is a named pipe, not a
// file"), for a message after "cannot read 'FILE': " or "cannot write
// 'FILE': "; nothing for a regular file.
std::optional<std::string> notAFile(const struct stat& status);

}  // namespace kalvix
