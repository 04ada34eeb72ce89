#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace engine::net {

/// A point on the steady clock by which a wait must end.
class Deadline {
public:
    using Clock = std::chrono::steady_clock;

    explicit Deadline(std::chrono::milliseconds within) : at_(Clock::now() + within) {}
    Deadline(Clock::time_point at) : at_(at) {}

    /// The earlier of this deadline and `within` from now.
    Deadline capped(std::chrono::milliseconds within) const { return std::min(at_, Clock::now() + within); }
    bool passed() const { return Clock::now() >= at_; }
    /// Whole milliseconds left, at least 1 while the deadline has not passed (0 means "no time-out" to
    /// the functions these are handed to), 0 once it has.
    std::uint32_t millisecondsLeft() const {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(at_ - Clock::now()).count();
        return left <= 0 ? 0 : static_cast<std::uint32_t>(std::min<long long>(left, 24LL * 3600 * 1000));
    }

private:
    Clock::time_point at_;
};

} // namespace engine::net
