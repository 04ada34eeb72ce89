/*
 * Moves a tween's fields and setter toward their end values on each advance, eased, and sets the
 * end values exactly on the finishing step.
 */
#include "engine/Tween.hpp"

#include "engine/StepTime.hpp"

#include <algorithm>

namespace engine {

void Tween::cancel() {
    cancelled_ = true;
    onComplete_ = nullptr;
    // Dropping the fields and setter leaves a cancelled tween nothing it can write.
    setter_ = nullptr;
    fields_.clear();
}

double Tween::progress() const {
    if (finished_)
        return 1;
    if (duration_ <= 0)
        return 0;
    return std::clamp(elapsed_ / duration_, 0.0, 1.0);
}

void Tween::apply(double eased) {
    for (auto& f : fields_)
        *f.field = f.from + (f.to - f.from) * eased;
    if (setter_)
        setter_(from_ + (to_ - from_) * eased);
}

bool Tween::advance(double elapsed) {
    if (!running())
        return false;
    elapsed_ += elapsed;
    if (timeReached(elapsed_, duration_)) {
        finished_ = true;
        for (auto& f : fields_)
            *f.field = f.to;
        if (setter_)
            setter_(to_);
        return true;
    }
    // With non-negative steps, a 0 duration has finished above.
    apply(applyEase(ease_, elapsed_ / duration_));
    return false;
}

} // namespace engine
