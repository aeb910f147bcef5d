#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kalvix {

// How the new contents wait, unseen, until they are complete.
enum class TemporaryFile {
    // A file without a name (O_TMPFILE), given one only when it is whole:
    // a process killed half-way leaves nothing. Where the file system refuses
    // such files, a named one is used instead.
    Unnamed,
    // A hidden file ".kalvix-XXXXXX" beside the target, removed on failure.
    Named,
};

// Replaces the contents of the file at `path` so that a reader, a crash or a
// full disk sees either the old file or the whole new one, never a part: the
// text goes to a new file in the same folder, is flushed to the disk and then
// renamed over `path`. A symbolic link at `path` is followed, so the link
// stays and its target is replaced, unless checkReplaceTarget refuses it (as
// it refuses directories, devices, pipes and files with other hard links).
// A new file gets the usual permissions (0666 less the umask); a replaced one
// keeps its permission bits, without set-user-ID, set-group-ID and sticky,
// and its owner and group where this process may give them.
// Returns nothing on success, else a message naming the path and the cause;
// the old file is then untouched and no temporary file is left behind.
std::optional<std::string> replaceFileContents(const std::string& path, std::string_view text,
                                               TemporaryFile temporary = TemporaryFile::Unnamed);

// Removes the named temporaries of this user in `folder` that are more than
// an hour old: left by a process that was killed while it wrote.
void removeStaleTemporaries(const std::filesystem::path& folder);

}  // namespace kalvix
