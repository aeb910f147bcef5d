#include "record/RecordCode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "text/QuotedName.h"
#include "keys/KeyCodes.h"
#include "keys/KeyNumbers.h"
#include "record/CodeText.h"

namespace kalvix {

namespace {

constexpr int readingBits = 24;
constexpr int stateBits = 24;
// Exp-Golomb order of a change in the clock: a player's pause between two
// rolls is mostly a few seconds, 2^8 hundredths and up.
constexpr int clockChangeOrder = 8;

// A code carries at most this many clock readings and as many keys (a
// character takes a few dozen of each), so that a short code cannot make its
// reader hold much.
constexpr std::size_t maxRecorded = std::size_t{1} << 20;

// The keys the prompts take, most used first, then every other key by its
// number: the list of keys as the coding starts it, before it moves each
// key to the front as it is used. Made when a code is, not kept as a table
// (2 kB of the page's download).
std::array<int, keyNumberCount> firstKeyOrder() {
    constexpr int extended = extendedKeyBase;
    constexpr int often[] = {
        '+',
        extended + scancode::down,
        extended + scancode::up,
        keycode::space,
        keycode::enter,
        keycode::backspace,
        '-',
        'p',
        'm',
        'f',
        't',
        '1',
        '2',
        '3',
        '4',
        '5',
        '6',
        '7',
        '8',
        '9',
        'a',
        'b',
        'c',
        'd',
        'e',
        'P',
        'M',
        'F',
        'T',
        'A',
        'B',
        'C',
        'D',
        'E',
        keycode::escape,
    };
    std::array<int, keyNumberCount> order{};
    std::array<bool, keyNumberCount> placed{};
    std::size_t next = 0;
    for (const int key : often) {
        order[next++] = key;
        placed[static_cast<std::size_t>(key)] = true;
    }
    for (int number = 0; number < keyNumberCount; ++number) {
        if (!placed[static_cast<std::size_t>(number)]) {
            order[next++] = number;
        }
    }
    return order;
}

// Keys by how recently they were used: a key is coded as its place in the
// list and then moved to the front, so a key struck again costs one bit.
class RecentKeys {
  public:
    RecentKeys() : order_(firstKeyOrder()) {}

    int placeOf(int number) {
        const auto found = std::find(order_.begin(), order_.end(), number);
        const int place = static_cast<int>(found - order_.begin());
        std::rotate(order_.begin(), found, found + 1);
        return place;
    }
    int numberAt(int place) {
        const int number = order_[place];
        std::rotate(order_.begin(), order_.begin() + place, order_.begin() + place + 1);
        return number;
    }

  private:
    std::array<int, keyNumberCount> order_;
};

class BitWriter {
  public:
    void bits(std::uint64_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            bit((value >> i) & 1);
        }
    }
    void bit(bool on) {
        if (used_ % 8 == 0) {
            bytes_.push_back(0);
        }
        if (on) {
            bytes_.back() |= static_cast<std::uint8_t>(0x80 >> (used_ % 8));
        }
        ++used_;
    }
    // Exp-Golomb of order k: small numbers short, any size possible.
    void number(std::uint64_t value, int k = 0) {
        const std::uint64_t shifted = value + (std::uint64_t{1} << k);
        int length = 0;
        while ((shifted >> length) > 1) {
            ++length;
        }
        bits(0, length - k);
        bits(shifted, length + 1);
    }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
    std::size_t used_ = 0;
};

// Reads what a BitWriter wrote. A code that passed its check but does not
// hold what the writer writes (only a code made by hand to pass it) fails
// the reader: it then reads zeros, and failed() says so.
class BitReader {
  public:
    BitReader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    bool bit() {
        if (at_ >= size_ * 8) {
            failed_ = true;
            return false;
        }
        const bool on = (bytes_[at_ / 8] >> (7 - at_ % 8)) & 1;
        ++at_;
        return on;
    }
    std::uint64_t bits(int count) {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            value = (value << 1) | (bit() ? 1 : 0);
        }
        return value;
    }
    std::uint64_t number(int k = 0) {
        int zeros = 0;
        while (!bit()) {
            if (failed_ || ++zeros > 40) {
                failed_ = true;
                return 0;
            }
        }
        const std::uint64_t shifted = (std::uint64_t{1} << (zeros + k)) | bits(zeros + k);
        return shifted - (std::uint64_t{1} << k);
    }
    // A count of readings or keys: never more than a code may carry.
    std::size_t count() {
        const std::uint64_t n = number();
        if (n > maxRecorded) {
            failed_ = true;
            return 0;
        }
        return static_cast<std::size_t>(n);
    }
    void fail() { failed_ = true; }
    bool failed() const { return failed_; }
    std::size_t left() const { return size_ * 8 - at_; }
    // What follows the record fills the last byte with zeros.
    bool atEnd() {
        if (left() >= 8) {
            return false;
        }
        while (left() > 0) {
            if (bit()) {
                return false;
            }
        }
        return !failed_;
    }

  private:
    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

std::uint32_t hundredthsOfDay(const TimeOfDay& time) {
    if (time.hours < 0 || time.hours > 23 || time.minutes < 0 || time.minutes > 59 ||
        time.seconds < 0 || time.seconds > 59 || time.hundredths < 0 || time.hundredths > 99) {
        throw BadRecord("the record's clock reading " + timeOfDayText(time) +
                        " is not a time of day");
    }
    return static_cast<std::uint32_t>(hundredthsSinceMidnight(time));
}

// The readings as the first one and then the changes from one to the next
// (forwards round the clock, so midnight costs nothing more): a run of
// unchanged readings, as the reseeds of one roll of the dice read, is one
// count; each change is one number.
void writeReadings(BitWriter& out, const std::vector<TimeOfDay>& readings) {
    out.number(readings.size());
    if (readings.empty()) {
        return;
    }
    std::uint32_t last = hundredthsOfDay(readings.front());
    out.bits(last, readingBits);
    std::size_t i = 1;
    while (i < readings.size()) {
        std::size_t unchanged = 0;
        while (i < readings.size() && hundredthsOfDay(readings[i]) == last) {
            ++unchanged;
            ++i;
        }
        out.number(unchanged);
        if (i < readings.size()) {
            const std::uint32_t now = hundredthsOfDay(readings[i]);
            out.number((now + hundredthsPerDay - last) % hundredthsPerDay - 1, clockChangeOrder);
            last = now;
            ++i;
        }
    }
}

std::vector<TimeOfDay> readReadings(BitReader& in) {
    const std::size_t count = in.count();
    std::vector<TimeOfDay> readings;
    if (count == 0) {
        return readings;
    }
    readings.reserve(count);
    std::uint64_t last = in.bits(readingBits);
    if (last >= hundredthsPerDay) {
        in.fail();
    }
    readings.push_back(timeOfDayAt(static_cast<std::uint32_t>(last % hundredthsPerDay)));
    while (readings.size() < count && !in.failed()) {
        const std::uint64_t unchanged = in.number();
        if (unchanged > count - readings.size()) {
            in.fail();
            break;
        }
        readings.insert(readings.end(), unchanged, readings.back());
        if (readings.size() < count) {
            const std::uint64_t change = in.number(clockChangeOrder) + 1;
            if (change >= hundredthsPerDay) {
                in.fail();
            }
            last = (last + change) % hundredthsPerDay;
            readings.push_back(timeOfDayAt(static_cast<std::uint32_t>(last)));
        }
    }
    return readings;
}

}  // namespace

bool fitsInCode(const RunRecord& record) {
    return record.clockReadings.size() <= maxRecorded && record.keys.size() <= maxRecorded;
}

std::string recordCode(const RunRecord& record) {
    if (!fitsInCode(record)) {
        throw BadRecord("the record is too long for a code: it holds more than " +
                        std::to_string(maxRecorded) + " clock readings or keys");
    }
    BitWriter out;
    out.bit(record.dice == DiceMode::Independent);
    out.bit(record.startState == Dice::initialState);
    if (record.startState != Dice::initialState) {
        out.bits(record.startState, stateBits);
    }
    writeReadings(out, record.clockReadings);
    out.number(record.keys.size());
    RecentKeys recent;
    for (const std::string& key : record.keys) {
        out.number(static_cast<std::uint64_t>(recent.placeOf(keyNumber(key))));
    }
    return codeText({recordCodeVersion, out.take()});
}

RunRecord recordFromCode(std::string_view code) {
    const CodeContents contents = codeContents(code);
    if (contents.version != recordCodeVersion) {
        throw BadRecord("the code is of version " + std::to_string(contents.version) +
                        ", which this program does not read (it reads version " +
                        std::to_string(recordCodeVersion) + ")");
    }
    BitReader in(contents.bytes.data(), contents.bytes.size());
    RunRecord record;
    record.dice = in.bit() ? DiceMode::Independent : DiceMode::Clock;
    record.startState =
        in.bit() ? Dice::initialState : static_cast<std::uint32_t>(in.bits(stateBits));
    record.clockReadings = readReadings(in);
    const std::size_t keyCount = in.count();
    record.keys.reserve(keyCount);
    RecentKeys recent;
    for (std::size_t i = 0; i < keyCount && !in.failed(); ++i) {
        const std::uint64_t place = in.number();
        if (place >= keyNumberCount) {
            in.fail();
            break;
        }
        record.keys.push_back(keyTextOfNumber(recent.numberAt(static_cast<int>(place))));
    }
    if (!in.atEnd()) {
        throw BadRecord("the code passes its check but holds no record this program can read");
    }
    return record;
}

std::string shownCode(std::string_view code) {
    constexpr std::size_t shown = 24;
    return quotedName(code, shown);
}

std::optional<std::string_view> codeOfLink(std::string_view link) {
    const std::size_t hash = link.rfind('#');
    if (hash == std::string_view::npos) {
        return std::nullopt;
    }
    return link.substr(hash + 1);
}

std::string decodedLinkCode(std::string_view code) {
    const auto hexDigit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    std::string decoded;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] != '%') {
            decoded.push_back(code[i]);
            continue;
        }
        const int high = i + 2 < code.size() ? hexDigit(code[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(code[i + 2]) : -1;
        if (low < 0) {
            throw BadRecord("the link holds a '%' that starts no escape of two hexadecimal digits");
        }
        decoded.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return decoded;
}

}  // namespace kalvix
