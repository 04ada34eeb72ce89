/*
 * Holds one screen's actions in the order added and updates them together. An action is destroyed
 * when it is removed or when the set is destroyed. Each action is held at most once, and after
 * destroy the set accepts no more.
 */
#include "engine/input/ActionSet.hpp"

#include <algorithm>

namespace engine {

void ActionSet::addAction(std::shared_ptr<Action> action) {
    if (!action || destroyed_)
        return;
    if (std::find(actions_.begin(), actions_.end(), action) == actions_.end())
        actions_.push_back(std::move(action));
}

bool ActionSet::remove(const std::shared_ptr<Action>& action) {
    auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end())
        return false;
    // Moved out before the erase, so the action stays alive for destroy after it has left the
    // list.
    auto removed = std::move(*it);
    actions_.erase(it);
    removed->destroy();
    return true;
}

void ActionSet::update() {
    // The copy keeps iteration valid and the actions alive if an update adds or removes actions.
    const auto actions = actions_; // an update may change the list meanwhile
    for (const auto& action : actions)
        action->update();
}

void ActionSet::destroy() {
    destroyed_ = true;
    // Emptied first, so the set is already empty while each action is destroyed. clear makes the
    // moved-from vector certainly empty.
    auto actions = std::move(actions_);
    actions_.clear();
    for (const auto& action : actions)
        action->destroy();
}

} // namespace engine
