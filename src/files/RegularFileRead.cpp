#include "files/RegularFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "files/FileKind.h"

namespace kalvix {

namespace {

RegularFileRead refused(std::string why) {
    return {{}, std::move(why)};
}

}  // namespace

std::string overLimitText(std::uint64_t size, std::size_t limit) {
    return "it is " + std::to_string(size) + " bytes, over the limit of " + sizeText(limit);
}

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kibibyte = 1024;
    if (bytes >= kibibyte * kibibyte && bytes % (kibibyte * kibibyte) == 0) {
        return std::to_string(bytes / (kibibyte * kibibyte)) + " MiB";
    }
    if (bytes >= kibibyte && bytes % kibibyte == 0) {
        return std::to_string(bytes / kibibyte) + " kiB";
    }
    return std::to_string(bytes) + " bytes";
}

RegularFile::RegularFile(const std::string& path) {
    // Looked at first without opening it: opening a device or a pipe may
    // itself do something.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        refusal_ = std::strerror(errno);
        return;
    }
    if ((refusal_ = notAFile(status))) {
        return;
    }
    // Non-blocking, since what the name stands for may have changed since:
    // a pipe put in its place must not hold the open until a writer comes.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0 || ::fstat(fd_, &status) != 0) {
        refusal_ = std::strerror(errno);
        return;
    }
    refusal_ = notAFile(status);
    size_ = static_cast<std::uint64_t>(status.st_size);
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

RegularFileRead readRegularFile(const std::string& path, std::size_t limit) {
    const RegularFile file(path);
    if (file.refusal()) {
        return refused(*file.refusal());
    }
    if (file.size() > limit) {
        return refused(overLimitText(file.size(), limit));
    }

    RegularFileRead read;
    read.contents.reserve(static_cast<std::size_t>(file.size()));
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t count = ::read(file.fd(), buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return refused(std::strerror(errno));
        }
        if (count == 0) {
            return read;
        }
        if (read.contents.size() + static_cast<std::size_t>(count) > limit) {
            return refused("it grew past the limit of " + sizeText(limit) + " while it was read");
        }
        read.contents.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

}  // namespace kalvix
