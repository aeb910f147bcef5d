#include "app/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kalvix {

namespace {

namespace fs = std::filesystem;

std::string failure(const std::string& path, int error) {
    return "cannot write '" + path + "': " + std::strerror(error);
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

// Makes the rename itself survive a crash; where the folder cannot be
// flushed the new contents are in place all the same.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::optional<std::string> replaceFileContents(const std::string& path, std::string_view text) {
    fs::path target = path;
    std::error_code ignored;
    if (fs::is_symlink(fs::symlink_status(target, ignored))) {
        target = fs::weakly_canonical(target, ignored);
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    // A short fixed name, so that a file name near the length limit still fits.
    std::string pattern = (folder / ".kalvix-XXXXXX").string();
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0) {
        return failure(path, errno);
    }

    struct stat existing {};
    const mode_t mode =
        ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : newFileMode();
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(tempName.data(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tempName.data());
        return failure(path, error);
    }
    syncFolder(folder);
    return std::nullopt;
}

}  // namespace kalvix
