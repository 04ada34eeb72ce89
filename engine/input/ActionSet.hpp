#pragma once

#include "engine/input/Action.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// The input actions of one screen or overlay. The pattern: make it in the screen's `create` and register
/// it there with `G().inputs->add(set)`. The registry then updates it once per step before the screen's
/// update, and unregisters and destroys it when that screen or overlay is destroyed, should its destroy not
/// have done so already. Removing an action destroys it.
class ActionSet {
public:
    explicit ActionSet(std::string name = {}) : name_(std::move(name)) {}
    ActionSet(const ActionSet&) = delete;
    ActionSet& operator=(const ActionSet&) = delete;

    const std::string& name() const { return name_; }

    /// Adds `action` (once) and hands it back.
    template <class A> std::shared_ptr<A> add(std::shared_ptr<A> action) {
        addAction(action);
        return action;
    }
    /// Takes `action` out and destroys it; false when it is not in the set.
    bool remove(const std::shared_ptr<Action>& action);
    const std::vector<std::shared_ptr<Action>>& actions() const { return actions_; }

    /// Updates every action, in the order they were added.
    void update();
    /// Destroys every action and empties the set; it takes no more actions.
    void destroy();
    bool destroyed() const { return destroyed_; }

private:
    void addAction(std::shared_ptr<Action> action);

    std::string name_;
    std::vector<std::shared_ptr<Action>> actions_;
    bool destroyed_ = false;
};

} // namespace engine
