/*
 * Polls an action's bindings once per step. Every binding is updated first; then they are checked
 * in the order added until one fires, which sets triggered and is passed to fired. Each binding is
 * held at most once; destroy empties the list and blocks further adds.
 */
#include "engine/input/Action.hpp"

#include <algorithm>

namespace engine {

void Action::update() {
    // Reset every step, so triggered holds only in the step in which a binding fired.
    triggered_ = false;
    // The copy keeps iteration valid and the bindings alive even if a binding adds or removes
    // inputs during the loop.
    const auto inputs = inputs_; // a binding may change the list meanwhile
    for (const auto& input : inputs)
        input->update();
    for (const auto& input : inputs) {
        if (input->check(*this)) {
            triggered_ = true;
            // Bindings after the first that fires are not checked in this step.
            fired(*input);
            return;
        }
    }
}

void Action::destroy() {
    destroyed_ = true;
    triggered_ = false;
    inputs_.clear();
}

void Action::addInput(std::shared_ptr<ActionInput> input) {
    if (!input || destroyed_)
        return;
    if (std::find(inputs_.begin(), inputs_.end(), input) == inputs_.end())
        inputs_.push_back(std::move(input));
}

bool Action::remove(const std::shared_ptr<ActionInput>& input) {
    auto it = std::find(inputs_.begin(), inputs_.end(), input);
    if (it == inputs_.end())
        return false;
    inputs_.erase(it);
    return true;
}

} // namespace engine
