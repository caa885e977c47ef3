#pragma once

// The soak's source of chance: SplitMix64, whose sequence for a seed is the
// same on every platform and standard library, so a seed replays exactly.

#include <cstdint>
#include <string>
#include <vector>

namespace pv::test {

class SoakRandom {
public:
    explicit SoakRandom(uint64_t seed) : state(seed) {}

    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A value in [0, n); 0 when n is 0 or below.
    int32_t Below(int32_t n) { return n <= 0 ? 0 : static_cast<int32_t>(Next() % uint64_t(n)); }
    // A value in [low, high].
    int32_t Between(int32_t low, int32_t high) { return low + Below(high - low + 1); }
    bool Chance(int32_t percent) { return Below(100) < percent; }
    template <class T> const T& Pick(const std::vector<T>& items) {
        return items[Below(int32_t(items.size()))];
    }

private:
    uint64_t state;
};

} // namespace pv::test
