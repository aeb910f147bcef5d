#include "files/LineOfFile.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "files/RegularFileRead.h"

namespace kalvix {

LineOfFile readLineOfFile(const std::string& path, std::int64_t number, std::size_t longest) {
    LineOfFile result;
    const RegularFile file(path);
    if (file.refusal()) {
        result.refusal = file.refusal();
        return result;
    }
    std::array<char, 65536> block{};
    std::int64_t line = 1;
    // The bytes of the line read so far: a line on the way that is longer
    // than any sheet ends the search too, so that a file of one endless line
    // (a sparse file of zeros, a device's image) is not read to its end.
    std::size_t lineLength = 0;
    // Something after the last line end: a last line without one.
    bool midLine = false;
    for (;;) {
        const ssize_t got = ::read(file.fd(), block.data(), block.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.refusal = std::strerror(errno);
            return result;
        }
        if (got == 0) {
            break;
        }
        for (ssize_t i = 0; i < got; ++i) {
            const char c = block[static_cast<std::size_t>(i)];
            midLine = c != '\n';
            if (c == '\n') {
                if (line == number) {
                    if (!result.text.empty() && result.text.back() == '\r') {
                        result.text.pop_back();
                    }
                    return result;
                }
                ++line;
                lineLength = 0;
            } else {
                if (lineLength == longest) {
                    result.text.clear();
                    result.refusal = "line " + std::to_string(line) + " is longer than " +
                                     std::to_string(longest) + " bytes, more than any sheet";
                    return result;
                }
                ++lineLength;
                if (line == number) {
                    result.text.push_back(c);
                }
            }
        }
    }
    // A last line without a line end still counts.
    if (line == number && midLine) {
        return result;
    }
    const std::int64_t lines = line - 1 + (midLine ? 1 : 0);
    result.refusal = "it has no line " + std::to_string(number) + " (it has " +
                     std::to_string(lines) + (lines == 1 ? " line)" : " lines)");
    return result;
}

std::optional<std::string> readEachLineOfFile(const std::string& path, std::size_t longest,
                                              const EachLine& each) {
    const RegularFile file(path);
    if (file.refusal()) {
        return file.refusal();
    }
    std::array<char, 65536> block{};
    std::int64_t number = 1;
    std::string text;
    const auto lineEnds = [&]() {
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        const bool more = each(number, text);
        text.clear();
        ++number;
        return more;
    };
    for (;;) {
        const ssize_t got = ::read(file.fd(), block.data(), block.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::strerror(errno);
        }
        if (got == 0) {
            break;
        }
        for (ssize_t i = 0; i < got; ++i) {
            const char c = block[static_cast<std::size_t>(i)];
            if (c == '\n') {
                if (!lineEnds()) {
                    return std::nullopt;
                }
            } else if (text.size() == longest) {
                return "line " + std::to_string(number) + " is longer than " +
                       std::to_string(longest) + " bytes, more than any sheet";
            } else {
                text.push_back(c);
            }
        }
    }
    // A last line without a line end still counts.
    if (!text.empty()) {
        lineEnds();
    }
    return std::nullopt;
}

}  // namespace kalvix
