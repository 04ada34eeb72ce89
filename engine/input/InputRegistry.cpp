/*
 * Keeps registered action sets with their owners in a vector, in the order they were added. add
 * skips null and duplicate sets, removeOwnedBy drops an owner's entries before destroying them,
 * and update walks a copy so sets added or removed during updates do not disturb the loop.
 */
#include "engine/input/InputRegistry.hpp"

#include <algorithm>

namespace engine {

std::shared_ptr<ActionSet> InputRegistry::add(std::shared_ptr<ActionSet> set) {
    // Without an owner context the set gets no owner, so removeOwnedBy, which ignores a null
    // owner, never reaches it.
    return add(std::move(set), owners_ ? owners_->current() : nullptr);
}

std::shared_ptr<ActionSet> InputRegistry::add(std::shared_ptr<ActionSet> set, const void* owner) {
    if (set && !contains(set))
        entries_.push_back(Entry{set, owner});
    return set;
}

bool InputRegistry::remove(const std::shared_ptr<ActionSet>& set) {
    return std::erase_if(entries_, [&](const Entry& e) { return e.set == set; }) > 0;
}

void InputRegistry::removeOwnedBy(const void* owner) {
    if (!owner)
        return;
    std::vector<std::shared_ptr<ActionSet>> gone;
    std::erase_if(entries_, [&](const Entry& e) {
        if (e.owner != owner)
            return false;
        gone.push_back(e.set);
        return true;
    });
    for (const auto& set : gone)
        set->destroy();
}

bool InputRegistry::contains(const std::shared_ptr<ActionSet>& set) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.set == set; });
}

void InputRegistry::update() {
    std::vector<std::shared_ptr<ActionSet>> sets; // updates may add or remove sets meanwhile
    sets.reserve(entries_.size());
    for (const auto& e : entries_)
        sets.push_back(e.set);
    for (const auto& set : sets)
        if (contains(set))
            set->update();
}

} // namespace engine
