#pragma once

#include <array>
#include <string>

namespace kalvix {

// Codes of the ordinary keys that prompts test.
namespace keycode {
constexpr char backspace = 8;
constexpr char enter = 13;
constexpr char escape = 27;
constexpr char space = 32;
// Ctrl-L: no prompt takes it; the real terminal redraws the screen on it.
constexpr char redraw = 12;
}  // namespace keycode

// PC scan codes of the extended keys: the second character of their key text.
namespace scancode {
constexpr char f1 = 59;
constexpr char f2 = 60;
constexpr char f3 = 61;
constexpr char f4 = 62;
constexpr char f5 = 63;
constexpr char f6 = 64;
constexpr char f7 = 65;
constexpr char f8 = 66;
constexpr char f9 = 67;
constexpr char f10 = 68;
constexpr char home = 71;
constexpr char up = 72;
constexpr char pageUp = 73;
constexpr char left = 75;
constexpr char right = 77;
constexpr char end = 79;
constexpr char down = 80;
constexpr char pageDown = 81;
constexpr char insert = 82;
constexpr char del = 83;

// F1..F10 follow one another.
constexpr char f(int n) {
    return static_cast<char>(f1 + n - 1);
}

// Every scan code a terminal key can produce.
constexpr std::array<char, 20> all = {f1,    f2,  f3,   f4,       f5,     f6,     f7,
                                      f8,    f9,  f10,  home,     up,     pageUp, left,
                                      right, end, down, pageDown, insert, del};
}  // namespace scancode

// Whole key texts: an extended key is a zero character and its PC scan code.
namespace keys {
inline std::string extended(char scanCode) {
    return std::string{'\0', scanCode};
}
inline const std::string up = extended(scancode::up);
inline const std::string down = extended(scancode::down);
inline const std::string left = extended(scancode::left);
inline const std::string right = extended(scancode::right);
inline const std::string home = extended(scancode::home);
inline const std::string end = extended(scancode::end);
inline const std::string pageUp = extended(scancode::pageUp);
inline const std::string pageDown = extended(scancode::pageDown);
inline const std::string insert = extended(scancode::insert);
inline const std::string del = extended(scancode::del);
// F1..F10
inline std::string f(int n) {
    return extended(scancode::f(n));
}
inline const std::string f1 = f(1);
inline const std::string f2 = f(2);
inline const std::string f3 = f(3);
inline const std::string f4 = f(4);
inline const std::string f5 = f(5);
inline const std::string f6 = f(6);
inline const std::string f7 = f(7);
inline const std::string f8 = f(8);
inline const std::string f9 = f(9);
inline const std::string f10 = f(10);
inline const std::string escape{"\x1b"};
inline const std::string backspace{"\b"};
inline const std::string enter{"\r"};
inline const std::string space{" "};
}  // namespace keys

}  // namespace kalvix
