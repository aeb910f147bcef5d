#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "json/JsonNumber.h"
#include "json/JsonWriter.h"
#include "support/SheetJsonOracle.h"

namespace kalvix {
namespace {

using json = nlohmann::ordered_json;
using testing::SheetJsonOracle;

std::string written(JsonLayout layout, void (*write)(JsonWriter&)) {
    std::string out;
    JsonWriter writer(out, layout);
    write(writer);
    return out;
}

// Nesting, empty objects and lists, and every kind of value, in both layouts,
// against the library's own dump of the same document.
TEST(JsonWriterTest, LayoutsAreTheLibrarysByteForByte) {
    const json document = {
        {"empty object", json::object()},
        {"empty list", json::array()},
        {"list", {1, "two", {{"three", 3}}, json::array(), json::object()}},
        {"nested", {{"a", {{"b", {{"c", json::array({-5, 0})}}}}}}},
        {"last", "x"},
    };
    const auto write = [](JsonWriter& w) {
        w.beginObject();
        w.key("empty object");
        w.beginObject();
        w.endObject();
        w.key("empty list");
        w.beginArray();
        w.endArray();
        w.key("list");
        w.beginArray();
        w.integer(1);
        w.string("two");
        w.beginObject();
        w.key("three");
        w.integer(3);
        w.endObject();
        w.beginArray();
        w.endArray();
        w.beginObject();
        w.endObject();
        w.endArray();
        w.key("nested");
        w.beginObject();
        w.key("a");
        w.beginObject();
        w.key("b");
        w.beginObject();
        w.key("c");
        w.beginArray();
        w.integer(-5);
        w.integer(0);
        w.endArray();
        w.endObject();
        w.endObject();
        w.endObject();
        w.key("last");
        w.string("x");
        w.endObject();
    };
    EXPECT_EQ(written(JsonLayout::Indented, write), document.dump(2));
    EXPECT_EQ(written(JsonLayout::OneLine, write), document.dump());
}

TEST(JsonWriterTest, TextsAreEscapedAsTheLibraryEscapesThem) {
    std::vector<std::string> texts = {
        "",
        "plain",
        "\"quoted\"",
        "back\\slash",
        "tab\tline\nfeed\rform\fback\b",
        "\x7f stays",
        "\xe2\x86\x91 \xe2\x86\x93 \xc3\xa9",
        "slash / stays",
        // Bytes from 0x80 on stand for themselves in long texts too.
        "\xe2\x86\x91\xe2\x86\x93\xe2\x86\x91\xe2\x86\x93\xe2\x86\x91\xe2\x86\x93 \x7f\x7f\xc3\xa9",
    };
    for (int c = 0; c < 0x20; ++c) {
        texts.push_back("<" + std::string(1, static_cast<char>(c)) + ">");
    }
    // A byte to escape in every place of texts around the sizes where the
    // looking at them changes (bytes, words, the last word overlapping, and
    // the texts copied whole or in runs).
    for (const std::size_t size : {1, 7, 8, 9, 15, 16, 17, 24, 127, 128, 129, 140}) {
        for (std::size_t at = 0; at < size; ++at) {
            for (const char special : {'"', '\\', '\n', '\x01', '\x1f'}) {
                std::string text(size, 'a');
                text[at] = special;
                texts.push_back(text);
            }
        }
        texts.emplace_back(size, 'b');
    }
    for (const std::string& text : texts) {
        std::string out;
        appendJsonString(out, text);
        EXPECT_EQ(out, json(text).dump()) << json(text).dump();
    }
}

// Every value the standard gravity's mass factor can take (1.05 + 0.05 x a
// draw), the other bands' factors and the stamina bonuses, and floats far
// from them, against the old way: the shortest "%g" that reads back, as a
// double, dumped by the library.
TEST(JsonWriterTest, ShortestFloatsAreTheLibrarysDumpOfTheShortestDecimal) {
    std::vector<float> values = {0.0f,  -0.0f, 1.0f,    2.0f,     0.9f,      0.95f,    1.1f,
                                 1.15f, 1.2f,  0.05f,   0.333f,   100.0f,    1e-3f,    9.765625e-4f,
                                 1e-5f, 3e-7f, 1.5e10f, 16777216, 8388607,   1e15f,    1e16f,
                                 -2.5f, 1e38f, 1e-40f,  0.1f,     123456.7f, 9.999999f};
    for (float f = 1.05f; f <= 1.1f; f = std::nextafter(f, 2.0f)) {
        values.push_back(f);
    }
    // A stride through the whole range the quick search covers.
    for (float f = 0x1p-10f; f < 0x1p24f; f = f * 1.0001f + 1e-7f) {
        values.push_back(f);
    }
    int wrong = 0;
    for (const float value : values) {
        std::string out;
        appendJsonShortest(out, value);
        const std::string expected = json(SheetJsonOracle::shortest(value)).dump();
        if (out != expected && ++wrong <= 10) {
            ADD_FAILURE() << value << ": " << out << " where the library writes " << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The Grisu2 digits and their layout, over doubles of every size: random bit
// patterns, powers of two (where the neighbour below is nearer), the
// smallest and largest, and the decimal ends of the layouts.
TEST(JsonWriterTest, DoublesAreWrittenWithTheLibrarysDigits) {
    std::vector<double> values = {
        5e-324,   2.2250738585072014e-308, 1.7976931348623157e308, 1e-4, 9.9999e-5, 1e15,
        1e16,     123456789012345.0,       1234567890123456.0,     0.1,  0.3,       2.0 / 3.0,
        1.0500332};
    for (int e = -1074; e <= 1023; ++e) {
        values.push_back(std::ldexp(1.0, e));
    }
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 200000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        double value = 0;
        const std::uint64_t bits = state & 0x7FEFFFFFFFFFFFFFu;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
    }
    int wrong = 0;
    for (const double value : values) {
        std::string out;
        appendJsonDouble(out, value);
        const std::string expected = json(value).dump();
        if (out != expected && ++wrong <= 10) {
            ADD_FAILURE() << out << " where the library writes " << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// A number as shown: whole ones as whole numbers, tenths as the library
// writes the double of their text, for every tenth up to 10000.
TEST(JsonWriterTest, ShownNumbersAreTheLibrarysDumpOfTheirText) {
    for (std::int64_t units = 0; units <= 100000; ++units) {
        std::string tenths;
        appendJsonNumber(tenths, ShownNumber{units, 1});
        const std::string text = std::to_string(units / 10) + "." + std::to_string(units % 10);
        ASSERT_EQ(tenths, json(std::strtod(text.c_str(), nullptr)).dump()) << text;
    }
    for (const std::int64_t whole : {0LL, 7LL, 35LL, 1000LL, -12LL, 9876543210LL}) {
        std::string out;
        appendJsonNumber(out, ShownNumber{whole, 0});
        EXPECT_EQ(out, json(whole).dump());
    }
    std::string hundredths;
    appendJsonNumber(hundredths, ShownNumber{150, 2});
    EXPECT_EQ(hundredths, json(1.5).dump());
}

// Shown numbers of a few decimals are laid out from their own digits: the
// same text as the double of their text laid out, for every number of units
// below a million at one to three decimals, either sign, and for numbers of
// up to twelve digits spread over their range.
TEST(JsonWriterTest, ShownNumbersOfAFewDecimalsAreTheDoublesLayout) {
    const auto same = [](std::int64_t units, int decimals) {
        char shown[longestJsonNumber];
        char asDouble[longestJsonNumber];
        const ShownNumber number{units, decimals};
        return std::string_view(shown, writeJsonNumber(shown, number)) ==
               std::string_view(asDouble, writeJsonDouble(asDouble, shownNumberDouble(number)));
    };
    int wrong = 0;
    for (int decimals = 1; decimals <= 3; ++decimals) {
        for (std::int64_t units = 0; units < 200'000; ++units) {
            wrong += !same(units, decimals) + !same(-units, decimals);
        }
        std::uint64_t state = 12345;
        for (int i = 0; i < 100'000; ++i) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            const auto units = static_cast<std::int64_t>((state >> 24) % 999'999'999'999ULL);
            wrong += !same(units, decimals) + !same(-units, decimals);
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace kalvix
