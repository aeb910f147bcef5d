#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/Screen.h"

namespace kalvix {

// The screen as a plain text file: rows 1 to 24 (the program never writes
// row 25), each in UTF-8 with its trailing spaces cut and ending in a line
// feed. Colours are dropped.
std::string screenText(const Screen& screen);

// The same rows one by one, without their line feeds.
std::vector<std::string> screenRows(const Screen& screen);

// The rows rendered once, for what writes both the text file and the rows
// one by one (the JSON sheet holds them as a list).
class SheetRows {
  public:
    static constexpr int count = Screen::rows - 1;

    explicit SheetRows(const Screen& screen);

    // The text file.
    const std::string& text() const { return text_; }
    // Row 1..24, without its line feed.
    std::string_view row(int row) const {
        return std::string_view(text_).substr(starts_[row - 1],
                                              starts_[row] - starts_[row - 1] - 1);
    }

  private:
    std::string text_;
    // Where each row starts in the text, and the end of the last.
    std::array<std::uint32_t, count + 1> starts_{};
};

}  // namespace kalvix
