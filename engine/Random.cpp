/*
 * Turns raw draws from `next()` into bounded floats, integers, weighted picks and indices, one
 * draw per call.
 */
#include "engine/Random.hpp"

#include <cmath>
#include <cstdint>

namespace engine {

double Random::unit() {
    const double u = next();
    // The negated test also catches NaN, so any non-positive or NaN raw value becomes 0.
    if (!(u > 0))
        return 0; // also NaN
    if (u >= 1)
        return std::nextafter(1.0, 0.0);
    return u;
}

double Random::float_(double min, double max) {
    const double u = unit();
    // The draw is taken before this early return, so every call consumes exactly one draw. For
    // example, with min 2 and max 2 the result is 2.
    if (min == max || !std::isfinite(min) || !std::isfinite(max))
        return min;
    const double lo = min < max ? min : max;
    const double hi = min < max ? max : min;
    // With min 0 and max 1, a value of u = 0 gives 0, which lands on an end and becomes the
    // smallest double above 0.
    double value = min + u * (max - min);
    if (!(value > lo))
        value = std::nextafter(lo, hi);
    if (!(value < hi))
        value = std::nextafter(hi, lo);
    return value;
}

int Random::int_(int min, int max) {
    if (min > max)
        std::swap(min, max);
    const double u = unit();
    // Worked in 64 bits so that the full int range does not overflow. For example, 1..6 gives a
    // span of 6, and u = 0.5 gives floor(3) = 3, so the result is 4.
    const std::int64_t span = static_cast<std::int64_t>(max) - min + 1;
    auto k = static_cast<std::int64_t>(std::floor(u * static_cast<double>(span)));
    if (k >= span)
        k = span - 1;
    return static_cast<int>(min + k);
}

int Random::weightedPick(const std::vector<double>& weights) {
    auto usable = [](double w) { return std::isfinite(w) && w > 0; };
    double total = 0;
    for (double w : weights)
        if (usable(w))
            total += w;
    if (!(total > 0) || !std::isfinite(total))
        return -1;
    // For weights {1, -2, 3}, the total is 4 and u = 0.5 gives a target of 2. The running sum is
    // 1, the -2 is skipped, then the sum is 4, so index 2 is picked.
    const double target = unit() * total;
    double sum = 0;
    int last = -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (!usable(weights[i]))
            continue;
        sum += weights[i];
        last = static_cast<int>(i);
        if (target < sum)
            return last;
    }
    return last; // rounding left the target at the very top
}

int Random::pickIndex(std::size_t size) {
    if (size == 0)
        return -1;
    const double u = unit();
    // The clamp guards against a product that rounds up to `size`.
    auto k = static_cast<std::size_t>(std::floor(u * static_cast<double>(size)));
    if (k >= size)
        k = size - 1;
    return static_cast<int>(k);
}

} // namespace engine
