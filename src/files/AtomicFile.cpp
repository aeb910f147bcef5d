#include "files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <system_error>

#include "text/QuotedName.h"
#include "files/ReplaceTarget.h"

namespace kalvix {

namespace {

namespace fs = std::filesystem;

// A short fixed name, so that a file name near the length limit still fits.
constexpr std::string_view temporaryPrefix = ".kalvix-";
constexpr std::size_t temporarySuffixLength = 6;
constexpr std::string_view temporaryLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr auto staleAge = std::chrono::hours(1);

std::string cannotWrite(const std::string& path, const std::string& why) {
    return "cannot write " + quotedName(path) + ": " + why;
}

// The permission bits a file created now would get.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool isTemporaryName(const std::string& name) {
    return name.size() == temporaryPrefix.size() + temporarySuffixLength &&
           name.starts_with(temporaryPrefix) &&
           name.find_first_not_of(temporaryLetters, temporaryPrefix.size()) == std::string::npos;
}

fs::path randomTemporaryName(const fs::path& folder) {
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, temporaryLetters.size() - 1);
    std::string name(temporaryPrefix);
    for (std::size_t i = 0; i < temporarySuffixLength; ++i) {
        name.push_back(temporaryLetters[pick(generator)]);
    }
    return folder / name;
}

// Creates a new hidden file of this process's own in `folder`, named as
// `randomTemporaryName` names one (mode 0600, no other process's file
// taken over); the descriptor with its name, or -1 with errno set.
int makeHiddenFile(const fs::path& folder, std::string& name) {
    std::string pattern = randomTemporaryName(folder).string();
    pattern.replace(pattern.size() - temporarySuffixLength, temporarySuffixLength, "XXXXXX");
    const int fd = ::mkstemp(pattern.data());
    if (fd >= 0) {
        name = std::move(pattern);
    }
    return fd;
}

// A file system that has no modes at all refuses to change one (ENOSYS on
// FAT through FUSE): the new file then has what the file system gives every
// file, which is no reason to lose its contents.
bool changeMode(int fd, mode_t mode) {
    if (fileSystemCalls().fchmod(fd, mode) == 0) {
        return true;
    }
    return errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP || errno == ENOTSUP;
}

// Gives the new file what the old one had: owner and group (each where this
// process may give it; a plain user can give a group it belongs to) and the
// permission bits, less set-user-ID, set-group-ID and sticky, which a sheet
// of text has no use for and which a program file must not pass on to it.
bool takeOverAttributes(int fd, const ReplaceTarget& target) {
    if (!target.existing) {
        return changeMode(fd, newFileMode());
    }
    const struct stat& old = *target.existing;
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, -1, old.st_gid) != 0) {
            // Kept as this process's own file: the contents matter more.
        }
    }
    return changeMode(fd, old.st_mode & 0777);
}

// Gives the unnamed file `fd` the name `name`.
int linkUnnamed(int fd, const fs::path& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return 0;
    }
    // Without /proc, the file itself; the kernel allows that to privileged
    // processes only.
    if (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
        return 0;
    }
    return errno;
}

// Puts the unnamed file in place: as the target itself when there is none
// yet, else under a temporary name that is at once renamed over the target
// (no call links over an existing name).
int placeUnnamed(int fd, const ReplaceTarget& target) {
    if (!target.existing) {
        const int error = linkUnnamed(fd, target.file);
        if (error != EEXIST) {
            return error;
        }
    }
    for (;;) {
        const fs::path name = randomTemporaryName(target.folder);
        const int error = linkUnnamed(fd, name);
        if (error == EEXIST) {
            continue;
        }
        if (error != 0) {
            return error;
        }
        if (::rename(name.c_str(), target.file.c_str()) != 0) {
            const int renameError = errno;
            ::unlink(name.c_str());
            return renameError;
        }
        return 0;
    }
}

// O_TMPFILE is refused with one of these by file systems and kernels that
// lack it.
bool unnamedRefused(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
}

// Gives the unnamed file `fd` a hidden temporary name of its own in
// `folder`, which it returns; 0 or the error.
int nameUnnamed(int fd, const fs::path& folder, fs::path& name) {
    for (;;) {
        fs::path candidate = randomTemporaryName(folder);
        const int error = linkUnnamed(fd, candidate);
        if (error == 0) {
            name = std::move(candidate);
        }
        if (error != EEXIST) {
            return error;
        }
    }
}

// Writes `text` whole into the new file `fd` with a new file's permissions
// and flushes it to the disk; 0 or the error.
int fillNew(int fd, std::string_view text) {
    const bool ok = changeMode(fd, newFileMode()) && writeAll(fd, text) && ::fsync(fd) == 0;
    return ok ? 0 : errno;
}

// link(2) refused by a file system without hard links.
bool hardLinksRefused(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS;
}

}  // namespace

FileSystemCalls& fileSystemCalls() {
    static FileSystemCalls calls{::link, [](int fd, unsigned mode) {
                                     return ::fchmod(fd, static_cast<mode_t>(mode));
                                 }};
    return calls;
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

StagedFile::StagedFile(const fs::path& folder, std::string_view text) {
    const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed < 0 && !unnamedRefused(errno)) {
        error_ = errno;
        return;
    }
    if (unnamed >= 0) {
        error_ = fillNew(unnamed, text);
        if (error_ == 0) {
            error_ = nameUnnamed(unnamed, folder, temporary_);
        }
        if (::close(unnamed) != 0 && error_ == 0) {
            error_ = errno;
        }
        if (error_ != 0 && !temporary_.empty()) {
            ::unlink(temporary_.c_str());
            temporary_.clear();
        }
        // A link refused for want of /proc and privilege: the named way works.
        if (error_ != ENOENT && error_ != EPERM) {
            return;
        }
    }
    std::string chosen;
    const int named = makeHiddenFile(folder, chosen);
    if (named < 0) {
        error_ = errno;
        return;
    }
    error_ = fillNew(named, text);
    if (::close(named) != 0 && error_ == 0) {
        error_ = errno;
    }
    if (error_ != 0) {
        ::unlink(chosen.c_str());
        return;
    }
    temporary_ = std::move(chosen);
}

StagedFile::~StagedFile() {
    if (!temporary_.empty() && !renamed_) {
        ::unlink(temporary_.c_str());
    }
}

int StagedFile::claim(const fs::path& path) {
    if (fileSystemCalls().link(temporary_.c_str(), path.c_str()) == 0) {
        return 0;
    }
    if (!hardLinksRefused(errno)) {
        return errno;
    }
    // The name is this process's once it has made the file; the contents
    // then take its place in one rename, so no reader sees a part of them.
    const int placeholder =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (placeholder < 0) {
        return errno;
    }
    ::close(placeholder);
    if (::rename(temporary_.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(path.c_str());
        return error;
    }
    renamed_ = true;
    return 0;
}

int StagedFile::unclaim(const fs::path& path) {
    if (!renamed_) {
        return ::unlink(path.c_str()) == 0 ? 0 : errno;
    }
    if (::rename(path.c_str(), temporary_.c_str()) != 0) {
        return errno;
    }
    renamed_ = false;
    return 0;
}

int StagedFile::moveTo(const fs::path& path) {
    if (::rename(temporary_.c_str(), path.c_str()) != 0) {
        return errno;
    }
    temporary_.clear();
    return 0;
}

AtomicFileWriter::AtomicFileWriter(std::string path, TemporaryFile temporary)
    : path_(std::move(path)) {
    const ReplaceCheck check = checkReplaceTarget(path_);
    if (check.refusal) {
        failure_ = cannotWrite(path_, *check.refusal);
        return;
    }
    target_ = check.target;
    if (temporary == TemporaryFile::Unnamed) {
        // Readable too, for a copy where it cannot be given a name.
        fd_ = ::open(target_.folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd_ < 0 && !unnamedRefused(errno)) {
            fail(errno);
            return;
        }
    }
    if (fd_ < 0) {
        fd_ = openNamed(temporaryName_);
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    discard();
}

void AtomicFileWriter::fail(int error) {
    if (!failure_) {
        failure_ = cannotWrite(path_, std::strerror(error));
    }
    discard();
}

void AtomicFileWriter::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporaryName_.empty()) {
        ::unlink(temporaryName_.c_str());
        temporaryName_.clear();
    }
}

int AtomicFileWriter::openNamed(std::string& name) {
    const int fd = makeHiddenFile(target_.folder, name);
    if (fd < 0) {
        fail(errno);
    }
    return fd;
}

bool AtomicFileWriter::write(std::string_view text) {
    if (failure_) {
        return false;
    }
    if (!writeAll(fd_, text)) {
        fail(errno);
        return false;
    }
    return true;
}

int AtomicFileWriter::placeByCopy() {
    std::string name;
    const int copy = openNamed(name);
    if (copy < 0) {
        // No error of its own to return: openNamed has set failure_, which commit() reports.
        return 0;
    }
    std::array<char, 65536> buffer{};
    int error = 0;
    off_t at = 0;
    for (;;) {
        const ssize_t got = ::pread(fd_, buffer.data(), buffer.size(), at);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        if (!writeAll(copy, std::string_view(buffer.data(), static_cast<std::size_t>(got)))) {
            error = errno;
            break;
        }
        at += got;
    }
    if (error == 0 && (!takeOverAttributes(copy, target_) || ::fsync(copy) != 0)) {
        error = errno;
    }
    if (::close(copy) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(name.c_str(), target_.file.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(name.c_str());
    }
    return error;
}

std::optional<std::string> AtomicFileWriter::commit() {
    if (failure_) {
        return failure_;
    }
    if (!takeOverAttributes(fd_, target_) || ::fsync(fd_) != 0) {
        fail(errno);
        return failure_;
    }
    int error = 0;
    if (temporaryName_.empty()) {
        error = placeUnnamed(fd_, target_);
        // A link that failed for want of /proc and privilege: a named copy works.
        if (error == ENOENT || error == EPERM) {
            error = placeByCopy();
        }
        if (::close(fd_) != 0 && error == 0) {
            error = errno;
        }
        fd_ = -1;
    } else {
        if (::close(fd_) != 0) {
            error = errno;
        }
        fd_ = -1;
        if (error == 0 && ::rename(temporaryName_.c_str(), target_.file.c_str()) != 0) {
            error = errno;
        }
        if (error == 0) {
            temporaryName_.clear();
        }
    }
    if (failure_) {
        return failure_;
    }
    if (error != 0) {
        fail(error);
        return failure_;
    }
    syncFolder(target_.folder);
    return std::nullopt;
}

std::optional<std::string> replaceFileContents(const std::string& path, std::string_view text,
                                               TemporaryFile temporary) {
    AtomicFileWriter file(path, temporary);
    file.write(text);
    return file.commit();
}

void removeStaleTemporaries(const fs::path& folder) {
    std::error_code error;
    const auto oldest = fs::file_time_type::clock::now() - staleAge;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        struct stat found {};
        const fs::path& name = entry.path();
        if (!isTemporaryName(name.filename().string()) || ::lstat(name.c_str(), &found) != 0 ||
            !S_ISREG(found.st_mode) || found.st_uid != ::geteuid()) {
            continue;
        }
        std::error_code ignored;
        if (fs::last_write_time(name, ignored) < oldest) {
            fs::remove(name, ignored);
        }
    }
}

}  // namespace kalvix
