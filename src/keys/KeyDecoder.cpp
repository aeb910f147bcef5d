#include "keys/KeyDecoder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "keys/KeyCodes.h"
#include "keys/KeySequences.h"

namespace kalvix {

namespace {

constexpr unsigned char esc = keycode::escape;
// DEL, which most terminals send for the backspace key.
constexpr unsigned char deleteByte = 0x7f;
constexpr unsigned char bell = 0x07;
// CAN and SUB cancel a sequence or string the terminal was sending.
constexpr unsigned char cancelByte = 0x18;
constexpr unsigned char substituteByte = 0x1a;

// The 8-bit (C1) forms of ESC [, ESC O and the string introducers and ST.
constexpr unsigned char c1Dcs = 0x90;
constexpr unsigned char c1Ss3 = 0x8f;
constexpr unsigned char c1Sos = 0x98;
constexpr unsigned char c1Csi = 0x9b;
constexpr unsigned char c1St = 0x9c;
constexpr unsigned char c1Osc = 0x9d;
constexpr unsigned char c1Pm = 0x9e;
constexpr unsigned char c1Apc = 0x9f;

const std::string csi = "\x1b[";
const std::string ss3 = "\x1bO";
const std::string linuxFunction = "\x1b[[";

bool isParameterOrIntermediate(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x3f;
}
bool isFinal(unsigned char byte) {
    return byte >= 0x40 && byte <= 0x7e;
}
bool isStringIntroducer(unsigned char byte) {
    // OSC, DCS, SOS, PM and APC after ESC.
    return byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_';
}

// How many continuation bytes follow this first byte of a UTF-8 character.
int utf8Continuations(unsigned char byte) {
    if (byte >= 0xc2 && byte <= 0xdf) {
        return 1;
    }
    if (byte >= 0xe0 && byte <= 0xef) {
        return 2;
    }
    if (byte >= 0xf0 && byte <= 0xf4) {
        return 3;
    }
    return 0;
}

// The numbers of a parameter text made of digits and ';' only ("5", "1;5",
// ""): at most two, of at most four digits, -1 where one is left out.
struct Numbers {
    std::array<int, 2> values{-1, -1};
    int count = 0;
};

std::optional<Numbers> splitNumbers(const std::string& parameters) {
    Numbers numbers;
    int digits = 0;
    for (char c : parameters) {
        if (c == ';') {
            if (++numbers.count >= 2) {
                return std::nullopt;
            }
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 4) {
            int& value = numbers.values[numbers.count];
            value = (value < 0 ? 0 : value * 10) + (c - '0');
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    ++numbers.count;
    return numbers;
}

// The CSI sequence as the table spells it: a second number of 1 means no
// modifier and is left out, and so is a first number of 0 or 1 before any
// final but '~' (ESC [ 1 ; 1 A is ESC [ A). Nothing for a modified key.
std::optional<std::string> plainCsi(const Numbers& numbers, unsigned char final) {
    const auto [first, second] = numbers.values;
    if (numbers.count == 2 && second != 1) {
        return std::nullopt;
    }
    if (final == '~') {
        if (first < 0) {
            return std::nullopt;
        }
        return csi + std::to_string(first) + '~';
    }
    if (first > 1) {
        return std::nullopt;
    }
    return csi + static_cast<char>(final);
}

// "?" and digits: the flags a terminal reports for the keyboard protocol.
bool isProtocolReply(const std::string& parameters) {
    return parameters.size() >= 2 && parameters.front() == '?' &&
           std::all_of(parameters.begin() + 1, parameters.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// A key of the keyboard protocol, CSI code ; modifiers u, as the key text the
// same key gives on any other terminal. Modifiers are 1 + a bit sum: 1 none,
// 5 Ctrl. Ctrl with a letter is its control character, so that Ctrl-C and
// Ctrl-L mean what they mean elsewhere; every other modified key is unknown,
// as its legacy sequence is.
std::string protocolKey(int code, int modifiers) {
    constexpr int none = 1;
    constexpr int control = 5;
    if (modifiers == none) {
        switch (code) {
            case keycode::escape:
                return keys::escape;
            case keycode::enter:
                return keys::enter;
            case keycode::backspace:
            case deleteByte:
                return keys::backspace;
            default:
                return code == '\t' || (code >= ' ' && code < deleteByte)
                           ? std::string(1, static_cast<char>(code))
                           : KeyDecoder::unknownKey;
        }
    }
    // Ctrl-@ is left out: its control character is the zero, which is the
    // unknown key from any terminal (alone it would begin an extended key).
    const bool letterOrSign = (code > '@' && code <= '_') || (code >= 'a' && code <= 'z');
    if (modifiers == control && letterOrSign) {
        return std::string(1, static_cast<char>(code & 0x1f));
    }
    return KeyDecoder::unknownKey;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
    for (char c : bytes) {
        feed(static_cast<unsigned char>(c));
    }
}

void KeyDecoder::feed(unsigned char byte) {
    switch (state_) {
        case State::Ground:
            feedGround(byte);
            return;
        case State::Escape:
            if (byte == '[') {
                state_ = State::Csi;
            } else if (byte == 'O') {
                state_ = State::Ss3;
            } else if (isStringIntroducer(byte)) {
                state_ = State::String;
            } else if (byte == esc && !alt_) {
                alt_ = true;
            } else if (startC1(byte)) {
                // Alt with a key whose sequence comes in its 8-bit form.
                alt_ = true;
            } else {
                // Alt with a key; the rest of a UTF-8 character is typed.
                emit(unknownKey);
                utf8Left_ = utf8Continuations(byte);
            }
            return;
        case State::Csi:
            if (parameters_.empty() && !overlong_ && byte == '[') {
                state_ = State::LinuxFunction;
            } else if (parameters_.empty() && !overlong_ && byte == 'M') {
                state_ = State::MouseReport;
                mouseBytesLeft_ = 3;
            } else if (isParameterOrIntermediate(byte)) {
                feedParameter(byte);
            } else if (isFinal(byte)) {
                finishCsi(byte);
            } else {
                // Not part of any sequence: the sequence was cut short.
                emit(unknownKey);
                feedGround(byte);
            }
            return;
        case State::Ss3:
            if (isParameterOrIntermediate(byte)) {
                feedParameter(byte);
            } else if (isFinal(byte)) {
                emitSequence(parameters_.empty() ? ss3 + static_cast<char>(byte) : std::string{});
            } else {
                emit(unknownKey);
                feedGround(byte);
            }
            return;
        case State::LinuxFunction:
            if (isFinal(byte) || isParameterOrIntermediate(byte)) {
                emitSequence(linuxFunction + static_cast<char>(byte));
            } else {
                emit(unknownKey);
                feedGround(byte);
            }
            return;
        case State::MouseReport:
            if (--mouseBytesLeft_ == 0) {
                emit(unknownKey);
            }
            return;
        case State::String:
            if (byte == esc) {
                state_ = State::StringEscape;
            } else if (byte == bell || (c1String_ && byte == c1St)) {
                emit(unknownKey);
            } else if (byte == cancelByte || byte == substituteByte) {
                emit(unknownKey);
                feedGround(byte);
            }
            return;
        case State::StringEscape:
            // ESC \ is the string's end; an ESC before anything else ends the
            // string and begins a sequence of its own.
            emit(unknownKey);
            if (byte != '\\') {
                state_ = State::Escape;
                feed(byte);
            }
            return;
    }
}

void KeyDecoder::feedGround(unsigned char byte) {
    if (utf8Left_ > 0 && byte >= 0x80 && byte <= 0xbf) {
        --utf8Left_;
        emit(std::string(1, static_cast<char>(byte)));
        return;
    }
    utf8Left_ = utf8Continuations(byte);
    if (startC1(byte)) {
        return;
    }
    switch (byte) {
        case esc:
            state_ = State::Escape;
            return;
        case deleteByte:
        case keycode::backspace:
            emit(keys::backspace);
            return;
        case '\n':
        case '\r':
            emit(keys::enter);
            return;
        case 0:
            // Ctrl-Space or Ctrl-@; a lone zero would read as the start of an
            // extended key.
            emit(unknownKey);
            return;
        default:
            emit(std::string(1, static_cast<char>(byte)));
    }
}

bool KeyDecoder::startC1(unsigned char byte) {
    switch (byte) {
        case c1Csi:
            state_ = State::Csi;
            return true;
        case c1Ss3:
            state_ = State::Ss3;
            return true;
        case c1Dcs:
        case c1Sos:
        case c1Osc:
        case c1Pm:
        case c1Apc:
            state_ = State::String;
            c1String_ = true;
            return true;
        default:
            return false;
    }
}

void KeyDecoder::feedParameter(unsigned char byte) {
    if (parameters_.size() < maxParameters && !overlong_) {
        parameters_.push_back(static_cast<char>(byte));
    } else {
        // Too long to be a key: read on to the end, held no longer.
        overlong_ = true;
        parameters_.clear();
    }
}

void KeyDecoder::finishCsi(unsigned char final) {
    if (overlong_ || alt_) {
        emit(unknownKey);
        return;
    }
    // The terminal's answer to the keyboard-protocol query, CSI ? flags u:
    // no key, in either mode.
    if (final == 'u' && isProtocolReply(parameters_)) {
        protocolOffered_ = true;
        reset();
        return;
    }
    const std::optional<Numbers> numbers = splitNumbers(parameters_);
    if (!numbers) {
        emit(unknownKey);
    } else if (protocol_ && final == 'u') {
        emit(protocolKey(numbers->values[0], numbers->count < 2 ? 1 : numbers->values[1]));
    } else {
        emitSequence(plainCsi(*numbers, final).value_or(std::string{}));
    }
}

void KeyDecoder::emitSequence(const std::string& bytes) {
    const std::string* key = alt_ || overlong_ ? nullptr : keyOfSequence(bytes, protocol_);
    emit(key != nullptr ? *key : unknownKey);
}

void KeyDecoder::expire() {
    if (state_ == State::Escape && !alt_) {
        emit(keys::escape);
    } else if (state_ != State::Ground) {
        emit(unknownKey);
    }
}

std::string KeyDecoder::takeKey() {
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

void KeyDecoder::emit(std::string key) {
    keys_.push_back(std::move(key));
    reset();
}

void KeyDecoder::reset() {
    state_ = State::Ground;
    alt_ = false;
    parameters_.clear();
    overlong_ = false;
    mouseBytesLeft_ = 0;
    c1String_ = false;
}

}  // namespace kalvix
