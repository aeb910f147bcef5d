#pragma once

#include <string>

namespace kalvix {

// A key text as one number, the form in which the web page queues keys and
// hands them to the program: the character's code (0 to 255) for an ordinary
// key, 256 plus the scan code for an extended key.
int keyNumber(const std::string& keyText);

// The key text of a key number from the page.
std::string keyTextOfNumber(int number);

// The page's answer when no key waits, or when a key press is not the program's.
constexpr int noKeyNumber = -1;

}  // namespace kalvix
