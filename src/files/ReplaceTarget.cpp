#include "files/ReplaceTarget.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "files/FileKind.h"
#include "text/QuotedName.h"

namespace kalvix {

namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one path before it gives up.
constexpr int maxLinks = 40;

fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

std::optional<fs::path> readLink(const fs::path& link) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return fs::path(std::string(buffer.data(), static_cast<std::size_t>(length)));
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Whether following the link `linkOwner` owns in `folder` is safe.
std::optional<std::string> linkRefusal(uid_t linkOwner, const fs::path& folder) {
    struct stat folderStat {};
    if (::stat(folder.c_str(), &folderStat) != 0) {
        return std::string(std::strerror(errno));
    }
    const bool stickyWorldWritable =
        (folderStat.st_mode & S_ISVTX) != 0 && (folderStat.st_mode & S_IWOTH) != 0;
    if (stickyWorldWritable && linkOwner != ::geteuid() && linkOwner != folderStat.st_uid) {
        return "it is a symbolic link in the shared folder " + quotedName(folder.string()) +
               " that belongs to another user";
    }
    return std::nullopt;
}

std::optional<std::string> fileRefusal(const struct stat& file) {
    if (auto refusal = notAFile(file)) {
        return refusal;
    }
    if (file.st_nlink > 1) {
        return "it has " + std::to_string(file.st_nlink) +
               " hard links, and the others would keep the old contents";
    }
    return std::nullopt;
}

}  // namespace

ReplaceCheck checkReplaceTarget(const fs::path& path) {
    ReplaceCheck check;
    fs::path current = path;
    for (int links = 0;; ++links) {
        check.target.file = current;
        check.target.folder = folderOf(current);
        struct stat found {};
        if (::lstat(current.c_str(), &found) != 0) {
            if (errno == ENOENT && links > 0) {
                check.refusal = "it is a symbolic link to " + quotedName(current.string()) +
                                ", which does not exist";
            } else if (errno != ENOENT) {
                check.refusal = std::strerror(errno);
            }
            return check;
        }
        if (!S_ISLNK(found.st_mode)) {
            check.target.existing = found;
            check.refusal = fileRefusal(found);
            return check;
        }
        if (links == maxLinks) {
            check.refusal = std::strerror(ELOOP);
            return check;
        }
        if (auto refusal = linkRefusal(found.st_uid, check.target.folder)) {
            check.refusal = std::move(refusal);
            return check;
        }
        const std::optional<fs::path> next = readLink(current);
        if (!next) {
            check.refusal = std::strerror(errno);
            return check;
        }
        current = next->is_absolute() ? *next : check.target.folder / *next;
    }
}

}  // namespace kalvix
