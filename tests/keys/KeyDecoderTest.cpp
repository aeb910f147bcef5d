#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keys/KeyDecoder.h"
#include "keys/KeySequences.h"

namespace kalvix {
namespace {

using Keys = std::vector<std::string>;

std::string scan(int code) {
    return std::string{'\0', static_cast<char>(code)};
}
const std::string unknown = KeyDecoder::unknownKey;
const std::string esc = "\x1b";

// Feeds the bytes as one burst, then lets the escape delay pass.
Keys decode(const std::string& bytes, bool protocol = false) {
    KeyDecoder decoder;
    decoder.useProtocol(protocol);
    decoder.feed(bytes);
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
        std::string shown;
        for (unsigned char ch : c.bytes) {
            shown += ch < 0x20 || ch >= 0x7f ? "\\x" + std::to_string(ch) : std::string(1, ch);
        }
        EXPECT_EQ(decode(c.bytes), c.keys) << "bytes " << shown;
    }
}

TEST(KeyDecoderTest, ExtendedKeysBecomeZeroAndScanCode) {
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
    decoder.expire();
    EXPECT_FALSE(decoder.hasKey());

    decoder.feed("x\x1b");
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
        if (i % 100 == 0) {
            burst += "\x1b[B";
            expected.push_back(scan(80));
        }
    }
    EXPECT_EQ(decode(burst), expected);
}

// Each row of the table, as a terminal sends it in either form of its
// introducer and with the parameters that say "no modifier", is its key;
// with Alt (ESC before it) it is none.
TEST(KeyDecoderTest, EveryTableRowIsFramedWhole) {
    for (const KeySequence& row : keySequences()) {
        const std::string bytes(row.bytes);
        const std::string rest = bytes.substr(2);
        std::vector<std::string> forms = {bytes};
        forms.push_back((bytes[1] == '[' ? "\x9b" : "\x8f") + rest);
        if (bytes[1] == '[' && rest.size() == 1) {
            forms.push_back("\x1b[1;1" + rest);
        } else if (rest.ends_with('~')) {
            forms.push_back("\x1b[" + rest.substr(0, rest.size() - 1) + ";1~");
        }
        for (const std::string& form : forms) {
            EXPECT_EQ(decode(form, row.protocolOnly), Keys{row.key})
                << testing::PrintToString(form);
            EXPECT_EQ(decode("\x1b" + form, row.protocolOnly), Keys{unknown})
                << testing::PrintToString(form);
        }
        if (row.protocolOnly) {
            EXPECT_EQ(decode(bytes), Keys{unknown}) << testing::PrintToString(bytes);
        }
    }
}

// A terminal's strings (OSC, DCS, SOS, PM, APC) are read to their end as one
// unknown key, whatever they hold, in the 7-bit and the 8-bit form; so is
// a sequence too long to be a key.
TEST(KeyDecoderTest, StringsAndOverlongSequencesAreReadWhole) {
    const std::string st = "\x1b\\";
    const std::string bel = "\x07";
    const std::string cancel = "\x18";
    const std::string osc8 = "\x9d";
    const std::string dcs8 = "\x90";
    const std::string st8 = "\x9c";
    expectAll({
        {"\x1b]11;rgb:0000/0000/0000" + st + "A", {unknown, "A"}},  // a colour reply
        {"\x1b]0;A title" + bel + "B", {unknown, "B"}},
        {"\x1bP1$r0m" + st, {unknown}},  // a DCS reply
        {"\x1b_Gi=1;OK" + st, {unknown}},
        {"\x1bXA" + st, {unknown}},
        {"\x1b^A" + st, {unknown}},
        {osc8 + "11;A" + st8, {unknown}},
        {dcs8 + "A" + st8, {unknown}},
        // The 8-bit ST ends only a string begun in 8 bits: 0x9c in a 7-bit
        // string is part of a UTF-8 title (U+015C is C5 9C).
        {"\x1b]2;\xc5" + st8 + " A" + bel, {unknown}},
        // CAN cancels a string; ESC before anything but a backslash ends it
        // and starts a sequence of its own.
        {"\x1b]0;A" + cancel + "B", {unknown, cancel, "B"}},
        {"\x1b]0;A\x1b[B", {unknown, scan(80)}},
        // Cut off: the escape delay ends it.
        {"\x1b]0;AAAA", {unknown}},
        {"\x1bO" + std::string(20, '1') + "P", {unknown}},
        {"\x1b[" + std::string(40, '1') + "~", {unknown}},
    });
}

// Bytes 0x80 to 0x9f are 8-bit controls only where they are not part of a
// UTF-8 character that was typed; there they are typed bytes, as before.
TEST(KeyDecoderTest, EightBitControlsAreNotPartsOfTypedCharacters) {
    const std::string csi8 = "\x9b";
    const std::string eWithCaron = "\xc4\x9b";
    const std::string closingQuote = "\xe2\x80\x9d";
    expectAll({
        {csi8 + "A", {scan(72)}},
        {csi8 + "5~", {scan(73)}},
        {"\x8fP", {scan(59)}},
        {eWithCaron + "A", {"\xc4", "\x9b", "A"}},
        {closingQuote + "A", {"\xe2", "\x80", "\x9d", "A"}},
        {eWithCaron + csi8 + "A", {"\xc4", "\x9b", scan(72)}},
        {esc + eWithCaron + "A", {unknown, "\x9b", "A"}},  // Alt with it
        {"\x85" + std::string("A"), {"\x85", "A"}},        // a C1 control that starts nothing
    });
}

// Every sequence the decoder knows, and its neighbours that it does not:
// the keyboard protocol being on changes none of them.
TEST(KeyDecoderProtocolTest, EveryOtherSequenceDecodesAsWithoutTheProtocol) {
    std::vector<std::string> sequences;
    for (int byte = 0; byte < 0x80; ++byte) {
        if (byte != 0x1b) {
            sequences.emplace_back(1, static_cast<char>(byte));
        }
    }
    for (const char* prefix : {"\x1b[", "\x1b[1;1", "\x1b[1;5", "\x1bO", "\x1b[[", "\x1b\x1b["}) {
        for (char final = '@'; final <= '~'; ++final) {
            if (final != 'u' && !(final == 'P' || final == 'Q' || final == 'S')) {
                sequences.push_back(std::string(prefix) + final);
            }
        }
    }
    for (int number = 0; number <= 30; ++number) {
        sequences.push_back("\x1b[" + std::to_string(number) + "~");
        sequences.push_back("\x1b[" + std::to_string(number) + ";2~");
    }
    for (const char* other : {"\x1b", "\x1b\x1b",
                              "\x1b"
                              "a",
                              "\x1b[M !!", "\x1b[200~", "\x1b[?1;2c", "\x1b[12;40R", "\x1b[O",
                              "\x1bOM", "\r\n", "\x7f\b"}) {
        sequences.emplace_back(other);
    }
    for (const std::string& bytes : sequences) {
        EXPECT_EQ(decode(bytes, true), decode(bytes, false)) << testing::PrintToString(bytes);
    }
}

// With the protocol on, keys arrive as CSI code ; modifiers u: ESC at once,
// and the keys a prompt takes as the texts they give on any terminal.
TEST(KeyDecoderProtocolTest, ProtocolKeysBecomeTheUsualKeyTexts) {
    const std::vector<Case> cases = {
        {"\x1b[27u", {esc}},        {"\x1b[13u", {"\r"}},
        {"\x1b[127u", {"\b"}},      {"\x1b[9u", {"\t"}},
        {"\x1b[97u", {"a"}},        {"\x1b[97;1u", {"a"}},
        {"\x1b[99;5u", {"\x03"}},   // Ctrl-C
        {"\x1b[108;5u", {"\x0c"}},  // Ctrl-L
        {"\x1b[64;5u", {unknown}},  // Ctrl-@, a zero on other terminals
        {"\x1b[27;2u", {unknown}},  // Shift-ESC
        {"\x1b[97;3u", {unknown}},  // Alt-a
        {"\x1b[57399u", {unknown}}, {"\x1b[P", {scan(59)}},
        {"\x1b[Q", {scan(60)}},     {"\x1b[13~", {scan(61)}},
        {"\x1b[S", {scan(62)}},     {"\x1b[27u\x1b[B\x1b[27u", {esc, scan(80), esc}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode(c.bytes, true), c.keys) << testing::PrintToString(c.bytes);
    }
    // Without the protocol these are not keys of any PC key.
    EXPECT_EQ(decode("\x1b[27u"), Keys{unknown});
    EXPECT_EQ(decode("\x1b[P"), Keys{unknown});
}

TEST(KeyDecoderProtocolTest, EscapeNeedsNoDelayWithTheProtocol) {
    KeyDecoder decoder;
    decoder.useProtocol(true);
    decoder.feed("\x1b[27u");
    ASSERT_TRUE(decoder.hasKey());
    EXPECT_EQ(decoder.takeKey(), esc);
    EXPECT_FALSE(decoder.partial());
    // A bare ESC byte still waits for the delay, as it may begin a sequence.
    decoder.feed("\x1b");
    EXPECT_FALSE(decoder.hasKey());
    decoder.expire();
    EXPECT_EQ(decoder.takeKey(), esc);
}

TEST(KeyDecoderProtocolTest, TheTerminalsAnswerIsNoKeyInEitherMode) {
    for (const bool protocol : {false, true}) {
        KeyDecoder decoder;
        decoder.useProtocol(protocol);
        EXPECT_FALSE(decoder.offeredProtocol());
        decoder.feed("x\x1b[?0uy\x1b[?15u");
        EXPECT_TRUE(decoder.offeredProtocol());
        EXPECT_FALSE(decoder.offeredProtocol());
        EXPECT_EQ(decoder.takeKey(), "x");
        EXPECT_EQ(decoder.takeKey(), "y");
        EXPECT_FALSE(decoder.hasKey());
        // Not an answer: a private marker without flags, flags with more,
        // a run of digits too long for any sequence with or without the
        // marker, the answer behind Alt.
        for (const std::string& bytes :
             {std::string("\x1b[?u"), std::string("\x1b[?1;2u"),
              "\x1b[" + std::string(40, '9') + "u", "\x1b[?" + std::string(40, '1') + "u",
              std::string("\x1b\x1b[?0u")}) {
            decoder.feed(bytes);
            EXPECT_FALSE(decoder.offeredProtocol()) << testing::PrintToString(bytes);
            EXPECT_EQ(decoder.takeKey(), unknown);
            EXPECT_FALSE(decoder.hasKey());
        }
    }
}

}  // namespace
}  // namespace kalvix
