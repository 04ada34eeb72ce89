/*
 * Builds tweens from field lists or a setter and gives them a duration, an ease and a completion.
 * It then passes them to the owned-task list, whose update advances each one and runs a finished
 * tween's completion once.
 */
#include "engine/TweenManager.hpp"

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
    return tweens_.add(std::move(tween));
}

void TweenManager::update(double elapsed, std::span<const void* const> held) {
    tweens_.update(
        [&](Tween& t) {
            if (!t.advance(elapsed))
                return;
            // The completion is taken out before it runs, so it cannot run again.
            Tween::Callback done = std::move(t.onComplete_);
            t.onComplete_ = nullptr;
            if (done)
                tweens_.runAs(t, done);
        },
        held);
}

} // namespace engine
