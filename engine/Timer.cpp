/*
 * Counts a timer's time up step by step and marks it finished after its loop count.
 */
#include "engine/Timer.hpp"

#include "engine/StepTime.hpp"

namespace engine {

void Timer::cancel() {
    cancelled_ = true;
    onComplete_ = nullptr;
}

bool Timer::advance(double elapsed) {
    if (!running())
        return false;
    elapsed_ += elapsed;
    if (!timeReached(elapsed_, time_))
        return false;
    // A time reached only within the margin leaves no negative remainder.
    elapsed_ = elapsed_ >= time_ ? elapsed_ - time_ : 0;
    ++loopsDone_;
    if (loops_ > 0 && loopsDone_ >= loops_)
        finished_ = true;
    return true;
}

} // namespace engine
