#pragma once

#include <string>

namespace kalvix {

// Codes of the ordinary keys that prompts test.
namespace keycode {
constexpr char backspace = 8;
constexpr char enter = 13;
constexpr char escape = 27;
constexpr char space = 32;
}  // namespace keycode

// Whole key texts: an extended key is a zero character and its PC scan code.
namespace keys {
inline const std::string up{'\0', 72};
inline const std::string down{'\0', 80};
inline const std::string left{'\0', 75};
inline const std::string right{'\0', 77};
inline const std::string home{'\0', 71};
inline const std::string end{'\0', 79};
inline const std::string pageUp{'\0', 73};
inline const std::string pageDown{'\0', 81};
inline const std::string insert{'\0', 82};
inline const std::string del{'\0', 83};
inline std::string f(int n) {
    return std::string{'\0', static_cast<char>(58 + n)};
}  // F1..F10
inline const std::string escape{"\x1b"};
inline const std::string backspace{"\b"};
inline const std::string enter{"\r"};
inline const std::string space{" "};
}  // namespace keys

}  // namespace kalvix
