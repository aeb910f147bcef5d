#include "json/JsonWriter.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "json/JsonNumber.h"

namespace kalvix {

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

// The escape of each byte that needs one; 0 for a byte that stands as it is.
// Control characters are escaped, the short forms where JSON has them;
// everything from 0x20 on but the quote and the backslash stands for itself
// (DEL and UTF-8 included).
constexpr std::array<char, 256> shortEscapes = [] {
    std::array<char, 256> escapes{};
    for (int c = 0; c < 0x20; ++c) {
        escapes[static_cast<std::size_t>(c)] = 'u';
    }
    escapes['\b'] = 'b';
    escapes['\t'] = 't';
    escapes['\n'] = 'n';
    escapes['\f'] = 'f';
    escapes['\r'] = 'r';
    escapes['"'] = '"';
    escapes['\\'] = '\\';
    return escapes;
}();

// Whether one of the eight bytes of `word` needs an escape: one below 0x20,
// the quote or the backslash (the bit tricks find whether any byte is below
// a value or zero, never missing one). Texts are looked at eight bytes at a
// time this way, a few times faster than a byte at a time for the rows that
// make up most of a sheet.
bool needsEscape(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highs = 0x8080808080808080u;
    const auto anyZero = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
    const std::uint64_t below = (word - ones * 0x20) & ~word & highs;
    return (below | anyZero(word ^ (ones * '"')) | anyZero(word ^ (ones * '\\'))) != 0;
}

#if defined(__SSE2__)
// Whether one of the sixteen bytes at `data` needs an escape.
bool needsEscape16(const char* data) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(bytes, lastControl), lastControl);
    const __m128i quote = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'));
    const __m128i backslash = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'));
    return _mm_movemask_epi8(_mm_or_si128(control, _mm_or_si128(quote, backslash))) != 0;
}
#endif

// Whether any byte of `text` needs an escape, looked at by words as above
// (the last word overlapping the one before it). With SSE2 a text of sixteen
// bytes or more is looked at sixteen at a time: the sheet's rows are most of
// the texts of a batch's JSON Lines, and so looked at, a character of a
// batch costs a little less (docs/PERFORMANCE.md, "What the other tricks buy").
bool anyNeedsEscape(std::string_view text) {
    const char* data = text.data();
    const std::size_t size = text.size();
    if (size < 8) {
        for (std::size_t i = 0; i < size; ++i) {
            if (shortEscapes[static_cast<unsigned char>(data[i])] != 0) {
                return true;
            }
        }
        return false;
    }
#if defined(__SSE2__)
    if (size >= 16) {
        for (std::size_t i = 0; i + 16 < size; i += 16) {
            if (needsEscape16(data + i)) {
                return true;
            }
        }
        return needsEscape16(data + size - 16);
    }
#endif
    std::uint64_t word = 0;
    for (std::size_t i = 0; i + 8 < size; i += 8) {
        std::memcpy(&word, data + i, sizeof word);
        if (needsEscape(word)) {
            return true;
        }
    }
    std::memcpy(&word, data + size - 8, sizeof word);
    return needsEscape(word);
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    JsonWriter writer(out, JsonLayout::OneLine);
    writer.string(text);
}

void JsonWriter::flush() {
    out_.append(buffer_.data(), used_);
    used_ = 0;
}

void JsonWriter::putLong(std::string_view text) {
    if (text.size() > buffer_.size()) {
        flush();
        out_.append(text);
        return;
    }
    std::memcpy(room(text.size()), text.data(), text.size());
    used_ += text.size();
}

void JsonWriter::putEscaped(std::string_view text) {
    const char* data = text.data();
    const std::size_t size = text.size();
    std::size_t plain = 0;
    const auto escapeAt = [&](std::size_t i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        const char escape = shortEscapes[byte];
        if (escape == 0) {
            return;
        }
        put(std::string_view(data + plain, i - plain));
        plain = i + 1;
        const char code[] = {'\\', escape, '0', '0', hexDigits[byte >> 4], hexDigits[byte & 15]};
        put(std::string_view(code, escape == 'u' ? 6 : 2));
    };
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + i, sizeof word);
        if (needsEscape(word)) {
            for (std::size_t k = i; k < i + 8; ++k) {
                escapeAt(k);
            }
        }
    }
    for (; i < size; ++i) {
        escapeAt(i);
    }
    put(std::string_view(data + plain, size - plain));
}

void JsonWriter::newLine(int depth) {
    const auto width = static_cast<std::size_t>(2 * depth);
    char* at = room(width + 1);
    at[0] = '\n';
    std::memset(at + 1, ' ', width);
    used_ += width + 1;
}

void JsonWriter::beginObject() {
    place();
    put('{');
    filled_[++depth_] = false;
}

void JsonWriter::endObject() {
    if (indented_ && filled_[depth_]) {
        newLine(depth_ - 1);
    }
    --depth_;
    put('}');
    ended();
}

void JsonWriter::beginArray() {
    place();
    put('[');
    filled_[++depth_] = false;
}

void JsonWriter::endArray() {
    if (indented_ && filled_[depth_]) {
        newLine(depth_ - 1);
    }
    --depth_;
    put(']');
    ended();
}

void JsonWriter::putLongKey(std::string_view name) {
    put('"');
    put(name);
    put(indented_ ? std::string_view("\": ") : std::string_view("\":"));
    afterKey_ = true;
}

void JsonWriter::string(std::string_view text) {
    place();
    // The common case, the sheet's rows and names and the record's keys: a
    // text that needs no escape is copied whole between its quotes, rather
    // than gone through for escapes a word at a time and copied in runs
    // between them: a few per cent of a batch's character (docs/PERFORMANCE.md,
    // "What the other tricks buy").
    if (text.size() <= plainText && !anyNeedsEscape(text)) {
        char* at = room(plainText + 2);
        at[0] = '"';
        copyShort(at + 1, text);
        at[text.size() + 1] = '"';
        used_ += text.size() + 2;
    } else {
        put('"');
        putEscaped(text);
        put('"');
    }
    ended();
}

void JsonWriter::integer(std::int64_t value) {
    place();
    char* at = room(24);
    used_ += static_cast<std::size_t>(std::to_chars(at, at + 24, value).ptr - at);
    ended();
}

void JsonWriter::unsignedInteger(std::uint64_t value) {
    place();
    char* at = room(24);
    used_ += static_cast<std::size_t>(std::to_chars(at, at + 24, value).ptr - at);
    ended();
}

void JsonWriter::number(ShownNumber value) {
    place();
    char* at = room(longestJsonNumber);
    used_ += static_cast<std::size_t>(writeJsonNumber(at, value) - at);
    ended();
}

void JsonWriter::number(double value) {
    place();
    char* at = room(longestJsonNumber);
    used_ += static_cast<std::size_t>(writeJsonDouble(at, value) - at);
    ended();
}

void JsonWriter::shortest(float value) {
    number(shortestDouble(value));
}

}  // namespace kalvix
