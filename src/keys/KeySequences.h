#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kalvix {

// A fixed sequence that a terminal sends for a key, in its 7-bit form and
// with no parameter that only says "no modifier", and the key text it gives.
struct KeySequence {
    std::string_view bytes;
    const std::string& key;
    // Only a terminal that speaks the keyboard protocol sends it for this key.
    bool protocolOnly = false;
};

// Every fixed sequence the program knows, one row each.
std::span<const KeySequence> keySequences();

// The key text of the sequence `bytes`, or nullptr for a sequence of no PC
// key. `protocol`: the keyboard protocol is on.
const std::string* keyOfSequence(std::string_view bytes, bool protocol);

}  // namespace kalvix
