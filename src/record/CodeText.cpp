#include "record/CodeText.h"

#include <algorithm>
#include <array>

#include "text/QuotedName.h"
#include "record/RunRecord.h"

namespace kalvix {

namespace {

constexpr std::string_view alphabet = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
constexpr std::uint64_t base = 58;

// Seven characters carry 41 bits (58^7 is just above 2^41); a shorter last
// group of n characters carries groupBits[n], as many as fit.
constexpr std::size_t groupChars = 7;
constexpr std::array<int, groupChars + 1> groupBits = {0, 5, 11, 17, 23, 29, 35, 41};
constexpr std::size_t checkBytes = 4;

const std::string badCheck =
    "the code does not check: a character is mistyped, missing or added, or the code is cut short";

// CRC-32, the check of zip and PNG, of the version and the bytes, a bit at
// a time: a code is short, and a table of the remainders would be 1 kB of
// the page's download that does not compress.
std::uint32_t checkOf(int version, const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    const auto add = [&crc](std::uint8_t byte) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) {
            crc = (crc & 1) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
    };
    add(static_cast<std::uint8_t>(version));
    for (std::size_t i = 0; i < size; ++i) {
        add(bytes[i]);
    }
    return crc ^ 0xFFFFFFFFu;
}

int valueOf(char c) {
    const std::size_t at = alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Bits in and out of a 64-bit store, most significant first.
struct Bits {
    std::uint64_t store = 0;
    int held = 0;
};

}  // namespace

std::string codeText(const CodeContents& contents) {
    std::vector<std::uint8_t> bytes = contents.bytes;
    const std::uint32_t check = checkOf(contents.version, bytes.data(), bytes.size());
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(check >> shift));
    }
    std::string text{codeMark, alphabet[contents.version - 1]};
    Bits bits;
    std::size_t next = 0;
    while (next < bytes.size() || bits.held > 0) {
        while (bits.held < groupBits.back() && next < bytes.size()) {
            bits.store = (bits.store << 8) | bytes[next++];
            bits.held += 8;
        }
        const int take = std::min(bits.held, groupBits.back());
        std::size_t chars = 1;
        while (groupBits[chars] < take) {
            ++chars;
        }
        // A short last group is filled up with zero bits.
        std::uint64_t value =
            ((bits.store >> (bits.held - take)) & ((std::uint64_t{1} << take) - 1))
            << (groupBits[chars] - take);
        bits.held -= take;
        std::string group(chars, alphabet[0]);
        for (std::size_t i = chars; i-- > 0;) {
            group[i] = alphabet[value % base];
            value /= base;
        }
        text += group;
    }
    return text;
}

CodeContents codeContents(std::string_view code) {
    if (code.empty()) {
        throw BadRecord("the code is empty");
    }
    if (code.front() != codeMark) {
        throw BadRecord(std::string("the code does not start with ") + codeMark);
    }
    for (const char c : code.substr(1)) {
        if (valueOf(c) < 0) {
            throw BadRecord("the code holds " + quotedName(std::string_view(&c, 1)) +
                            ", which no code holds");
        }
    }
    if (code.size() < 2) {
        throw BadRecord(badCheck);
    }
    CodeContents contents;
    contents.version = valueOf(code[1]) + 1;
    std::vector<std::uint8_t>& bytes = contents.bytes;
    Bits bits;
    for (std::size_t at = 2; at < code.size(); at += groupChars) {
        const std::string_view group = code.substr(at, groupChars);
        std::uint64_t value = 0;
        for (const char c : group) {
            value = value * base + static_cast<std::uint64_t>(valueOf(c));
        }
        const int carried = groupBits[group.size()];
        if ((value >> carried) != 0) {
            throw BadRecord(badCheck);
        }
        for (int i = carried - 1; i >= 0; --i) {
            bits.store = (bits.store << 1) | ((value >> i) & 1);
            if (++bits.held == 8) {
                bytes.push_back(static_cast<std::uint8_t>(bits.store));
                bits = {};
            }
        }
    }
    // The last group is as short as its bits allow: fewer than 8 are left
    // over, and they are the zeros that filled it up.
    if (bits.store != 0 || bytes.size() < checkBytes) {
        throw BadRecord(badCheck);
    }
    const std::size_t size = bytes.size() - checkBytes;
    std::uint32_t check = 0;
    for (std::size_t i = size; i < bytes.size(); ++i) {
        check = (check << 8) | bytes[i];
    }
    if (checkOf(contents.version, bytes.data(), size) != check) {
        throw BadRecord(badCheck);
    }
    bytes.resize(size);
    return contents;
}

bool looksLikeCode(std::string_view text) {
    return text.size() > 2 && text.front() == codeMark &&
           std::all_of(text.begin() + 1, text.end(), [](char c) { return valueOf(c) >= 0; });
}

}  // namespace kalvix
