#pragma once

namespace engine {

/// Who is running right now: the screen or overlay whose create, update, destroy or handed-out callback
/// is on the stack. Tweens and timers started meanwhile belong to it, so that destroying it cancels them
/// (a stored callback never outlives what it captures).
class OwnerContext {
public:
    const void* current() const { return current_; }

    /// Makes `owner` current until the scope ends.
    class Scope {
    public:
        Scope(OwnerContext& context, const void* owner) : context_(context), previous_(context.current_) {
            context_.current_ = owner;
        }
        ~Scope() { context_.current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        OwnerContext& context_;
        const void* previous_;
    };

private:
    const void* current_ = nullptr;
};

} // namespace engine
