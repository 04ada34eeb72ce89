#pragma once

#include "engine/OwnerContext.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace engine {

/// The running tweens or timers of a manager. Each task belongs to the owner current when it was added;
/// an update visits the tasks present when it starts (tasks added meanwhile wait for the next update);
/// finished and cancelled tasks are dropped after the update, never in the middle of it. The tasks of a held
/// owner are skipped: they stand still until an update in which their owner is no longer held.
/// `T` has running(), cancel(), owner() and setOwner().
template <class T> class OwnedTasks {
public:
    explicit OwnedTasks(OwnerContext* owners) : owners_(owners) {}

    std::shared_ptr<T> add(std::shared_ptr<T> task) {
        task->setOwner(owners_ ? owners_->current() : nullptr);
        tasks_.push_back(task);
        return task;
    }

    /// Calls `visit(task)` for each task present now whose owner is not one of `held`.
    template <class Visit> void update(Visit&& visit, std::span<const void* const> held = {}) {
        updating_ = true;
        const std::size_t n = tasks_.size();
        for (std::size_t i = 0; i < n; ++i) {
            std::shared_ptr<T> task = tasks_[i]; // the list may grow meanwhile
            if (task->owner() && std::find(held.begin(), held.end(), task->owner()) != held.end())
                continue;
            visit(*task);
        }
        updating_ = false;
        prune();
    }

    /// Runs `callback` with the task's owner current, so what it starts belongs to that owner too.
    template <class Callback> void runAs(const T& task, Callback&& callback) {
        if (!owners_) {
            callback();
            return;
        }
        OwnerContext::Scope scope(*owners_, task.owner());
        callback();
    }

    void cancelOwnedBy(const void* owner) {
        if (!owner)
            return;
        for (auto& t : tasks_)
            if (t->owner() == owner)
                t->cancel();
        prune();
    }

    void cancelAll() {
        for (auto& t : tasks_)
            t->cancel();
        prune();
    }

    std::size_t count() const {
        return static_cast<std::size_t>(
            std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->running(); }));
    }

private:
    void prune() {
        if (!updating_)
            std::erase_if(tasks_, [](const auto& t) { return !t->running(); });
    }

    OwnerContext* owners_;
    std::vector<std::shared_ptr<T>> tasks_;
    bool updating_ = false;
};

} // namespace engine
