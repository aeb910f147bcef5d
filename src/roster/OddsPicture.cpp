#include "roster/OddsPicture.h"

#include <algorithm>
#include <cstdio>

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
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // XML 1.0 has no control characters but tab, line feed and
                // carriage return; the others become a space.
                out += static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r'
                           ? ' '
                           : c;
        }
    }
    return out;
}

std::string fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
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

std::string heading(const OddsChart& chart) {
    return chart.detail.empty() ? chart.title : chart.title + ": " + chart.detail;
}

std::string barTitle(const OddsChart& chart, const OddsBar& bar) {
    return chart.title + (chart.histogram ? " " : ", ") + bar.label + ": " +
           std::to_string(bar.count) + " of " + std::to_string(chart.whole) + " " +
           chart.wholeName + " (" + percentOf(bar.count, chart.whole) + ")";
}

void histogram(std::string& out, const OddsChart& chart, int x, int y) {
    const std::int64_t most = largest(chart);
    const double slot =
        static_cast<double>(histogramWidth) / static_cast<double>(chart.bars.size());
    const int base = y + 22 + countRoom + histogramBarsHeight;
    out += "<g class=\"chart histogram\" id=\"" + escaped(chart.id) + "\">\n";
    out += "<text class=\"title\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y + 14) +
           "\">" + escaped(heading(chart)) + "</text>\n";
    for (std::size_t i = 0; i < chart.bars.size(); ++i) {
        const OddsBar& bar = chart.bars[i];
        const double left = x + slot * static_cast<double>(i);
        const double middle = left + slot / 2;
        const double height = barLength(bar.count, most, histogramBarsHeight);
        out += "<g class=\"bar\"><title>" + escaped(barTitle(chart, bar)) + "</title>";
        out += "<rect x=\"" + fixed(left + 1) + "\" y=\"" + fixed(base - height) + "\" width=\"" +
               fixed(slot - 2) + "\" height=\"" + fixed(height) + "\"/>";
        // Upwards from just above the bar, so that long counts stay apart.
        const std::string countY = fixed(base - height - 3);
        out += "<text class=\"count\" transform=\"rotate(-90 " + fixed(middle + 3) + " " + countY +
               ")\" x=\"" + fixed(middle + 3) + "\" y=\"" + countY + "\">" +
               std::to_string(bar.count) + "</text>";
        out += "<text class=\"label\" x=\"" + fixed(middle) + "\" y=\"" +
               std::to_string(base + 12) + "\">" + escaped(bar.label) + "</text></g>\n";
    }
    out += "</g>\n";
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
    out += "<g class=\"chart lines\" id=\"" + escaped(chart.id) + "\">\n";
    out += "<text class=\"title\" x=\"" + std::to_string(margin) + "\" y=\"" +
           std::to_string(y + 14) + "\">" + escaped(heading(chart)) + "</text>\n";
    int top = y + 24;
    const int barX = above ? margin + 10 : margin + labelWidth;
    for (const OddsBar& bar : chart.bars) {
        const double length = barLength(bar.count, most, lineBarWidth);
        out += "<g class=\"bar\"><title>" + escaped(barTitle(chart, bar)) + "</title>";
        if (above) {
            out += "<text class=\"above\" x=\"" + std::to_string(barX) + "\" y=\"" +
                   std::to_string(top + 11) + "\">" + escaped(bar.label) + "</text>";
            top += 13;
        } else {
            out += "<text class=\"name\" x=\"" + std::to_string(barX - 6) + "\" y=\"" +
                   std::to_string(top + 13) + "\">" + escaped(bar.label) + "</text>";
        }
        out += "<rect x=\"" + std::to_string(barX) + "\" y=\"" + std::to_string(top + 2) +
               "\" width=\"" + fixed(length) + "\" height=\"" + std::to_string(lineHeight - 4) +
               "\"/>";
        out += "<text class=\"count\" x=\"" + fixed(barX + length + 6) + "\" y=\"" +
               std::to_string(top + 13) + "\">" + std::to_string(bar.count) + "<tspan> (" +
               percentOf(bar.count, chart.whole) + ")</tspan></text></g>\n";
        top += lineHeight;
    }
    out += "</g>\n";
}

}  // namespace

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
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
           std::to_string(pageWidth) + "\" height=\"" + std::to_string(height) +
           "\" viewBox=\"0 0 " + std::to_string(pageWidth) + " " + std::to_string(height) +
           "\" role=\"img\" aria-labelledby=\"odds-title\">\n";
    out += "<title id=\"odds-title\">" + escaped(figures.about) + " (" + escaped(figures.detail) +
           ")</title>\n";
    out +=
        "<style>"
        "text{font-family:'DejaVu Sans',Verdana,sans-serif;font-size:11px;fill:#111}"
        ".heading{font-size:15px;font-weight:bold}.title{font-weight:bold}"
        ".histogram .label{text-anchor:middle;font-size:9px}.histogram .count{font-size:9px}"
        ".name{text-anchor:end}rect{fill:#2a6db0}.count tspan{fill:#444}"
        "</style>\n";
    out += "<rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" style=\"fill:#fff\"/>\n";
    out += "<text class=\"heading\" x=\"" + std::to_string(margin) + "\" y=\"26\">" +
           escaped(figures.about) + "</text>\n";
    out += "<text x=\"" + std::to_string(margin) + "\" y=\"46\">" + escaped(figures.detail) +
           "</text>\n";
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
    out += "</svg>\n";
    return out;
}

}  // namespace kalvix
