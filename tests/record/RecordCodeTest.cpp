#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "keys/KeyCodes.h"
#include "record/CodeText.h"
#include "record/RecordCode.h"
#include "support/PlayedGame.h"
#include "support/TempFolder.h"

namespace kalvix {
namespace {

constexpr std::string_view alphabet = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";

// A Medi-Tech who gives out the bonus points at random: a record of some
// length, with the cursor keys and "+" among its keys.
RunRecord playedRecord() {
    PlayerChoices choices = testing::choicesOf('B', Gender::Female, true);
    choices.spend = SpendPolicy::Random;
    const auto game = testing::playByProgram(choices, 20);
    EXPECT_EQ(game.sheets.size(), 1u);
    return game.sheets.front().record;
}

std::string refusal(std::string_view code) {
    try {
        recordFromCode(code);
    } catch (const BadRecord& bad) {
        return bad.what();
    }
    return "(read)";
}

// Records of every shape a code must carry: both dice, any start state,
// clocks that stand, move, pass midnight or go back, every kind of key.
TEST(RecordCodeTest, EveryRecordReadsBackFromItsCode) {
    const auto record = [](DiceMode dice, std::uint32_t state, std::vector<TimeOfDay> readings,
                           std::vector<std::string> keys) {
        return RunRecord{dice, state, std::move(readings), std::move(keys)};
    };
    std::vector<std::string> everyKey;
    for (int byte = 0; byte < 256; ++byte) {
        everyKey.emplace_back(1, static_cast<char>(byte));
        everyKey.push_back(keys::extended(static_cast<char>(byte)));
    }
    const struct {
        const char* what;
        RunRecord record;
    } cases[] = {
        {"nothing at all", record(DiceMode::Clock, Dice::initialState, {}, {})},
        {"a played Medi-Tech", playedRecord()},
        {"independent dice", record(DiceMode::Independent, 0xFFFFFF, {}, {"a", " ", "\r"})},
        {"start state zero", record(DiceMode::Clock, 0, {{0, 0, 0, 0}}, {"b"})},
        {"a clock that stands",
         record(DiceMode::Clock, 0x123456, std::vector<TimeOfDay>(500, {12, 0, 0, 50}), {"c"})},
        {"past midnight and back",
         record(DiceMode::Clock, Dice::initialState,
                {{23, 59, 59, 99}, {0, 0, 0, 0}, {0, 0, 0, 0}, {23, 59, 59, 99}, {12, 0, 0, 1}},
                {})},
        {"every key", record(DiceMode::Clock, Dice::initialState, {}, everyKey)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string code = recordCode(c.record);
        EXPECT_TRUE(code.starts_with("K1")) << code;
        EXPECT_EQ(code.find_first_not_of(alphabet, 1), std::string::npos) << code;
        EXPECT_TRUE(looksLikeCode(code));
        EXPECT_EQ(recordFromCode(code), c.record);
    }
    // Random records of random lengths, so that every length of the last
    // group of characters comes round.
    std::mt19937 random(21);
    for (int n = 0; n < 300; ++n) {
        RunRecord r;
        r.startState = random() % Dice::modulus;
        for (int i = random() % 40; i > 0; --i) {
            r.clockReadings.push_back(timeOfDayAt(random() % hundredthsPerDay));
        }
        for (int i = random() % 40; i > 0; --i) {
            r.keys.push_back(everyKey[random() % everyKey.size()]);
        }
        ASSERT_EQ(recordFromCode(recordCode(r)), r) << recordCode(r);
    }
}

// A code given out once reads in every later release: the bits, the
// alphabet, the check and the first order of the keys all stand. The golden
// code holds every key once, in the order of their numbers, so that a change
// to any of them (two keys swapped in the first order too) changes it.
TEST(RecordCodeTest, TheGoldenCodeOfEveryKeyStands) {
    RunRecord record{DiceMode::Independent, 0xABCDEF, {{0, 0, 0, 0}, {23, 59, 59, 99}}, {}};
    for (int number = 0; number < 512; ++number) {
        record.keys.push_back(number < 256 ? std::string(1, static_cast<char>(number))
                                           : keys::extended(static_cast<char>(number - 256)));
    }
    std::string golden = testing::readFile(KALVIX_TEST_DATA "/golden/every-key.code");
    golden.erase(golden.find_last_not_of('\n') + 1);
    EXPECT_EQ(recordCode(record), golden);
    EXPECT_EQ(recordFromCode(golden), record);
}

// A code carries as many keys as its reader takes, and a longer record gets
// no code rather than one that no reader takes.
TEST(RecordCodeTest, TheLongestRecordsACodeCarries) {
    RunRecord longest;
    longest.keys.assign(std::size_t{1} << 20, "x");
    EXPECT_EQ(recordFromCode(recordCode(longest)).keys.size(), longest.keys.size());
    longest.keys.push_back("x");
    EXPECT_THROW(
        {
            try {
                recordCode(longest);
            } catch (const BadRecord& bad) {
                EXPECT_STREQ(bad.what(),
                             "the record is too long for a code: it holds more than 1048576 "
                             "clock readings or keys");
                throw;
            }
        },
        BadRecord);
}

// Any one character changed, any character left out or doubled, the code
// cut anywhere: refused, never read as another record.
TEST(RecordCodeTest, AChangedOrCutCodeIsRefused) {
    const std::string code = recordCode(playedRecord());
    const std::string badCheck =
        "the code does not check: a character is mistyped, missing or added, or the code is cut "
        "short";
    int refused = 0;
    for (std::size_t at = 2; at < code.size(); ++at) {
        for (const char c : alphabet) {
            if (c == code[at]) {
                continue;
            }
            std::string changed = code;
            changed[at] = c;
            ASSERT_EQ(refusal(changed), badCheck) << changed;
            ++refused;
        }
        std::string left = code;
        left.erase(at, 1);
        ASSERT_EQ(refusal(left), badCheck) << left;
        std::string doubled = code;
        doubled.insert(at, 1, code[at]);
        ASSERT_EQ(refusal(doubled), badCheck) << doubled;
        ASSERT_EQ(refusal(code.substr(0, at)), badCheck) << at;
    }
    EXPECT_GT(refused, 57 * 50);

    const struct {
        std::string code;
        std::string why;
    } cases[] = {
        {"", "the code is empty"},
        {"k" + code.substr(1), "the code does not start with K"},
        {"K", badCheck},
        {code.substr(0, 5) + "0" + code.substr(6), "the code holds '0', which no code holds"},
        {code + " ", "the code holds ' ', which no code holds"},
        {code.substr(0, 9) + "\x1b[2J", "the code holds '\\x1b', which no code holds"},
        // A mistyped version fails the check like any other character.
        {"K2" + code.substr(2), badCheck},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal(c.code), c.why) << c.code;
    }
}

// The text around the bytes is the same in every version, so a code that a
// later program made is told from a mistyped one.
TEST(RecordCodeTest, ACodeOfAnotherVersionSaysSo) {
    const std::vector<std::uint8_t> bytes = {0x12, 0x34, 0x56};
    for (const int version : {2, 10, 58}) {
        const std::string code = codeText({version, bytes});
        const CodeContents contents = codeContents(code);
        EXPECT_EQ(contents.version, version);
        EXPECT_EQ(contents.bytes, bytes);
        EXPECT_EQ(refusal(code), "the code is of version " + std::to_string(version) +
                                     ", which this program does not read (it reads version 1)");
    }
    // Bytes that a version-1 reader cannot take, under a good check.
    EXPECT_EQ(refusal(codeText({1, {0xFF, 0xFF, 0xFF}})),
              "the code passes its check but holds no record this program can read");
    for (std::size_t size = 0; size < 12; ++size) {
        const std::vector<std::uint8_t> some(size, static_cast<std::uint8_t>(0xA5 + size));
        EXPECT_EQ(codeContents(codeText({1, some})).bytes, some) << size;
    }
}

}  // namespace
}  // namespace kalvix
