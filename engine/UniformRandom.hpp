#pragma once

#include <cstdint>

namespace engine {

/// A small seedable generator of uniform numbers in [0, 1) (xoshiro256** seeded through splitmix64).
/// The beam flicker uses one of its own; Random draws its raw values from one too.
class UniformRandom {
public:
    explicit UniformRandom(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { this->seed(seed); }

    void seed(std::uint64_t seed);
    /// Uniform in [0, 1), 53 bits.
    double next() { return static_cast<double>(nextBits() >> 11) * 0x1.0p-53; }
    std::uint64_t nextBits();

private:
    std::uint64_t state_[4] = {};
};

} // namespace engine
