#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kalvix {

// What reading a file given by the player found: its contents, or why they
// were not read.
struct RegularFileRead {
    std::string contents;
    // For the player, after "cannot read 'FILE': ".
    std::optional<std::string> refusal;
};

// A regular file given by the player (or the one a symbolic link names),
// open for reading. Anything else is refused without being opened, saying
// what it is: a directory, a device such as /dev/zero, a named pipe (never
// waited on for a writer), a socket.
class RegularFile {
  public:
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // For the player, after "cannot read 'FILE': "; empty once open.
    const std::optional<std::string>& refusal() const { return refusal_; }
    int fd() const { return fd_; }
    // Its size when it was opened.
    std::uint64_t size() const { return size_; }

  private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::optional<std::string> refusal_;
};

// Reads the whole of a regular file (or of the one a symbolic link names) of
// at most `limit` bytes. Anything else is refused without being read, saying
// what it is: a directory, a device such as /dev/zero, a named pipe (opened
// without waiting for a writer), a socket. A file past the limit is refused
// by its size before it is read, and one that grows past it while it is
// read is refused at the limit, so that no more than `limit` bytes are ever
// held.
RegularFileRead readRegularFile(const std::string& path, std::size_t limit);

// Why a file or text of `size` bytes is not read, past `limit`: "it is N
// bytes, over the limit of 8 MiB".
std::string overLimitText(std::uint64_t size, std::size_t limit);

// "8 MiB", "512 kiB" or "100 bytes", for a message.
std::string sizeText(std::size_t bytes);

}  // namespace kalvix
