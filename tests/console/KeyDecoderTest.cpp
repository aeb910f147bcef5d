/*
 * Tests the decoder that turns a terminal's bytes into key texts: a single character for plain
 * keys, a zero and a scan code for extended ones, and one fixed text for sequences it does not
 * know. Bytes go in through feed, finished keys come out through takeKey in order, and expire
 * settles a sequence that is still open. The tables run through decode, while the later tests also
 * drive a decoder by hand to check the waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/KeyDecoder.h"

namespace kalvix {
namespace {

using Keys = std::vector<std::string>;

// Built from a character list, because a string made from a literal would end at the leading zero.
std::string scan(int code) {
    return std::string{'\0', static_cast<char>(code)};
}
const std::string unknown = KeyDecoder::unknownKey;
const std::string esc = "\x1b";

// Feeds the bytes as one burst, then lets the escape delay pass.
Keys decode(const std::string& bytes) {
    KeyDecoder decoder;
    decoder.feed(bytes);
    // Has to come before the keys are taken: a lone ESCAPE at the end of the bytes becomes a key
    // only when the delay passes.
    decoder.expire();
    Keys keys;
    while (decoder.hasKey()) {
        keys.push_back(decoder.takeKey());
    }
    return keys;
}

struct Case {
    std::string bytes;
    Keys keys;
};

void expectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The bytes are spelled out because raw control bytes in a failure message would act on
        // the terminal that shows it.
        std::string shown;
        for (unsigned char ch : c.bytes) {
            shown += ch < 0x20 || ch >= 0x7f ? "\\x" + std::to_string(ch) : std::string(1, ch);
        }
        EXPECT_EQ(decode(c.bytes), c.keys) << "bytes " << shown;
    }
}

TEST(KeyDecoderTest, ExtendedKeysBecomeZeroAndScanCode) {
    // Terminals send the same key in several forms: "[A", "OA" and "[1;1A" after the escape byte
    // all mean Up and give 72. A modifier of 1 means that no modifier key is held.
    expectAll({
        {"\x1b[A", {scan(72)}},   {"\x1b[B", {scan(80)}},   {"\x1b[D", {scan(75)}},
        {"\x1b[C", {scan(77)}},   {"\x1bOA", {scan(72)}},   {"\x1bOB", {scan(80)}},
        {"\x1b[H", {scan(71)}},   {"\x1b[F", {scan(79)}},   {"\x1bOH", {scan(71)}},
        {"\x1bOF", {scan(79)}},   {"\x1b[1~", {scan(71)}},  {"\x1b[4~", {scan(79)}},
        {"\x1b[7~", {scan(71)}},  {"\x1b[8~", {scan(79)}},  {"\x1b[5~", {scan(73)}},
        {"\x1b[6~", {scan(81)}},  {"\x1b[2~", {scan(82)}},  {"\x1b[3~", {scan(83)}},
        {"\x1bOP", {scan(59)}},   {"\x1bOS", {scan(62)}},   {"\x1b[11~", {scan(59)}},
        {"\x1b[15~", {scan(63)}}, {"\x1b[17~", {scan(64)}}, {"\x1b[21~", {scan(68)}},
        {"\x1b[[A", {scan(59)}},  {"\x1b[[E", {scan(63)}},  {"\x1b[1;1A", {scan(72)}},
    });
}

TEST(KeyDecoderTest, BackspaceAndEnterInAllTheirForms) {
    expectAll({
        {"\x7f", {"\b"}},
        {"\b", {"\b"}},
        {"\r", {"\r"}},
        {"\n", {"\r"}},
        {"\x1bOM", {"\r"}},
        {"aZ5+ ", {"a", "Z", "5", "+", " "}},
    });
}

TEST(KeyDecoderTest, UnknownSequencesNeverBecomeEscape) {
    // Each sequence must be swallowed to its end and count once; otherwise its tail would arrive
    // as typed characters. The classic mouse report runs on for three more bytes after its 'M',
    // and the forty digits show that length makes no difference.
    expectAll({
        {"\x1b[1;5A", {unknown}},                                // Ctrl+Up
        {"\x1b[1;3B", {unknown}},                                // Alt+Down
        {"\x1b[3;5~", {unknown}},                                // Ctrl+Delete
        {"\x1b\x1b[A", {unknown}},                               // Alt+Up as rxvt sends it
        {"\x1bx", {unknown}},                                    // Alt+x
        {"\x1b\x7f", {unknown}},                                 // Alt+Backspace
        {"\x1b[23~", {unknown}},                                 // F11
        {"\x1b[24~", {unknown}},                                 // F12
        {"\x1b[1;2P", {unknown}},                                // Shift+F1
        {"\x1bO2P", {unknown}},                                  // Shift+F1, older form
        {"\x1b[200~ab\x1b[201~", {unknown, "a", "b", unknown}},  // bracketed paste
        {"\x1b[<0;10;5M", {unknown}},                            // mouse report, SGR form
        {"\x1b[M !!", {unknown}},                                // mouse report, classic form
        {"\x1b[I\x1b[O", {unknown, unknown}},                    // focus in and out
        {"\x1b[Z", {unknown}},                                   // Shift+Tab
        {"\x1b[?1;2c", {unknown}},                               // a terminal's answer to a query
        {"\x1b[" + std::string(40, '9') + "~", {unknown}},
        {std::string(1, '\0'), {unknown}},  // Ctrl-Space
    });
}

TEST(KeyDecoderTest, LoneEscapeAndCutSequences) {
    // A second escape byte right after the first gives one unknown key, but after "[" it cuts the
    // sequence and starts a new one, so "[A" still arrives as Up.
    expectAll({
        {esc, {esc}},
        {"\x1b\x1b", {unknown}},
        {"\x1b[", {unknown}},
        {"\x1bO", {unknown}},
        {"\x1b[1;", {unknown}},
        // A control byte cuts a sequence short and then counts on its own.
        {"\x1b[1\r", {unknown, "\r"}},
        {"\x1b[\x1b[A", {unknown, scan(72)}},
        {"a\x1b[Ab", {"a", scan(72), "b"}},
    });
}

TEST(KeyDecoderTest, EscapeWaitsForTimeOnlyAtTheEnd) {
    KeyDecoder decoder;
    decoder.feed("\x1b");
    EXPECT_TRUE(decoder.partial());
    EXPECT_FALSE(decoder.hasKey());
    // The rest of the sequence arrives late but within the escape delay.
    decoder.feed("[B");
    EXPECT_FALSE(decoder.partial());
    ASSERT_TRUE(decoder.hasKey());
    EXPECT_EQ(decoder.takeKey(), scan(80));
    // With nothing open, the delay passing must not add a key.
    decoder.expire();
    EXPECT_FALSE(decoder.hasKey());

    decoder.feed("x\x1b");
    // 'x' was complete as soon as it was fed, so only the escape byte behind it is settled here.
    decoder.expire();
    EXPECT_EQ(decoder.takeKey(), "x");
    EXPECT_EQ(decoder.takeKey(), esc);
    EXPECT_FALSE(decoder.hasKey());
}

TEST(KeyDecoderTest, LongBurstKeepsEveryKeyInOrder) {
    std::string burst;
    Keys expected;
    for (int i = 0; i < 1000; ++i) {
        const char c = static_cast<char>('a' + i % 26);
        burst.push_back(c);
        expected.emplace_back(1, c);
        // Puts an extended key after every hundredth letter, starting with the first, so the burst
        // holds 1010 keys and mixes both kinds.
        if (i % 100 == 0) {
            burst += "\x1b[B";
            expected.push_back(scan(80));
        }
    }
    EXPECT_EQ(decode(burst), expected);
}

}  // namespace
}  // namespace kalvix
