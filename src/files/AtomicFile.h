#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/ReplaceTarget.h"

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

// The same for contents written a part at a time, where they are too large
// to hold at once: the parts go to the new file as they come, and the file
// takes the path only at commit(). Until then, and for good when a write or
// the commit fails or the writer is destroyed uncommitted, the path keeps
// what it had (or stays free) and nothing else is left behind, but for a
// named temporary file of a process killed with SIGKILL (see below).
class AtomicFileWriter {
  public:
    // Checks the path as replaceFileContents does and starts the new file;
    // failure() says why when it could not.
    explicit AtomicFileWriter(std::string path, TemporaryFile temporary = TemporaryFile::Unnamed);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False once anything has failed; the message is in failure().
    bool write(std::string_view text);
    // Flushes the file to the disk and puts it in place; the failure message
    // if that (or anything before) failed.
    std::optional<std::string> commit();
    const std::optional<std::string>& failure() const { return failure_; }

  private:
    void fail(int error);
    // A named temporary file in the target's folder, or -1 with the failure.
    int openNamed(std::string& name);
    // Puts the unnamed file in place by a named copy, where the kernel will
    // not give it a name; returns 0 or the error.
    int placeByCopy();
    void discard();

    std::string path_;
    ReplaceTarget target_;
    int fd_ = -1;
    // Empty for an unnamed file.
    std::string temporaryName_;
    std::optional<std::string> failure_;
};

// The calls that a file system may refuse outright: a second name for a
// file (no hard links on exFAT or FAT, often none on a shared folder) and a
// file's mode (none on FAT). Each is the system's own; a test puts one in
// its place that refuses, to play such a file system where it cannot mount
// one.
struct FileSystemCalls {
    int (*link)(const char* from, const char* to);
    int (*fchmod)(int fd, unsigned mode);
};
FileSystemCalls& fileSystemCalls();

// New contents for a file in `folder`, written whole and flushed to the disk
// under a hidden temporary name (".kalvix-XXXXXX"; an unnamed file gets that
// name only once it is whole), with the permissions of a new file. claim or
// moveTo gives the contents their own name; the temporary name goes with
// the object. So several files can be written first and made visible after,
// and a name can be taken only if it is free.
class StagedFile {
  public:
    StagedFile(const std::filesystem::path& folder, std::string_view text);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // 0 once written, else the errno why not (and nothing is left).
    int error() const { return error_; }
    // Gives the contents the name `path`, unless a file has that name: 0,
    // EEXIST or another errno. Where the file system has no hard links, the
    // name is claimed by creating it (O_EXCL) and the contents are renamed
    // over that placeholder, so a name is still taken only when it is free.
    int claim(const std::filesystem::path& path);
    // Takes back the name claim() gave: the contents go back under their
    // hidden name, or the second name goes. 0 or the errno.
    int unclaim(const std::filesystem::path& path);
    // Puts the contents in the place of the file at `path`: 0 or the errno.
    int moveTo(const std::filesystem::path& path);

  private:
    std::filesystem::path temporary_;
    // The contents were renamed to a claimed name: the hidden name is free.
    bool renamed_ = false;
    int error_ = 0;
};

// Makes the names just given in `folder` survive a crash; where the folder
// cannot be flushed the new contents are in place all the same.
void syncFolder(const std::filesystem::path& folder);

// Removes the named temporaries of this user in `folder` that are more than
// an hour old: left by a process that was killed while it wrote.
void removeStaleTemporaries(const std::filesystem::path& folder);

}  // namespace kalvix
