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
#include <vector>

#include "console/QuotedName.h"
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

std::string failure(const std::string& path, const std::string& why) {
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

// Gives the new file what the old one had: owner and group (each where this
// process may give it; a plain user can give a group it belongs to) and the
// permission bits, less set-user-ID, set-group-ID and sticky, which a sheet
// of text has no use for and which a program file must not pass on to it.
bool takeOverAttributes(int fd, const ReplaceTarget& target) {
    if (!target.existing) {
        return ::fchmod(fd, newFileMode()) == 0;
    }
    const struct stat& old = *target.existing;
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, -1, old.st_gid) != 0) {
            // Kept as this process's own file: the contents matter more.
        }
    }
    return ::fchmod(fd, old.st_mode & 0777) == 0;
}

// Fills the new file and flushes it to the disk. Returns 0 or the error.
int fill(int fd, const ReplaceTarget& target, std::string_view text) {
    const bool ok = takeOverAttributes(fd, target) && writeAll(fd, text) && ::fsync(fd) == 0;
    return ok ? 0 : errno;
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
    fs::path name;
    if (const int error = nameUnnamed(fd, target.folder, name); error != 0) {
        return error;
    }
    if (::rename(name.c_str(), target.file.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(name.c_str());
        return renameError;
    }
    return 0;
}

// O_TMPFILE is refused with one of these by file systems and kernels that
// lack it.
bool unnamedRefused(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
}

// What writing one way came to: done, failed with an errno, or not possible
// in this folder, so that the other way is taken.
struct WriteOutcome {
    enum class Kind { Done, Failed, NotHere };
    Kind kind;
    int error = 0;

    static WriteOutcome of(int error) { return {error == 0 ? Kind::Done : Kind::Failed, error}; }
    static WriteOutcome notHere() { return {Kind::NotHere}; }
};

// Writes `text` whole into an unnamed file in the target's folder and hands
// it to `place`, which names it (0 or the error).
template <typename Place>
WriteOutcome throughUnnamed(const ReplaceTarget& target, std::string_view text, Place place) {
    const int fd = ::open(target.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return unnamedRefused(errno) ? WriteOutcome::notHere() : WriteOutcome::of(errno);
    }
    int error = fill(fd, target, text);
    if (error == 0) {
        error = place(fd);
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    // A link that failed for want of /proc and privilege: the named way works.
    if (error == ENOENT || error == EPERM) {
        return WriteOutcome::notHere();
    }
    return WriteOutcome::of(error);
}

// Writes `text` whole into a new hidden file in the target's folder, whose
// name it returns; 0 or the error, and then nothing is left.
int writeTemporary(const ReplaceTarget& target, std::string_view text, fs::path& name) {
    std::string pattern = randomTemporaryName(target.folder).string();
    pattern.replace(pattern.size() - temporarySuffixLength, temporarySuffixLength, "XXXXXX");
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0) {
        return errno;
    }
    int error = fill(fd, target, text);
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(tempName.data());
        return error;
    }
    name = tempName.data();
    return 0;
}

int writeNamed(const ReplaceTarget& target, std::string_view text) {
    fs::path name;
    int error = writeTemporary(target, text, name);
    if (error == 0 && ::rename(name.c_str(), target.file.c_str()) != 0) {
        error = errno;
        ::unlink(name.c_str());
    }
    return error;
}

}  // namespace

std::optional<std::string> replaceFileContents(const std::string& path, std::string_view text,
                                               TemporaryFile temporary) {
    const ReplaceCheck check = checkReplaceTarget(path);
    if (check.refusal) {
        return failure(path, *check.refusal);
    }
    WriteOutcome written = WriteOutcome::notHere();
    if (temporary == TemporaryFile::Unnamed) {
        written = throughUnnamed(check.target, text,
                                 [&check](int fd) { return placeUnnamed(fd, check.target); });
    }
    if (written.kind == WriteOutcome::Kind::NotHere) {
        written = WriteOutcome::of(writeNamed(check.target, text));
    }
    if (written.kind == WriteOutcome::Kind::Failed) {
        return failure(path, std::strerror(written.error));
    }
    syncFolder(check.target.folder);
    return std::nullopt;
}

StagedFile::StagedFile(const fs::path& folder, std::string_view text) {
    const ReplaceTarget target{{}, folder, std::nullopt};
    const WriteOutcome unnamed =
        throughUnnamed(target, text, [&](int fd) { return nameUnnamed(fd, folder, temporary_); });
    error_ = unnamed.kind == WriteOutcome::Kind::NotHere ? writeTemporary(target, text, temporary_)
                                                         : unnamed.error;
    if (error_ != 0 && !temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

StagedFile::~StagedFile() {
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
}

int StagedFile::linkAs(const fs::path& path) const {
    return ::link(temporary_.c_str(), path.c_str()) == 0 ? 0 : errno;
}

int StagedFile::moveTo(const fs::path& path) {
    if (::rename(temporary_.c_str(), path.c_str()) != 0) {
        return errno;
    }
    temporary_.clear();
    return 0;
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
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
