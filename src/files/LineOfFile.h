#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kalvix {

struct LineOfFile {
    // Without its line end (a CR before the LF is dropped too).
    std::string text;
    // For the player, after "cannot read 'FILE': ".
    std::optional<std::string> refusal;
};

// Line `number` (from 1) of the regular file at `path` (or the one a link
// names), read a block at a time up to it: a JSON Lines file of a large batch
// need not fit in memory. Anything but a regular file is refused unopened, as
// readRegularFile refuses it, and so is a line longer than `longest` bytes
// (the one asked for or one before it: the search ends there), or a file
// with fewer lines.
LineOfFile readLineOfFile(const std::string& path, std::int64_t number, std::size_t longest);

// Told of each line of a file in turn (its number from 1, its text without
// the line end); false stops the reading there.
using EachLine = std::function<bool(std::int64_t number, std::string& text)>;

// Every line of the same kind of file, a block at a time, each handed on as
// it ends, so that only one line is held at once; the same refusals. Returns
// the refusal, if any.
std::optional<std::string> readEachLineOfFile(const std::string& path, std::size_t longest,
                                              const EachLine& line);

}  // namespace kalvix
