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
