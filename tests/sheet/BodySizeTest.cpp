#include <gtest/gtest.h>

#include "console/ScreenRender.h"
#include "console/picture/UsingFormat.h"
#include "sheet/BodySize.h"
#include "sheet/SheetFixture.h"

namespace kalvix {
namespace {

std::string shown(std::string_view picture, float value) {
    const FormatItem item{value};
    return UsingFormat::render(picture, {&item, 1});
}

TEST(BodySizeTest, HeightVariesByTheDifferenceOfTwoDraws) {
    struct Case {
        std::int16_t table;
        float u1, u2;
        const char* shows;
    };
    // The last two rows round the other way when worked out in single precision.
    for (const Case& c : {Case{177, 0.5f, 0.25f, "177.4"}, Case{177, 0.25f, 0.5f, "176.6"},
                          Case{177, 0.0f, 0.0f, "177.0"}, Case{176, 0.546875f, 0.234375f, "176.6"},
                          Case{180, 0.4375f, 0.1875f, "180.4"}}) {
        EXPECT_EQ(shown("###.#", bodyHeightFor(c.table, c.u1, c.u2)), c.shows)
            << c.table << " " << c.u1 << " " << c.u2;
    }
}

TEST(BodySizeTest, MassByPlanetFactorAndAvianShare) {
    struct Case {
        std::int16_t table;
        float massFactor;
        std::int16_t race;
        float mass;
        const char* shows;
    };
    for (const Case& c : {
             Case{77, 1.0f, 1, 77.0f, " 77.0"},
             // 77 x 1.15 is held just below 88.55.
             Case{77, 1.15f, 1, 88.5499954f, " 88.5"},
             Case{77, 1.0f, avianRace, 73.1500015f, " 73.2"},
             Case{54, 1.2f, avianRace, 61.5600014f, " 61.6"},
             Case{77, 0.9f, 9, 69.2999954f, " 69.3"},
         }) {
        const float mass = bodyMassFor(c.table, c.massFactor, c.race);
        EXPECT_EQ(mass, c.mass) << c.table << " " << c.massFactor << " race " << c.race;
        EXPECT_EQ(shown("###.#", mass), c.shows);
    }
}

TEST(BodySizeTest, MassNoteOnlyOffNormalGravity) {
    EXPECT_FALSE(massNotePercent(1.0f).has_value());
    struct Case {
        float massFactor;
        const char* shows;
    };
    // The largest factor of a 0.9 - 1.1 G planet, 1.05 + 0.05 x (1 - 2^-24).
    for (const Case& c :
         {Case{0.9f, " 90"}, Case{1.15f, "115"}, Case{1.0999999f, "110"}, Case{0.95f, " 95"}}) {
        const auto percent = massNotePercent(c.massFactor);
        ASSERT_TRUE(percent.has_value()) << c.massFactor;
        EXPECT_EQ(shown("###", *percent), c.shows) << c.massFactor;
    }
}

class BodySizeLinesTest : public testing::SheetTest {
  protected:
    void SetUp() override {
        SheetTest::SetUp();
        // What the race and gender stages leave on rows 1, 6 and 8.
        console.moveCursor(1, 1);
        console.printText("Starvellion Character Generator - Character Race (2.3)" +
                          std::string(23, 'x'));
        console.moveCursor(6, 31);
        console.printText("Character gender:  [M]ale [F]emale");
        sheet.raceIndex = 1;
        sheet.score[physique] = 10;
    }
};

TEST_F(BodySizeLinesTest, MaleHumanOnNormalGravity) {
    dice.queue({0.5f, 0.25f});
    showBodySize(context);

    EXPECT_EQ(dice.log(), "rdd");
    EXPECT_EQ(renderRow(console.screen(), 1),
              testing::paddedRow("Starvellion Character Generator - Complete (2.0-2.21 & 4.0)" +
                                 std::string(17, ' ') + "x"));
    EXPECT_EQ(text(6, 31, 50), "Body height 177.4 centimeters" + std::string(21, ' '));
    EXPECT_EQ(text(7, 31, 50), "Body mass  77.0 kilograms" + std::string(25, ' '));
    EXPECT_EQ(renderRow(console.screen(), 8), std::string(80, ' '));
    EXPECT_FLOAT_EQ(sheet.bodyHeight, 177.4425f);
    EXPECT_EQ(sheet.bodyMass, 77.0f);
}

TEST_F(BodySizeLinesTest, FemaleOnAHeavyPlanetGetsTheNote) {
    sheet.gender = Gender::Female;
    sheet.massFactor = 1.15f;
    dice.queue({0.25f, 0.5f});
    showBodySize(context);

    EXPECT_EQ(text(6, 31, 50), "Body height 165.6 centimeters" + std::string(21, ' '));
    EXPECT_EQ(text(7, 31, 50), "Body mass  62.1 kilograms" + std::string(25, ' '));
    EXPECT_EQ(text(8, 31, 50), "(Body mass is 115% of normal)" + std::string(21, ' '));
}

}  // namespace
}  // namespace kalvix
