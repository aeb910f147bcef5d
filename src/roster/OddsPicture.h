#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kalvix {

// One bar of a chart: what it counts and how many.
struct OddsBar {
    std::string label;
    std::int64_t count = 0;
};

// One chart of a batch's odds. A histogram stands its bars side by side
// under their labels (the scores 1 to 19); the others lie one a line, each
// with its share of `whole` beside its count, under their labels when the
// labels are long.
struct OddsChart {
    // The chart's id in the picture, for programs that read it.
    std::string id;
    std::string title;
    // Said after the title in the heading ("mean 10.52, spread 2.31").
    std::string detail;
    // What the shares are of ("characters", "sets of rolls") and how many.
    std::string wholeName;
    std::int64_t whole = 0;
    bool histogram = false;
    std::vector<OddsBar> bars;
};

// The charts of a batch under one heading.
struct OddsFigures {
    std::string about;
    // The line under the heading (the batch's options).
    std::string detail;
    std::vector<OddsChart> charts;
};

// The figures as one self-contained SVG document: no scripts, no fonts or
// pictures from elsewhere, every bar's count written beside it as text (for
// screen readers and for print), every text escaped for XML.
std::string oddsSvg(const OddsFigures& figures);

// `value` with `places` decimals (up to 15), rounded half away from zero:
// the page's build does without printf's numbers.
std::string fixedDecimals(double value, int places);

// "12.3 %" of a part of a whole, rounded half up by whole numbers, as the
// text of the statistics writes it; "-" of nothing.
std::string percentOf(std::int64_t part, std::int64_t whole);

}  // namespace kalvix
