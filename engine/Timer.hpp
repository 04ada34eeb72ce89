#pragma once

#include <functional>

namespace engine {

/// A countdown that calls back when it runs out, `loops` times (0 = for ever), advanced by its
/// TimerManager once per update step. It runs out on the step whose accumulated time reaches its time
/// (within 1e-9 s), at most once per step; the remainder carries into the next loop. A cancelled timer
/// never calls back again.
class Timer {
public:
    using Callback = std::function<void(Timer&)>;

    void cancel();
    bool running() const { return !finished_ && !cancelled_; }
    bool finished() const { return finished_; }
    bool cancelled() const { return cancelled_; }
    double time() const { return time_; }
    int loops() const { return loops_; }
    int loopsDone() const { return loopsDone_; }
    /// Seconds until it runs out next.
    double timeLeft() const { return time_ - elapsed_; }

    const void* owner() const { return owner_; }
    void setOwner(const void* owner) { owner_ = owner; }

private:
    friend class TimerManager;
    /// Moves on by `elapsed`; true when it ran out in this call.
    bool advance(double elapsed);

    double time_ = 0;
    double elapsed_ = 0;
    int loops_ = 1;
    int loopsDone_ = 0;
    bool finished_ = false;
    bool cancelled_ = false;
    Callback onComplete_;
    const void* owner_ = nullptr;
};

} // namespace engine
