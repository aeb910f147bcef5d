#include "roster/OddsPicture.h"

#include <algorithm>
#include <cmath>

#include "export/ExportText.h"

namespace kalvix {

namespace {

constexpr int pageWidth = 760;
constexpr int margin = 20;
constexpr int headingHeight = 62;

// Histograms two to a row, each bar a slot of its width.
constexpr int histogramWidth = (pageWidth - 3 * margin) / 2;
constexpr int histogramBarsHeight = 80;
// Room above the bars for a count written upwards (up to 10 digits).
constexpr int countRoom = 52;
constexpr int histogramHeight = 22 + countRoom + histogramBarsHeight + 30;

// A chart of lines: its label, its bar, then count and share.
constexpr int lineHeight = 18;
constexpr int labelWidth = 210;
constexpr int lineBarWidth = 330;
// Labels longer than this (in bytes) stand above their bars instead.
constexpr std::size_t longestBeside = 30;

std::string escaped(std::string_view text) {
    // XML 1.0 has no control characters but tab, line feed and carriage
    // return; the others become a space. The rest is escaped as HTML is.
    std::string plain(text);
    for (char& c : plain) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            c = ' ';
        }
    }
    std::string out;
    out.reserve(plain.size());
    appendHtmlText(out, plain);
    return out;
}

std::int64_t largest(const OddsChart& chart) {
    std::int64_t most = 0;
    for (const OddsBar& bar : chart.bars) {
        most = std::max(most, bar.count);
    }
    return most;
}

// The length of a bar of `count` where `most` fills `full`; any count at all
// shows at least a sliver.
double barLength(std::int64_t count, std::int64_t most, double full) {
    if (count <= 0 || most <= 0) {
        return 0;
    }
    return std::max(1.0, full * static_cast<double>(count) / static_cast<double>(most));
}

// A piece of markup as it stands, or a text to escape, or a number.
struct Escaped {
    std::string_view text;
};
struct Tenths {
    double value;
};

void piece(std::string& out, std::string_view markup) {
    out += markup;
}
void piece(std::string& out, Escaped text) {
    out += escaped(text.text);
}
void piece(std::string& out, std::int64_t number) {
    out += std::to_string(number);
}
void piece(std::string& out, Tenths number) {
    out += fixedDecimals(number.value, 1);
}

template <typename... Pieces>
void put(std::string& out, const Pieces&... pieces) {
    (piece(out, pieces), ...);
}

void heading(std::string& out, const OddsChart& chart, std::int64_t x, std::int64_t y) {
    put(out, "<text class=\"title\" x=\"", x, "\" y=\"", y, "\">", Escaped{chart.title});
    if (!chart.detail.empty()) {
        put(out, ": ", Escaped{chart.detail});
    }
    put(out, "</text>\n");
}

// The bar's group and its title, which says what it counts.
void barStart(std::string& out, const OddsChart& chart, const OddsBar& bar) {
    put(out, "<g class=\"bar\"><title>", Escaped{chart.title},
        std::string_view(chart.histogram ? " " : ", "), Escaped{bar.label}, ": ", bar.count, " of ",
        chart.whole, " ", Escaped{chart.wholeName}, " (", percentOf(bar.count, chart.whole),
        ")</title>");
}

void histogram(std::string& out, const OddsChart& chart, int x, int y) {
    const std::int64_t most = largest(chart);
    const double slot =
        static_cast<double>(histogramWidth) / static_cast<double>(chart.bars.size());
    const int base = y + 22 + countRoom + histogramBarsHeight;
    put(out, "<g class=\"chart histogram\" id=\"", Escaped{chart.id}, "\">\n");
    heading(out, chart, x, y + 14);
    for (std::size_t i = 0; i < chart.bars.size(); ++i) {
        const OddsBar& bar = chart.bars[i];
        const double left = x + slot * static_cast<double>(i);
        const double middle = left + slot / 2;
        const double height = barLength(bar.count, most, histogramBarsHeight);
        barStart(out, chart, bar);
        put(out, "<rect x=\"", Tenths{left + 1}, "\" y=\"", Tenths{base - height}, "\" width=\"",
            Tenths{slot - 2}, "\" height=\"", Tenths{height}, "\"/>");
        // Upwards from just above the bar, so that long counts stay apart.
        const Tenths countX{middle + 3};
        const Tenths countY{base - height - 3};
        put(out, "<text class=\"count\" transform=\"rotate(-90 ", countX, " ", countY, ")\" x=\"",
            countX, "\" y=\"", countY, "\">", bar.count, "</text><text class=\"label\" x=\"",
            Tenths{middle}, "\" y=\"", std::int64_t{base + 12}, "\">", Escaped{bar.label},
            "</text></g>\n");
    }
    put(out, "</g>\n");
}

bool labelsAbove(const OddsChart& chart) {
    return std::any_of(chart.bars.begin(), chart.bars.end(),
                       [](const OddsBar& bar) { return bar.label.size() > longestBeside; });
}

int lineStep(const OddsChart& chart) {
    return labelsAbove(chart) ? lineHeight + 13 : lineHeight;
}

int linesHeight(const OddsChart& chart) {
    return 26 + lineStep(chart) * static_cast<int>(chart.bars.size()) + 12;
}

void lines(std::string& out, const OddsChart& chart, int y) {
    const std::int64_t most = largest(chart);
    const bool above = labelsAbove(chart);
    put(out, "<g class=\"chart lines\" id=\"", Escaped{chart.id}, "\">\n");
    heading(out, chart, margin, y + 14);
    std::int64_t top = y + 24;
    const std::int64_t barX = above ? margin + 10 : margin + labelWidth;
    for (const OddsBar& bar : chart.bars) {
        const double length = barLength(bar.count, most, lineBarWidth);
        barStart(out, chart, bar);
        if (above) {
            put(out, "<text class=\"above\" x=\"", barX, "\" y=\"", top + 11, "\">",
                Escaped{bar.label}, "</text>");
            top += 13;
        } else {
            put(out, "<text class=\"name\" x=\"", barX - 6, "\" y=\"", top + 13, "\">",
                Escaped{bar.label}, "</text>");
        }
        put(out, "<rect x=\"", barX, "\" y=\"", top + 2, "\" width=\"", Tenths{length},
            "\" height=\"", std::int64_t{lineHeight - 4}, "\"/><text class=\"count\" x=\"",
            Tenths{static_cast<double>(barX) + length + 6}, "\" y=\"", top + 13, "\">", bar.count,
            "<tspan> (", percentOf(bar.count, chart.whole), ")</tspan></text></g>\n");
        top += lineHeight;
    }
    put(out, "</g>\n");
}

}  // namespace

std::string fixedDecimals(double value, int places) {
    std::int64_t scale = 1;
    for (int i = 0; i < places; ++i) {
        scale *= 10;
    }
    const std::int64_t units = std::llround(value * static_cast<double>(scale));
    const std::int64_t magnitude = units < 0 ? -units : units;
    std::string fraction = std::to_string(magnitude % scale);
    fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
    std::string text = units < 0 ? "-" : "";
    text += std::to_string(magnitude / scale);
    if (places > 0) {
        text += '.';
        text += fraction;
    }
    return text;
}

std::string percentOf(std::int64_t part, std::int64_t whole) {
    if (whole == 0) {
        return "-";
    }
    const std::int64_t tenths = (part * 1000 + whole / 2) / whole;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " %";
}

std::string oddsSvg(const OddsFigures& figures) {
    // Histograms first, two to a row, then the charts of lines one under
    // another: the page's height follows from them.
    std::vector<const OddsChart*> histograms;
    std::vector<const OddsChart*> others;
    for (const OddsChart& chart : figures.charts) {
        (chart.histogram ? histograms : others).push_back(&chart);
    }
    int height = headingHeight + static_cast<int>((histograms.size() + 1) / 2) * histogramHeight;
    for (const OddsChart* chart : others) {
        height += linesHeight(*chart);
    }
    height += margin;

    std::string out;
    put(out,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "version=\"1.1\" width=\"",
        std::int64_t{pageWidth}, "\" height=\"", std::int64_t{height}, "\" viewBox=\"0 0 ",
        std::int64_t{pageWidth}, " ", std::int64_t{height},
        "\" role=\"img\" aria-labelledby=\"odds-title\">\n"
        "<title id=\"odds-title\">",
        Escaped{figures.about}, " (", Escaped{figures.detail},
        ")</title>\n"
        "<style>"
        "text{font-family:'DejaVu Sans',Verdana,sans-serif;font-size:11px;fill:#111}"
        ".heading{font-size:15px;font-weight:bold}.title{font-weight:bold}"
        ".histogram .label{text-anchor:middle;font-size:9px}.histogram .count{font-size:9px}"
        ".name{text-anchor:end}rect{fill:#2a6db0}.count tspan{fill:#444}"
        "</style>\n"
        "<rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" style=\"fill:#fff\"/>\n"
        "<text class=\"heading\" x=\"20\" y=\"26\">",
        Escaped{figures.about}, "</text>\n<text x=\"20\" y=\"46\">", Escaped{figures.detail},
        "</text>\n");
    int y = headingHeight;
    for (std::size_t i = 0; i < histograms.size(); ++i) {
        const int column = static_cast<int>(i % 2);
        histogram(out, *histograms[i], margin + column * (histogramWidth + margin),
                  y + static_cast<int>(i / 2) * histogramHeight);
    }
    y += static_cast<int>((histograms.size() + 1) / 2) * histogramHeight;
    for (const OddsChart* chart : others) {
        lines(out, *chart, y);
        y += linesHeight(*chart);
    }
    put(out, "</svg>\n");
    return out;
}

}  // namespace kalvix
