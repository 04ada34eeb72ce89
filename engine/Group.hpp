#pragma once

#include "engine/Basic.hpp"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace engine {

/// An ordered list of shared members with empty slots.
/// - `add` fills the first empty slot before the list grows; adding a member twice does nothing.
/// - `remove` leaves an empty slot (or closes it with `splice`) and never destroys the member.
/// - `countLiving`/`countDead` are -1 while the list has no slots at all.
/// - Iteration is index-based over the current length, so members added during it are visited too.
/// - `destroy` destroys every member and empties the list: the group owns what was added to it.
template <class T> class Group : public Basic {
public:
    using Ptr = std::shared_ptr<T>;

    Group() = default;

    /// Adds `member` into the first empty slot, or at the end. Returns it.
    Ptr add(Ptr member) {
        if (!member)
            return member;
        if (contains(member))
            return member;
        for (auto& slot : members_) {
            if (!slot) {
                slot = member;
                return member;
            }
        }
        members_.push_back(member);
        return member;
    }

    /// Takes `member` out of the list; it is not destroyed.
    Ptr remove(const Ptr& member, bool splice = false) {
        auto it = std::find(members_.begin(), members_.end(), member);
        if (it == members_.end())
            return nullptr;
        if (splice)
            members_.erase(it);
        else
            it->reset();
        return member;
    }

    bool contains(const Ptr& member) const {
        return std::find(members_.begin(), members_.end(), member) != members_.end();
    }

    /// Revives the first dead member whose dynamic type is exactly `U`, or makes one with `factory`
    /// and adds it.
    template <class U, class Factory> std::shared_ptr<U> recycleExact(Factory&& factory) {
        for (auto& slot : members_) {
            if (slot && !slot->exists && typeid(*slot) == typeid(U)) {
                slot->revive();
                return std::static_pointer_cast<U>(slot);
            }
        }
        std::shared_ptr<U> made = factory();
        add(made);
        return made;
    }

    /// Revives the first dead member that is a `U` or derives from it, or makes one with `factory`.
    template <class U, class Factory> std::shared_ptr<U> recycleDerived(Factory&& factory) {
        for (auto& slot : members_) {
            if (slot && !slot->exists) {
                if (auto typed = std::dynamic_pointer_cast<U>(slot)) {
                    slot->revive();
                    return typed;
                }
            }
        }
        std::shared_ptr<U> made = factory();
        add(made);
        return made;
    }

    /// Members that are alive and exist; -1 for a group without slots.
    int countLiving() const {
        if (members_.empty())
            return -1;
        int n = 0;
        for (const auto& m : members_)
            if (m && m->exists && m->alive)
                ++n;
        return n;
    }

    /// Members that are not alive; -1 for a group without slots.
    int countDead() const {
        if (members_.empty())
            return -1;
        int n = 0;
        for (const auto& m : members_)
            if (m && !m->alive)
                ++n;
        return n;
    }

    /// Number of slots, empty ones included.
    std::size_t length() const { return members_.size(); }
    const Ptr& at(std::size_t index) const { return members_[index]; }
    const std::vector<Ptr>& members() const { return members_; }

    Ptr firstAlive() const {
        for (const auto& m : members_)
            if (m && m->exists && m->alive)
                return m;
        return nullptr;
    }
    Ptr firstDead() const {
        for (const auto& m : members_)
            if (m && !m->alive)
                return m;
        return nullptr;
    }
    Ptr firstAvailable() const {
        for (const auto& m : members_)
            if (m && !m->exists)
                return m;
        return nullptr;
    }

    /// Calls `fn` for every living member in member order; tolerates members added meanwhile.
    template <class Fn> void forEachAlive(Fn&& fn) {
        for (std::size_t i = 0; i < members_.size(); ++i) {
            Ptr m = members_[i];
            if (m && m->exists && m->alive)
                fn(m);
        }
    }

    /// Calls `fn` for every member (dead ones too) in member order.
    template <class Fn> void forEach(Fn&& fn) {
        for (std::size_t i = 0; i < members_.size(); ++i) {
            Ptr m = members_[i];
            if (m)
                fn(m);
        }
    }

    /// Stable sort by `less`, empty slots last.
    template <class Less> void sort(Less&& less) {
        std::stable_sort(members_.begin(), members_.end(), [&](const Ptr& a, const Ptr& b) {
            if (!a || !b)
                return a && !b;
            return less(*a, *b);
        });
    }

    void clear() { members_.clear(); }

    void update(double elapsed) override {
        for (std::size_t i = 0; i < members_.size(); ++i) {
            Ptr m = members_[i];
            if (m && m->exists && m->active)
                m->update(elapsed);
        }
    }

    void draw(Renderer& renderer) override {
        for (std::size_t i = 0; i < members_.size(); ++i) {
            Ptr m = members_[i];
            if (m && m->exists && m->visible)
                m->draw(renderer);
        }
    }

    void kill() override {
        for (auto& m : members_)
            if (m && m->exists)
                m->kill();
        Basic::kill();
    }

    void revive() override { Basic::revive(); }

    void destroy() override {
        auto old = std::move(members_);
        members_.clear();
        for (auto& m : old)
            if (m)
                m->destroy();
    }

private:
    std::vector<Ptr> members_;
};

} // namespace engine
