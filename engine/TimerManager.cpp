#include "engine/TimerManager.hpp"

#include <algorithm>

namespace engine {

std::shared_ptr<Timer> TimerManager::start(double seconds, Timer::Callback onComplete, int loops) {
    auto t = std::make_shared<Timer>();
    t->time_ = seconds > 0 ? seconds : 0;
    t->loops_ = loops > 0 ? loops : 0;
    t->onComplete_ = std::move(onComplete);
    t->owner_ = owners_ ? owners_->current() : nullptr;
    timers_.push_back(t);
    return t;
}

void TimerManager::update(double elapsed) {
    updating_ = true;
    const std::size_t n = timers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<Timer> t = timers_[i];
        if (!t->advance(elapsed) || !t->onComplete_)
            continue;
        // Keep the callback alive while it runs: it may cancel its own timer.
        Timer::Callback callback = t->onComplete_;
        if (owners_) {
            OwnerContext::Scope scope(*owners_, t->owner_);
            callback(*t);
        } else {
            callback(*t);
        }
    }
    updating_ = false;
    prune();
}

void TimerManager::cancelOwnedBy(const void* owner) {
    if (!owner)
        return;
    for (auto& t : timers_)
        if (t->owner_ == owner)
            t->cancel();
    prune();
}

void TimerManager::cancelAll() {
    for (auto& t : timers_)
        t->cancel();
    prune();
}

std::size_t TimerManager::count() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->running(); }));
}

void TimerManager::prune() {
    if (updating_)
        return;
    std::erase_if(timers_, [](const auto& t) { return !t->running(); });
}

} // namespace engine
