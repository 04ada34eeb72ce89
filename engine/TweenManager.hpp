#pragma once

#include "engine/OwnedTasks.hpp"
#include "engine/OwnerContext.hpp"
#include "engine/Tween.hpp"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace engine {

struct TweenOptions {
    Ease ease = Ease::Linear;
    Tween::Callback onComplete = {};
};

/// Runs the tweens. The host advances it once per update step, before the screen's update, whether or not
/// an overlay is open: the game fades music under its overlays and lets those fades complete there. Only the
/// tweens of the owners that the host holds (those below an overlay that freezes what lies below it) wait.
/// A tween made during a step first moves at the next step. Each tween belongs to the owner that was
/// current when it was made (see OwnerContext); `cancelOwnedBy` cancels them when that owner is destroyed.
class TweenManager {
public:
    /// `owners` names who is running now; without it tweens have no owner unless given one.
    explicit TweenManager(OwnerContext* owners = nullptr) : tweens_(owners) {}
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Tweens each field from its present value to its `to`.
    std::shared_ptr<Tween> tween(std::initializer_list<TweenField> fields, double duration,
                                 TweenOptions options = {});
    /// Tweens one number from `from` to `to`, handing every new value to `setter`.
    std::shared_ptr<Tween> num(double from, double to, double duration, std::function<void(double)> setter,
                               TweenOptions options = {});

    /// Advances every tween except those whose owner is one of `held`.
    void update(double elapsed, std::span<const void* const> held = {});
    void cancelOwnedBy(const void* owner) { tweens_.cancelOwnedBy(owner); }
    void cancelAll() { tweens_.cancelAll(); }
    /// Tweens still running.
    std::size_t count() const { return tweens_.count(); }

private:
    std::shared_ptr<Tween> add(std::shared_ptr<Tween> tween, double duration, TweenOptions options);

    OwnedTasks<Tween> tweens_;
};

} // namespace engine
