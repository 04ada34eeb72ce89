#pragma once

#include "engine/OwnerContext.hpp"
#include "engine/input/ActionSet.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

/// The registered action sets; the host updates them all once per step, after the input snapshot and
/// before any screen's update (also the sets of a screen under an open overlay). A set belongs to the
/// screen or overlay running when it was added (see OwnerContext) or to the owner given; the host removes
/// and destroys it when that owner is destroyed.
class InputRegistry {
public:
    explicit InputRegistry(const OwnerContext* owners = nullptr) : owners_(owners) {}
    InputRegistry(const InputRegistry&) = delete;
    InputRegistry& operator=(const InputRegistry&) = delete;

    /// Registers `set` (once) for the current owner and hands it back.
    std::shared_ptr<ActionSet> add(std::shared_ptr<ActionSet> set);
    std::shared_ptr<ActionSet> add(std::shared_ptr<ActionSet> set, const void* owner);
    /// Unregisters `set` without destroying it; false when it is not registered.
    bool remove(const std::shared_ptr<ActionSet>& set);
    /// Unregisters and destroys every set of `owner`.
    void removeOwnedBy(const void* owner);

    bool contains(const std::shared_ptr<ActionSet>& set) const;
    std::size_t count() const { return entries_.size(); }

    /// Updates every registered set, in the order they were added.
    void update();

private:
    struct Entry {
        std::shared_ptr<ActionSet> set;
        const void* owner = nullptr;
    };

    const OwnerContext* owners_;
    std::vector<Entry> entries_;
};

} // namespace engine
