#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kalvix {

struct WindowSize {
    int rows = 0;
    int columns = 0;
    bool operator==(const WindowSize&) const = default;
};

// The least window the game is drawn in: 80 columns by 24 rows (the 25th row
// of the screen is never written). A smaller one shows smallWindowNotice().
constexpr int minimumWindowRows = 24;
constexpr int minimumWindowColumns = 80;

// The most rows and columns the screen library is told of. A larger window
// is used as if it were this large (the game draws in its top-left 80 by 25
// cells): the library keeps several copies of every cell of the window it
// knows, and counts rows and columns in 16 bits, so a window of 40000 by
// 40000 would crash it and one of 5000 by 5000 take gigabytes.
constexpr int maximumWindowRows = 1000;
constexpr int maximumWindowColumns = 1000;

// The size a terminal reports, each side cut to its maximum; nothing when it
// reports no size (0 on either side).
std::optional<WindowSize> usableWindowSize(unsigned rows, unsigned columns);

// The usable size of the terminal `fd`; nothing when it reports none.
std::optional<WindowSize> windowSizeOf(int fd);

// The notice shown in place of the game in a window of `columns` by `rows`
// too small for it: the lines that fit, broken at spaces where the width
// allows, else at the width.
std::vector<std::string> smallWindowNotice(int columns, int rows);

// The screen library learns the window's size at its start from LINES and
// COLUMNS when its output is not the terminal, as here. While this lives they
// hold the usable size of the terminal `fd` (a stale LINES or COLUMNS from the
// environment must not decide), or are unset when it reports none; then they
// are put back as they were.
class StartSizeForCurses {
  public:
    explicit StartSizeForCurses(int fd);
    ~StartSizeForCurses();
    StartSizeForCurses(const StartSizeForCurses&) = delete;
    StartSizeForCurses& operator=(const StartSizeForCurses&) = delete;

  private:
    std::array<std::pair<const char*, std::optional<std::string>>, 2> saved_{
        {{"LINES", std::nullopt}, {"COLUMNS", std::nullopt}}};
};

}  // namespace kalvix
