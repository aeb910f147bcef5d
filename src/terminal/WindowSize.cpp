#include "terminal/WindowSize.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <cstdlib>

namespace kalvix {

std::optional<WindowSize> usableWindowSize(unsigned rows, unsigned columns) {
    if (rows == 0 || columns == 0) {
        return std::nullopt;
    }
    return WindowSize{static_cast<int>(std::min<unsigned>(rows, maximumWindowRows)),
                      static_cast<int>(std::min<unsigned>(columns, maximumWindowColumns))};
}

std::optional<WindowSize> windowSizeOf(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0) {
        return std::nullopt;
    }
    return usableWindowSize(size.ws_row, size.ws_col);
}

std::vector<std::string> smallWindowNotice(int columns, int rows) {
    const std::string notice =
        "Please make the window at least " + std::to_string(minimumWindowColumns) + " columns by " +
        std::to_string(minimumWindowRows) + " rows (it is " + std::to_string(columns) + " by " +
        std::to_string(rows) + "), or press Ctrl-C to leave.";
    const std::size_t width = static_cast<std::size_t>(std::max(columns, 1));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < notice.size() && static_cast<int>(lines.size()) < rows) {
        std::size_t length = std::min(width, notice.size() - start);
        if (start + length < notice.size()) {
            const std::size_t space = notice.rfind(' ', start + length);
            if (space != std::string::npos && space > start) {
                length = space - start;
            }
        }
        lines.push_back(notice.substr(start, length));
        start += length;
        while (start < notice.size() && notice[start] == ' ') {
            ++start;
        }
    }
    return lines;
}

StartSizeForCurses::StartSizeForCurses(int fd) {
    for (auto& [name, before] : saved_) {
        if (const char* value = std::getenv(name)) {
            before = value;
        }
    }
    if (const std::optional<WindowSize> size = windowSizeOf(fd)) {
        setenv("LINES", std::to_string(size->rows).c_str(), 1);
        setenv("COLUMNS", std::to_string(size->columns).c_str(), 1);
    } else {
        unsetenv("LINES");
        unsetenv("COLUMNS");
    }
}

StartSizeForCurses::~StartSizeForCurses() {
    for (const auto& [name, before] : saved_) {
        if (before) {
            setenv(name, before->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
}

}  // namespace kalvix
