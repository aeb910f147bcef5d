#include "files/FileKind.h"

namespace kalvix {

namespace {

std::string whatItIs(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "it is a directory";
    }
    if (S_ISCHR(mode)) {
        return "it is a character device";
    }
    if (S_ISBLK(mode)) {
        return "it is a block device";
    }
    if (S_ISFIFO(mode)) {
        return "it is a named pipe";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket";
    }
    return "it is not a regular file";
}

}  // namespace

std::optional<std::string> notAFile(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) {
        return whatItIs(status.st_mode) + ", not a file";
    }
    return std::nullopt;
}

}  // namespace kalvix
