#include "engine/TweenManager.hpp"

#include <algorithm>

namespace engine {

std::shared_ptr<Tween> TweenManager::tween(std::initializer_list<TweenField> fields, double duration,
                                           TweenOptions options) {
    auto t = std::make_shared<Tween>();
    for (const auto& f : fields)
        t->fields_.push_back(Tween::Target{&f.field, f.field, f.to});
    return add(std::move(t), duration, std::move(options));
}

std::shared_ptr<Tween> TweenManager::num(double from, double to, double duration,
                                         std::function<void(double)> setter, TweenOptions options) {
    auto t = std::make_shared<Tween>();
    t->setter_ = std::move(setter);
    t->from_ = from;
    t->to_ = to;
    return add(std::move(t), duration, std::move(options));
}

std::shared_ptr<Tween> TweenManager::add(std::shared_ptr<Tween> tween, double duration,
                                         TweenOptions options) {
    tween->duration_ = duration > 0 ? duration : 0;
    tween->ease_ = options.ease;
    tween->onComplete_ = std::move(options.onComplete);
    tween->owner_ = owners_ ? owners_->current() : nullptr;
    tweens_.push_back(tween);
    return tween;
}

void TweenManager::update(double elapsed) {
    updating_ = true;
    const std::size_t n = tweens_.size(); // tweens made meanwhile wait for the next step
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<Tween> t = tweens_[i];
        if (!t->advance(elapsed))
            continue;
        Tween::Callback done = std::move(t->onComplete_);
        t->onComplete_ = nullptr;
        if (done) {
            if (owners_) {
                OwnerContext::Scope scope(*owners_, t->owner_);
                done();
            } else {
                done();
            }
        }
    }
    updating_ = false;
    prune();
}

void TweenManager::cancelOwnedBy(const void* owner) {
    if (!owner)
        return;
    for (auto& t : tweens_)
        if (t->owner_ == owner)
            t->cancel();
    prune();
}

void TweenManager::cancelAll() {
    for (auto& t : tweens_)
        t->cancel();
    prune();
}

std::size_t TweenManager::count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->running(); }));
}

void TweenManager::prune() {
    if (updating_)
        return;
    std::erase_if(tweens_, [](const auto& t) { return !t->running(); });
}

} // namespace engine
