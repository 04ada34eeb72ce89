#pragma once

#include "engine/UniformRandom.hpp"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

/// The shared random source of the game. Every draw takes raw values u in [0, 1) from `next()`, one per
/// draw, so a scripted `next()` (ScriptedRandom) pins the draws of a test:
/// - `float_(min, max)` = min + u·(max − min), moved to the nearest value inside when it lands on an end: it
///   lies strictly between the two ends (either order); with min == max it is that value.
/// - `int_(min, max)` = min + floor(u·(max − min + 1)), both ends included.
/// - `weightedPick` walks the running sums of the weights and picks the first entry whose sum exceeds
///   u·total; weights that are not positive (or not finite) are never picked, and it returns -1 when no
///   weight is positive.
/// - `pickIndex(n)`/`pick(list)` = floor(u·n); `pick` throws std::out_of_range on an empty list.
/// - `shuffle`: for i from the first to the last but one, swap i with int_(i, last).
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : generator_(seed) {}
    virtual ~Random() = default;

    void seed(std::uint64_t seed) { generator_.seed(seed); }

    /// One raw draw in [0, 1).
    virtual double next() { return generator_.next(); }

    double float_(double min = 0, double max = 1);
    int int_(int min, int max);
    int weightedPick(const std::vector<double>& weights);
    /// A uniform index in [0, size); -1 when size is 0 (no draw then).
    int pickIndex(std::size_t size);

    template <class T> const T& pick(const std::vector<T>& list) {
        if (list.empty())
            throw std::out_of_range("Random::pick from an empty list");
        return list[static_cast<std::size_t>(pickIndex(list.size()))];
    }

    template <class List> void shuffle(List& list) {
        const std::size_t n = list.size();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const auto j = static_cast<std::size_t>(int_(static_cast<int>(i), static_cast<int>(n - 1)));
            using std::swap;
            swap(list[i], list[j]);
        }
    }

private:
    /// next() kept inside [0, 1) whatever a scripted source returns.
    double unit();

    UniformRandom generator_;
};

} // namespace engine
