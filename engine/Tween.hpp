#pragma once

#include "engine/Ease.hpp"

#include <functional>
#include <vector>

namespace engine {

/// One numeric field a tween drives: it goes from its value when the tween is made to `to`.
/// The field must outlive the tween; tweens made by a screen are cancelled when it is destroyed.
struct TweenField {
    double& field;
    double to;
};

/// A change of numbers over a duration, advanced by its TweenManager once per update step.
/// It finishes on the step whose accumulated time reaches its duration (within 1e-9 s, so that 12 steps of
/// 1/60 s make 0.2 s); the end values are then set exactly and the completion runs once. A cancelled tween
/// never changes its values again and never runs its completion.
class Tween {
public:
    using Callback = std::function<void()>;

    void cancel();
    bool running() const { return !finished_ && !cancelled_; }
    bool finished() const { return finished_; }
    bool cancelled() const { return cancelled_; }
    double duration() const { return duration_; }
    /// Linear progress from 0 to 1.
    double progress() const;

    void setOnComplete(Callback onComplete) { onComplete_ = std::move(onComplete); }
    /// The screen (or other tag) whose destruction cancels this tween; nullptr for none.
    const void* owner() const { return owner_; }
    void setOwner(const void* owner) { owner_ = owner; }

private:
    friend class TweenManager;
    struct Target {
        double* field;
        double from;
        double to;
    };

    /// Moves on by `elapsed`; true when this call finished it.
    bool advance(double elapsed);
    void apply(double eased);

    std::vector<Target> fields_;
    std::function<void(double)> setter_;
    double from_ = 0, to_ = 0;
    Ease ease_ = Ease::Linear;
    double duration_ = 0;
    double elapsed_ = 0;
    bool finished_ = false;
    bool cancelled_ = false;
    Callback onComplete_;
    const void* owner_ = nullptr;
};

} // namespace engine
