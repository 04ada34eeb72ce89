#pragma once

#include "engine/input/ActionInput.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// An input action: a set of bindings (action inputs) polled once per step by its action set. `update`
/// updates every binding, then the action is triggered on this step when one of them fires, tried in the
/// order they were added. A destroyed action has no bindings and never triggers.
class Action {
public:
    explicit Action(std::string name = {}) : name_(std::move(name)) {}
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    const std::string& name() const { return name_; }
    bool triggered() const { return triggered_; }

    void update();
    /// Drops every binding.
    virtual void destroy();
    bool destroyed() const { return destroyed_; }

    std::size_t inputCount() const { return inputs_.size(); }
    /// Removes one binding; false when it is not bound here.
    bool remove(const std::shared_ptr<ActionInput>& input);

protected:
    void addInput(std::shared_ptr<ActionInput> input);
    /// The binding that triggered the action on this step.
    virtual void fired(ActionInput&) {}

private:
    std::string name_;
    std::vector<std::shared_ptr<ActionInput>> inputs_;
    bool triggered_ = false;
    bool destroyed_ = false;
};

} // namespace engine
