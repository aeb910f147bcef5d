#include "keys/KeyDecoder.h"

#include <algorithm>
#include <array>
#include <utility>

#include "keys/KeyCodes.h"

namespace kalvix {

namespace {

constexpr unsigned char esc = keycode::escape;
// DEL, which most terminals send for the backspace key.
constexpr unsigned char deleteByte = 0x7f;

struct FinalScan {
    unsigned char final;
    char scanCode;
};

// ESC [ x and ESC O x: the cursor keys, Home and End in both cursor modes.
constexpr std::array<FinalScan, 6> cursorFinals = {{
    {'A', scancode::up},
    {'B', scancode::down},
    {'C', scancode::right},
    {'D', scancode::left},
    {'H', scancode::home},
    {'F', scancode::end},
}};

// ESC O P..S: F1..F4.
constexpr std::array<FinalScan, 4> ss3FunctionFinals = {{
    {'P', scancode::f1},
    {'Q', scancode::f2},
    {'R', scancode::f3},
    {'S', scancode::f4},
}};

// ESC [ [ A..E: F1..F5 on the Linux console.
constexpr std::array<FinalScan, 5> linuxFunctionFinals = {{
    {'A', scancode::f1},
    {'B', scancode::f2},
    {'C', scancode::f3},
    {'D', scancode::f4},
    {'E', scancode::f5},
}};

// CSI P, Q, S: F1, F2, F4 as a terminal speaking the keyboard protocol sends
// them (F3 comes as CSI 13 ~, which the table below has).
constexpr std::array<FinalScan, 3> protocolFunctionFinals = {{
    {'P', scancode::f1},
    {'Q', scancode::f2},
    {'S', scancode::f4},
}};

struct NumberScan {
    int number;
    char scanCode;
};

// ESC [ n ~: editing keys (7 and 8 are Home and End on rxvt) and F1..F10
// (11..15 on rxvt and older xterms, then 17..21 after the historic gap at 16).
constexpr std::array<NumberScan, 18> tildeNumbers = {{
    {1, scancode::home},
    {2, scancode::insert},
    {3, scancode::del},
    {4, scancode::end},
    {5, scancode::pageUp},
    {6, scancode::pageDown},
    {7, scancode::home},
    {8, scancode::end},
    {11, scancode::f1},
    {12, scancode::f2},
    {13, scancode::f3},
    {14, scancode::f4},
    {15, scancode::f5},
    {17, scancode::f6},
    {18, scancode::f7},
    {19, scancode::f8},
    {20, scancode::f9},
    {21, scancode::f10},
}};

template <typename Table>
char scanOfFinal(const Table& table, unsigned char final) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [final](const FinalScan& entry) { return entry.final == final; });
    return it == table.end() ? 0 : it->scanCode;
}

bool isParameterOrIntermediate(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x3f;
}
bool isFinal(unsigned char byte) {
    return byte >= 0x40 && byte <= 0x7e;
}

// The numbers of a parameter text made of digits and ';' only ("5", "1;5",
// ""); false for private markers, intermediates or overlong numbers.
bool splitNumbers(const std::string& parameters, std::array<int, 2>& numbers, int& count) {
    numbers = {-1, -1};
    count = 0;
    int digits = 0;
    for (char c : parameters) {
        if (c == ';') {
            if (++count >= 2) {
                return false;
            }
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 4) {
            numbers[count] = (numbers[count] < 0 ? 0 : numbers[count] * 10) + (c - '0');
            ++digits;
        } else {
            return false;
        }
    }
    ++count;
    return true;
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
    const bool letterOrSign = (code >= '@' && code <= '_') || (code >= 'a' && code <= 'z');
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
            } else if (byte == esc && !alt_) {
                alt_ = true;
            } else {
                // Alt with a key.
                emit(unknownKey);
            }
            return;
        case State::Csi:
            if (parameters_.empty() && byte == '[') {
                state_ = State::LinuxFunction;
            } else if (parameters_.empty() && byte == 'M') {
                state_ = State::MouseReport;
                mouseBytesLeft_ = 3;
            } else if (isParameterOrIntermediate(byte)) {
                if (parameters_.size() < maxParameters) {
                    parameters_.push_back(static_cast<char>(byte));
                } else {
                    parameters_ = "?";  // too long to be a key: reads on as unknown
                }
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
                parameters_.push_back(static_cast<char>(byte));
                if (parameters_.size() > maxParameters) {
                    parameters_.resize(maxParameters);
                }
            } else if (isFinal(byte)) {
                finishSs3(byte);
            } else {
                emit(unknownKey);
                feedGround(byte);
            }
            return;
        case State::LinuxFunction: {
            const char scan = alt_ ? 0 : scanOfFinal(linuxFunctionFinals, byte);
            if (scan != 0) {
                emitScan(scan);
            } else {
                emit(unknownKey);
                if (!isFinal(byte) && !isParameterOrIntermediate(byte)) {
                    feedGround(byte);
                }
            }
            return;
        }
        case State::MouseReport:
            if (--mouseBytesLeft_ == 0) {
                emit(unknownKey);
            }
            return;
    }
}

void KeyDecoder::feedGround(unsigned char byte) {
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

void KeyDecoder::finishCsi(unsigned char final) {
    // The terminal's answer to the keyboard-protocol query, CSI ? flags u:
    // no key, in either mode.
    if (final == 'u' && isProtocolReply(parameters_)) {
        protocolOffered_ = true;
        reset();
        return;
    }
    std::array<int, 2> numbers{};
    int count = 0;
    char scan = 0;
    const bool plainNumbers = !alt_ && splitNumbers(parameters_, numbers, count);
    if (protocol_ && final == 'u' && plainNumbers) {
        emit(protocolKey(numbers[0], count < 2 ? 1 : numbers[1]));
        return;
    }
    // A second number other than 1 is a modifier (Shift, Alt, Ctrl ...).
    if (plainNumbers && (count < 2 || numbers[1] == 1)) {
        if (final == '~') {
            const auto it =
                std::find_if(tildeNumbers.begin(), tildeNumbers.end(),
                             [&](const NumberScan& e) { return e.number == numbers[0]; });
            scan = it == tildeNumbers.end() ? 0 : it->scanCode;
        } else if (numbers[0] <= 1) {
            scan = scanOfFinal(cursorFinals, final);
            if (scan == 0 && protocol_) {
                scan = scanOfFinal(protocolFunctionFinals, final);
            }
        }
    }
    if (scan != 0) {
        emitScan(scan);
    } else {
        emit(unknownKey);
    }
}

void KeyDecoder::finishSs3(unsigned char final) {
    if (alt_ || !parameters_.empty()) {
        emit(unknownKey);
    } else if (final == 'M') {
        // Enter on the numeric keypad.
        emit(keys::enter);
    } else if (const char scan = std::max(scanOfFinal(cursorFinals, final),
                                          scanOfFinal(ss3FunctionFinals, final));
               scan != 0) {
        emitScan(scan);
    } else {
        emit(unknownKey);
    }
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

void KeyDecoder::emitScan(char scanCode) {
    emit(keys::extended(scanCode));
}

void KeyDecoder::reset() {
    state_ = State::Ground;
    alt_ = false;
    parameters_.clear();
    mouseBytesLeft_ = 0;
}

}  // namespace kalvix
