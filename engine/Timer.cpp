#include "engine/Timer.hpp"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-9;
}

void Timer::cancel() {
    cancelled_ = true;
    onComplete_ = nullptr;
}

bool Timer::advance(double elapsed) {
    if (!running())
        return false;
    elapsed_ += elapsed;
    if (elapsed_ + kTimeEpsilon < time_)
        return false;
    elapsed_ = elapsed_ >= time_ ? elapsed_ - time_ : 0;
    ++loopsDone_;
    if (loops_ > 0 && loopsDone_ >= loops_)
        finished_ = true;
    return true;
}

} // namespace engine
