// The maker's own random numbers (SplitMix64): the standard library's distributions differ
// between implementations, and a level must come out the same in every build.
#pragma once

#include <cstdint>

namespace maker {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, n) for n > 0 (the bias of a 64-bit modulo is below anything seen here).
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    /// Uniform in [lo, hi].
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    /// Uniform in [0, 1), from 24 bits, exact in a float.
    float unit() { return static_cast<float>(next() >> 40) / 16777216.0f; }

private:
    std::uint64_t state_;
};

} // namespace maker
