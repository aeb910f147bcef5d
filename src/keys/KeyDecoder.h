#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

namespace kalvix {

// Turns the bytes a terminal sends for key presses into PC key texts.
//
// Cursor, editing and function keys arrive as escape sequences (ESC [ A,
// ESC O P, ESC [ 5 ~ ...) and become a zero character and the PC scan code;
// which sequence is which key is one table (KeySequences.h). The decoder
// itself only frames the bytes into sequences. ESC is also a key of its own,
// so a lone ESC can only be told from the start of a sequence by time: the
// caller reports with expire() that the escape delay passed without a
// further byte. Sequences with no PC counterpart (modifiers, Alt with a key,
// F11 and beyond, mouse and paste markers, a terminal's answers to queries)
// become `unknownKey`, never ESC. The terminal's strings (ESC ] ..., ESC P
// ..., up to BEL or ESC \) are read whole and become one `unknownKey`, so
// that no byte inside them is taken for a typed key; so are the 8-bit forms
// of these introducers (CSI as 0x9b ...) where they are not part of a UTF-8
// character.
//
// Terminals that speak the keyboard protocol with disambiguated escape codes
// answer the query CSI ? u with CSI ? flags u (offeredProtocol() then says
// so) and, once it is switched on, send the ESC key as CSI 27 u, so that ESC
// is known at once. With useProtocol(true) those CSI ... u keys decode to
// the key texts the same keys give everywhere else; every other sequence
// decodes as it does without.
class KeyDecoder {
  public:
    // Zero and scan code zero: no PC key has scan code 0, and no prompt
    // accepts the zero character, so this key is ignored everywhere.
    static inline const std::string unknownKey{'\0', '\0'};
    // Enough for any key sequence; longer ones are read to their end and
    // become `unknownKey`, so a sequence never holds more than this many bytes.
    static constexpr std::size_t maxParameters = 16;

    void feed(unsigned char byte);
    void feed(std::string_view bytes);
    // The escape delay passed since the last byte: a started sequence ends here.
    void expire();

    // A sequence is started and waits for more bytes or expire().
    bool partial() const { return state_ != State::Ground; }
    // Parameter bytes of the started sequence held so far.
    std::size_t heldBytes() const { return parameters_.size(); }
    bool hasKey() const { return !keys_.empty(); }
    // The oldest decoded key text; only when hasKey().
    std::string takeKey();
    // Forgets decoded keys not yet taken.
    void discardKeys() { keys_.clear(); }

    // The terminal answered the keyboard-protocol query (since the last call).
    bool offeredProtocol() { return std::exchange(protocolOffered_, false); }
    void useProtocol(bool on) { protocol_ = on; }

  private:
    enum class State {
        Ground,
        Escape,         // after ESC
        Csi,            // after ESC [
        Ss3,            // after ESC O
        LinuxFunction,  // after ESC [ [ (the Linux console's F1..F5)
        MouseReport,    // after ESC [ M: three raw bytes follow
        String,         // after ESC ], ESC P, ESC X, ESC ^ or ESC _
        StringEscape,   // an ESC inside a string: ESC \ ends it
    };

    void feedGround(unsigned char byte);
    // A C1 control byte, 0x80 to 0x9f, that starts a sequence or a string.
    bool startC1(unsigned char byte);
    void feedParameter(unsigned char byte);
    void finishCsi(unsigned char final);
    void emitSequence(const std::string& bytes);
    void emit(std::string key);
    void reset();

    State state_ = State::Ground;
    // ESC ESC: Alt with the key whose sequence follows.
    bool alt_ = false;
    // Parameter and intermediate bytes of the sequence being read.
    std::string parameters_;
    // The sequence ran past maxParameters: it is read to its end as unknown.
    bool overlong_ = false;
    int mouseBytesLeft_ = 0;
    // The string began with an 8-bit introducer, so the 8-bit ST (0x9c) ends it.
    bool c1String_ = false;
    // Continuation bytes still due of the UTF-8 character being typed: such
    // bytes are typed, never C1 controls.
    int utf8Left_ = 0;
    std::deque<std::string> keys_;
    bool protocol_ = false;
    bool protocolOffered_ = false;
};

}  // namespace kalvix
