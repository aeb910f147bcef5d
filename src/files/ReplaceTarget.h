#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

namespace kalvix {

// The file that writing a new file at a path replaces: the path itself, or,
// when it is a symbolic link, the file at the end of the link.
struct ReplaceTarget {
    std::filesystem::path file;
    std::filesystem::path folder;
    // The file as it is now; nothing when there is none yet.
    std::optional<struct stat> existing;
};

// Follows the symbolic links at `path` to the file a replacement writes and
// says why it must not be written, if so:
// - a link in a sticky world-writable folder (/tmp) that belongs neither to
//   this user nor to the folder's owner is not followed, as the kernel's
//   protected_symlinks rule has it, since anyone may have planted it there;
// - a link that leads nowhere is refused rather than creating its target;
// - a directory, and anything else that is not a regular file (a replacement
//   would take the place of a device or a pipe instead of writing to it);
// - a file with more than one hard link, whose other names would keep the
//   old contents.
// The refusal is a short phrase for a message ("it is a directory, not a
// file").
struct ReplaceCheck {
    ReplaceTarget target;
    std::optional<std::string> refusal;
};
ReplaceCheck checkReplaceTarget(const std::filesystem::path& path);

}  // namespace kalvix
