#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kalvix {

// Replaces the contents of the file at `path` so that a reader, a crash or a
// full disk sees either the old file or the whole new one, never a part: the
// text goes to a new file in the same folder, is flushed to the disk and then
// renamed over `path`. A symbolic link at `path` is followed, so the link
// stays and its target is replaced. A new file gets the usual permissions
// (0666 less the umask), a replaced one keeps its own.
// Returns nothing on success, else a message naming the path and the cause;
// the old file is then untouched and no temporary file is left behind.
std::optional<std::string> replaceFileContents(const std::string& path, std::string_view text);

}  // namespace kalvix
