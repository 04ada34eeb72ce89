#include "engine/TimerManager.hpp"

namespace engine {

std::shared_ptr<Timer> TimerManager::start(double seconds, Timer::Callback onComplete, int loops) {
    auto t = std::make_shared<Timer>();
    t->time_ = seconds > 0 ? seconds : 0;
    t->loops_ = loops > 0 ? loops : 0;
    t->onComplete_ = std::move(onComplete);
    return timers_.add(std::move(t));
}

void TimerManager::update(double elapsed, std::span<const void* const> held) {
    timers_.update(
        [&](Timer& t) {
            if (!t.advance(elapsed) || !t.onComplete_)
                return;
            // A copy keeps the callback alive while it runs: it may cancel its own timer.
            Timer::Callback callback = t.onComplete_;
            timers_.runAs(t, [&] { callback(t); });
        },
        held);
}

} // namespace engine
