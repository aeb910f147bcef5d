#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "console/ScreenRender.h"
#include "console/ScriptedTerminal.h"
#include "console/picture/Picture.h"
#include "console/picture/UsingFormat.h"

namespace kalvix {
namespace {

using namespace std::string_view_literals;

struct ParseCase {
    std::string_view picture;
    std::vector<std::string> literals;
    std::vector<FieldSpec> fields;
};

TEST(PictureTest, ParsesFieldsAndLiteralRuns) {
    const std::vector<ParseCase> cases = {
        {"##", {"", ""}, {DigitField{2, 0, false}}},
        {"+##", {"", ""}, {DigitField{3, 0, true}}},
        {"###.#", {"", ""}, {DigitField{3, 1, false}}},
        {"(###)", {"(", ")"}, {DigitField{3, 0, false}}},
        {"\\             \\ - ###", {"", " - ", ""}, {StringField{15}, DigitField{3, 0, false}}},
        {"  \\ \\+#", {"  ", "", ""}, {StringField{3}, DigitField{2, 0, true}}},
        {"\\\\", {"", ""}, {StringField{2}}},
        // Escapes, and "+" or "." that do not belong to a field.
        {"Career SP: ### _+5 SP", {"Career SP: ", " +5 SP"}, {DigitField{3, 0, false}}},
        {"_#_\\_", {"#\\_"}, {}},
        {"a+ b", {"a+ b"}, {}},
        {"##.x", {"", ".x"}, {DigitField{2, 0, false}}},
        {"\\ x\\ \\", {"\\ x", ""}, {StringField{3}}},
        {"##%", {"", "%"}, {DigitField{2, 0, false}}},
    };
    for (const ParseCase& c : cases) {
        const Picture parsed = Picture::parse(c.picture);
        EXPECT_EQ(parsed.literals, c.literals) << c.picture;
        EXPECT_EQ(parsed.fields, c.fields) << c.picture;
    }
}

struct RenderCase {
    std::string_view picture;
    std::vector<FormatItem> items;
    std::string expected;
};

void expectRendered(const std::vector<RenderCase>& cases) {
    for (const RenderCase& c : cases) {
        EXPECT_EQ(UsingFormat::render(c.picture, c.items), c.expected) << c.picture;
    }
}

TEST(UsingFormatTest, ThePicturesOfTheScreens) {
    expectRendered({
        {"\\             \\ - ###", {"Strength"sv, 57}, "Strength        -  57"},
        {"\\             \\ - ###", {"Intelligence"sv, 105}, "Intelligence    - 105"},
        {"##", {7}, " 7"},
        {"##", {19}, "19"},
        {"##", {0}, " 0"},
        {"(###)", {21}, "( 21)"},
        {"(###)", {105}, "(105)"},
        {"\\             \\ -  ##                          ",
         {"GTA"sv, 9},
         "GTA             -   9                          "},
        {"  \\ \\+#", {"Strength"sv, 3}, "  Str+3"},
        {"  \\ \\+#", {"Physique"sv, -5}, "  Phy-5"},
        {"  \\ \\+#", {"Psionics"sv, 0}, "  Psi+0"},
        {"  Bra+#", {2}, "  Bra+2"},
        {"Body height ###.# centimeters             ",
         {176.02f},
         "Body height 176.0 centimeters             "},
        {"Body mass ###.# kilograms", {77.0f}, "Body mass  77.0 kilograms"},
        {"(Body mass is ###% of normal)", {105.0f}, "(Body mass is 105% of normal)"},
        {"(Body mass is ###% of normal)", {92.5f}, "(Body mass is  93% of normal)"},
        {"Carrying Capacity (CC): ###.# kilograms",
         {38.5f},
         "Carrying Capacity (CC):  38.5 kilograms"},
        {"    Lift Capacity (LC): ###.# kilograms",
         {115.5f},
         "    Lift Capacity (LC): 115.5 kilograms"},
        {"    Damage Factor (DF):  ##", {9.375f}, "    Damage Factor (DF):   9"},
        {" Shock Resistance (SR):  ##", {27.5f}, " Shock Resistance (SR):  28"},
        {"   Stamina Factor (SF): ###", {33.0f}, "   Stamina Factor (SF):  33"},
        {"      Wind Factor (WF): ###", {6.5f}, "      Wind Factor (WF):   7"},
        {"Career SP: ### _+5 SP / year service ", {30}, "Career SP:  30 +5 SP / year service "},
        {" Other SP: ###                           ",
         {108},
         " Other SP: 108                           "},
    });
}

TEST(UsingFormatTest, SignsOfSignedAndUnsignedFields) {
    expectRendered({
        {"+##", {0}, " +0"},
        {"+##", {5}, " +5"},
        {"+##", {-3}, " -3"},
        {"+##", {12}, "+12"},
        {"+##", {-40}, "-40"},
        {"#.#", {0.3f}, "0.3"},
        {"#.#", {-0.3f}, "-.3"},
        {"+#.#", {0.3f}, "+0.3"},
        {"###", {-44.5f}, "-45"},
    });
}

TEST(UsingFormatTest, RoundsHalfAwayFromZeroOnTheValueTheFloatHolds) {
    expectRendered({
        {"###.#", {0.45f}, "  0.4"},
        {"###.#", {0.25f}, "  0.3"},
        {"###.#", {175.25f}, "175.3"},
        {"###.#", {-0.25f}, " -0.3"},
        {"###", {66.5f}, " 67"},
        {"###", {44.5f}, " 45"},
        {"#.##", {1.005f}, "1.00"},  // held as 1.00499999523
        {"##.#", {99.96f}, "%100.0"},
        {"#.#", {0.96f}, "1.0"},
        {"###.###", {7}, "  7.000"},
        {"###.#", {1.0e-30f}, "  0.0"},
        {"#.######################", {1.0e-45f}, "0.0000000000000000000000"},
    });
}

// The sign is that of the value before rounding; a zero, even a negative
// zero, has none.
TEST(UsingFormatTest, ANegativeValueThatRoundsToZeroKeepsItsSign) {
    expectRendered({
        {"###.#", {-0.04f}, " -0.0"},
        {"##", {-0.25f}, "-0"},
        {"+##", {-0.45f}, " -0"},
        {"#", {-0.05f}, "-"},
        {"###.#", {-0.0f}, "  0.0"},
        {"+##", {-0.0f}, " +0"},
    });
}

TEST(UsingFormatTest, TooWideNumbersWidenByUpToFourPlacesThenGoScientific) {
    expectRendered({
        {"##", {101}, "%101"},
        {"+#", {12}, "%+12"},
        {"+#", {-12}, "%-12"},
        {"#.#", {12345.0f}, "%12345.0"},
        {"#", {123456}, "%1.234560E+05"},
        {"#", {-2147483647 - 1}, "%-2.147484E+09"},
        {"##", {3.0e38f}, "%3.000000E+38"},
        {"#", {99999995}, "%1.000000E+08"},  // rounds up into the next power of ten
        {"#", {std::numeric_limits<float>::infinity()}, "%INF"},
    });
}

// A whole number that fits its field is written into the picture's line in
// place; one that does not, or any float, is laid out piece by piece. Both
// must give the same text: a float holds these whole numbers exactly, so each
// number is rendered both ways and compared, across the edges where a sign or
// a digit more no longer fits.
TEST(UsingFormatTest, WholeNumbersInPlaceAgreeWithTheGeneralLayout) {
    const std::vector<std::string_view> pictures = {
        "#",     "##",      "###",        "+#",         "+##",         "+###",
        "(###)", "[##]x##", "a#b+##c###", "##########", "+##########", "\\  \\ ###"};
    for (const std::string_view picture : pictures) {
        for (std::int32_t n = -1200; n <= 1200; ++n) {
            const bool withText = picture.front() == '\\';
            std::vector<FormatItem> whole;
            std::vector<FormatItem> single;
            if (withText) {
                whole.emplace_back("ab"sv);
                single.emplace_back("ab"sv);
            }
            for (std::size_t k = withText ? 1 : 0; k < Picture::parse(picture).fields.size(); ++k) {
                whole.emplace_back(n);
                single.emplace_back(static_cast<float>(n));
            }
            EXPECT_EQ(UsingFormat::render(picture, whole), UsingFormat::render(picture, single))
                << picture << " " << n;
        }
    }
    // Past a float's exact whole numbers, by hand.
    expectRendered({
        {"##########", {1'000'000'000}, "1000000000"},
        {"#########", {1'000'000'000}, "%1000000000"},
        {"##########", {2'147'483'647}, "2147483647"},
        {"##########", {-2'147'483'647 - 1}, "%-2147483648"},
        {"+##########", {-2'147'483'647 - 1}, "-2147483648"},
        {"+##########", {2'147'483'647}, "+2147483647"},
    });
}

TEST(UsingFormatTest, TextsAreCutToTheFieldOrPaddedWithSpaces) {
    expectRendered({
        {"\\ \\", {"Strength"sv}, "Str"},
        {"\\             \\", {"GTA"sv}, "GTA            "},
        {"\\\\", {"ab"sv}, "ab"},
        {"[\\  \\]", {""sv}, "[    ]"},
    });
}

TEST(UsingFormatTest, ItemsAndFieldsOfDifferentCounts) {
    expectRendered({
        // More items than fields: the picture starts again.
        {"<##>", {1, 2, 3}, "< 1>< 2>< 3>"},
        {"a# b# c", {1, 2, 3}, "a1 b2 ca3 b"},
        // Fewer items than fields stop after the text behind the last one.
        {"a# b# c", {1}, "a1 b"},
        {"a# b", {}, "a"},
        {"no fields", {1, 2}, "no fields"},
    });
}

TEST(UsingFormatTest, MismatchedItemsLeaveTheFieldBlankAtItsWidth) {
    expectRendered({
        {"[###.#]", {"x"sv}, "[     ]"},
        {"[\\ \\]", {5}, "[   ]"},
    });
}

// Pictures are parsed once and kept; a text changed in place must not be
// mistaken for the picture it replaced.
TEST(UsingFormatTest, APictureChangedInPlaceIsReadAfresh) {
    std::string picture = "(##)";
    const FormatItem items[] = {FormatItem{7}};
    EXPECT_EQ(UsingFormat::render(picture, items), "( 7)");
    picture = "[##]";
    EXPECT_EQ(UsingFormat::render(picture, items), "[ 7]");
    picture = "##.#";
    EXPECT_EQ(UsingFormat::render(picture, items), " 7.0");
    EXPECT_EQ(UsingFormat::render(std::string_view(picture).substr(0, 2), items), " 7");
}

TEST(UsingFormatTest, TrailingTextOfThePictureIsPrintedInFull) {
    EXPECT_EQ(
        UsingFormat::render("Career SP: ### _+5 SP / year service ", {{FormatItem{30}}}).size(),
        36u);
    EXPECT_EQ(
        UsingFormat::render("Body height ###.# centimeters             ", {{FormatItem{176.02f}}})
            .size(),
        42u);
}

TEST(UsingFormatTest, PrintWritesAtTheCursorInTheCurrentColours) {
    ScriptedTerminal terminal;
    TextConsole console{terminal};
    console.setTextMode();
    console.setColors(1, 7);
    console.moveCursor(5, 10);
    UsingFormat::print(console, "(###)", {21});
    EXPECT_EQ(renderRow(console.screen(), 5).substr(9, 6), "( 21) ");
    EXPECT_EQ(console.cursorRow(), 5);
    EXPECT_EQ(console.cursorColumn(), 15);
    for (int column = 10; column <= 14; ++column) {
        EXPECT_EQ(console.screen().at(5, column).attr.foreground(), 1);
        EXPECT_EQ(console.screen().at(5, column).attr.background(), 7);
    }
    EXPECT_EQ(console.screen().at(5, 15).attr.foreground(), 7);

    UsingFormat::print(console, "+##", {5}, true);
    EXPECT_EQ(renderRow(console.screen(), 5).substr(14, 3), " +5");
    EXPECT_EQ(console.cursorRow(), 6);
    EXPECT_EQ(console.cursorColumn(), 1);
}

}  // namespace
}  // namespace kalvix
