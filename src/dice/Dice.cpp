#include "dice/Dice.h"

namespace kalvix {

float Dice::draw() {
    const std::uint64_t next =
        (static_cast<std::uint64_t>(state_) * multiplier + increment) % modulus;
    state_ = static_cast<std::uint32_t>(next);
    // Exact: the state has 24 significant bits.
    return static_cast<float>(state_) / static_cast<float>(modulus);
}

void Dice::reseedFromClock() {
    const double seconds = clockSeconds(clock_.now());
    // The builtin behind std::bit_cast; some standard libraries this builds
    // with (the WebAssembly one) lack std::bit_cast itself.
    const auto bits = __builtin_bit_cast(std::uint64_t, seconds);
    const auto high = static_cast<std::uint32_t>(bits >> 48) & 0xFFFF;
    const auto mid = static_cast<std::uint32_t>(bits >> 32) & 0xFFFF;
    state_ = (state_ & 0xFF) | ((high ^ mid) << 8);
}

std::int16_t Dice::roll(int sides) {
    // A draw is k / 2^24 exactly, so the double product is exact too. The
    // floor is the truncation, one less below zero where that rounded up.
    const double product = static_cast<double>(draw()) * sides;
    const auto truncated = static_cast<long long>(product);
    // Never taken, as a draw is never negative; it keeps the floor exact should one be.
    const long long floored = truncated - (static_cast<double>(truncated) > product ? 1 : 0);
    return static_cast<std::int16_t>(floored + 1);
}

}  // namespace kalvix
