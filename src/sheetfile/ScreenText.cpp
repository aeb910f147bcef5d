#include "sheetfile/ScreenText.h"

#include "console/ScreenRender.h"

namespace kalvix {

namespace {

constexpr RenderOptions textRows{.lastRow = SheetRows::count,
                                 .glyphs = RenderOptions::Glyphs::Utf8,
                                 .trim = RenderOptions::Trim::Spaces};

}  // namespace

SheetRows::SheetRows(const Screen& screen) {
    // About a row's worth of characters for every row of the sheet.
    text_.reserve(static_cast<std::size_t>(count) * Screen::columns);
    for (int row = 1; row <= count; ++row) {
        starts_[row - 1] = static_cast<std::uint32_t>(text_.size());
        appendRow(text_, screen, row, textRows);
        text_.push_back('\n');
    }
    starts_[count] = static_cast<std::uint32_t>(text_.size());
}

std::string screenText(const Screen& screen) {
    return SheetRows(screen).text();
}

std::vector<std::string> screenRows(const Screen& screen) {
    const SheetRows rows(screen);
    std::vector<std::string> list;
    for (int row = 1; row <= SheetRows::count; ++row) {
        list.emplace_back(rows.row(row));
    }
    return list;
}

}  // namespace kalvix
