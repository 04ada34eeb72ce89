#pragma once

#include "engine/OwnerContext.hpp"
#include "engine/Timer.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

/// Runs the timers, like TweenManager runs tweens: once per update step before the screen's update,
/// under open overlays too; a timer started during a step first counts at the next step; timers belong to
/// the owner current when they were started and are cancelled with it.
class TimerManager {
public:
    explicit TimerManager(OwnerContext* owners = nullptr) : owners_(owners) {}
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    /// Calls `onComplete` every `seconds`, `loops` times (0 = until cancelled).
    std::shared_ptr<Timer> start(double seconds, Timer::Callback onComplete, int loops = 1);

    void update(double elapsed);
    void cancelOwnedBy(const void* owner);
    void cancelAll();
    std::size_t count() const;

private:
    void prune();

    OwnerContext* owners_;
    std::vector<std::shared_ptr<Timer>> timers_;
    bool updating_ = false;
};

} // namespace engine
