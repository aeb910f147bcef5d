#pragma once

#include <string>

namespace kalvix {

// A key text as one number: the character's code (0 to 255) for an ordinary
// key, 256 plus the scan code for an extended key. The web page queues keys
// and hands them to the program in this form, and a share code writes each
// key as one of these numbers.
int keyNumber(const std::string& keyText);

// The key text of a key number.
std::string keyTextOfNumber(int number);

// Where the extended keys' numbers start, and how many numbers there are.
constexpr int extendedKeyBase = 256;
constexpr int keyNumberCount = 512;

// The page's answer when no key waits, or when a key press is not the program's.
constexpr int noKeyNumber = -1;

}  // namespace kalvix
