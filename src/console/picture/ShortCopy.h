#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kalvix {

// Copies a text of a few characters (a picture's literal, a number's digits)
// to `to` and returns the end of the copy. The texts are mostly 1 to 16
// characters, where the library's memcpy of a size it does not know costs a
// call and its dispatch: one or two overlapping words do it in place. What it
// buys: a few per cent of the headless rate, against memcpy and memset alone
// (docs/PERFORMANCE.md, "The three fast paths").
inline char* copyShort(char* to, std::string_view text) {
    const char* from = text.data();
    const std::size_t size = text.size();
    // Its first word and its last, which overlap where the text is shorter than two.
    const auto words = [&]<typename Word>(Word) {
        Word first;
        Word last;
        std::memcpy(&first, from, sizeof(Word));
        std::memcpy(&last, from + size - sizeof(Word), sizeof(Word));
        std::memcpy(to, &first, sizeof(Word));
        std::memcpy(to + size - sizeof(Word), &last, sizeof(Word));
    };
    if (size >= 8 && size <= 16) {
        words(std::uint64_t{});
    } else if (size >= 4 && size < 8) {
        words(std::uint32_t{});
    } else if (size < 4) {
        for (std::size_t i = 0; i < size; ++i) {
            to[i] = from[i];
        }
    } else {
        std::memcpy(to, from, size);
    }
    return to + size;
}

// Whether two texts of the same size are the same, compared the same way (a
// picture against the one kept for its place, see PictureCache.cpp).
inline bool sameShort(const char* a, const char* b, std::size_t size) {
    const auto words = [&]<typename Word>(Word) {
        Word firstA;
        Word firstB;
        Word lastA;
        Word lastB;
        std::memcpy(&firstA, a, sizeof(Word));
        std::memcpy(&firstB, b, sizeof(Word));
        std::memcpy(&lastA, a + size - sizeof(Word), sizeof(Word));
        std::memcpy(&lastB, b + size - sizeof(Word), sizeof(Word));
        return ((firstA ^ firstB) | (lastA ^ lastB)) == 0;
    };
    if (size >= 8 && size <= 16) {
        return words(std::uint64_t{});
    }
    if (size >= 4 && size < 8) {
        return words(std::uint32_t{});
    }
    if (size < 4) {
        for (std::size_t i = 0; i < size; ++i) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }
    // Longer ones a word of 16 at a time, the last overlapping.
    for (std::size_t at = 0; at + 16 < size; at += 16) {
        if (!sameShort(a + at, b + at, 16)) {
            return false;
        }
    }
    return sameShort(a + size - 16, b + size - 16, 16);
}

// `count` copies of `c` at `to`, the same way; returns the end.
inline char* fillShort(char* to, std::size_t count, char c) {
    if (count <= 16) {
        for (std::size_t i = 0; i < count; ++i) {
            to[i] = c;
        }
    } else {
        std::memset(to, c, count);
    }
    return to + count;
}

}  // namespace kalvix
