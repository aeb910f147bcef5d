#pragma once

#include <cstdint>

namespace kalvix {

// The automatic player's own chance, apart from the game's dice: SplitMix64,
// in integer arithmetic only, so that the same seed gives the same choices
// on every machine and in every build (the web page's included).
class PlayerRandom {
  public:
    explicit PlayerRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    // 0 .. n - 1, each equally likely (n at least 1): the few top values
    // that would favour the low ones are drawn again.
    std::uint32_t below(std::uint32_t n) {
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
        std::uint64_t value = next();
        while (value >= limit) {
            value = next();
        }
        return static_cast<std::uint32_t>(value % n);
    }

    // lowest .. highest, each equally likely.
    std::uint32_t between(std::uint32_t lowest, std::uint32_t highest) {
        return lowest + below(highest - lowest + 1);
    }

    // The seed of character `number` of the batch of `batchSeed`: each
    // character is made from its own, so that any part of a batch can be
    // made apart (by any thread) and come out the same.
    static std::uint64_t characterSeed(std::uint64_t batchSeed, std::uint64_t number) {
        PlayerRandom mix(batchSeed ^ (number * 0xD1B54A32D192ED03u));
        mix.next();
        return mix.next();
    }

  private:
    std::uint64_t state_;
};

}  // namespace kalvix
