#pragma once

#include <cstdint>

namespace assetgen {

/// A small deterministic random source for placing details.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    /// Uniform in [lo, hi).
    double uniform(double lo = 0, double hi = 1) { return lo + (hi - lo) * (next() / 4294967296.0); }
    /// Uniform whole number in [lo, hi].
    int range(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hi - lo + 1));
    }
    bool chance(double p) { return uniform() < p; }

private:
    std::uint32_t state_;
};

} // namespace assetgen
