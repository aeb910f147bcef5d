#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "console/Screen.h"

namespace kalvix {

// Writes `count` characters of `text` into as many cells from `cells` on, all
// in the colours `attr`. The text never lies in the screen, so it may be read
// while cells are written. Most texts are short: with SSE2, eight characters
// become eight cells in one store, the last eight (or four) overlapping what
// is already written. What it buys: a few per cent of the headless rate
// against the plain loop alone, which the compiler does not turn into such
// stores (docs/PERFORMANCE.md, "The three fast paths"). Without SSE2 (the web
// build) the plain loop is all there is.
inline void fillCells(Cell* __restrict cells, const unsigned char* __restrict text,
                      std::size_t count, Attribute attr) {
#if defined(__SSE2__)
    static_assert(sizeof(Cell) == 2 && offsetof(Cell, attr) == 1);
    const __m128i attrs = _mm_set1_epi8(static_cast<char>(attr.value));
    if (count >= 8) {
        const auto eight = [&](std::size_t at) {
            const __m128i chars = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text + at));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + at),
                             _mm_unpacklo_epi8(chars, attrs));
        };
        for (std::size_t at = 0; at + 8 < count; at += 8) {
            eight(at);
        }
        eight(count - 8);
        return;
    }
    if (count >= 4) {
        const auto four = [&](std::size_t at) {
            std::int32_t word;
            std::memcpy(&word, text + at, sizeof word);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(cells + at),
                             _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), attrs));
        };
        four(0);
        four(count - 4);
        return;
    }
#endif
    for (std::size_t i = 0; i < count; ++i) {
        cells[i] = Cell{text[i], attr};
    }
}

}  // namespace kalvix
