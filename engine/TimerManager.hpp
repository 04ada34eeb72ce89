#pragma once

#include "engine/OwnedTasks.hpp"
#include "engine/OwnerContext.hpp"
#include "engine/Timer.hpp"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace engine {

/// Runs the timers, like TweenManager runs tweens: once per update step before the screen's update,
/// under open overlays too (except the timers of held owners, as for tweens); a timer started during a step
/// first counts at the next step; timers belong to the owner current when they were started and are
/// cancelled with it.
class TimerManager {
public:
    explicit TimerManager(OwnerContext* owners = nullptr) : timers_(owners) {}
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    /// Calls `onComplete` every `seconds`, `loops` times (0 = until cancelled).
    std::shared_ptr<Timer> start(double seconds, Timer::Callback onComplete, int loops = 1);

    /// Advances every timer except those whose owner is one of `held`.
    void update(double elapsed, std::span<const void* const> held = {});
    void cancelOwnedBy(const void* owner) { timers_.cancelOwnedBy(owner); }
    void cancelAll() { timers_.cancelAll(); }
    /// Timers still running.
    std::size_t count() const { return timers_.count(); }

private:
    OwnedTasks<Timer> timers_;
};

} // namespace engine
