#pragma once

#include "play/enemy/AbstractEnemy.hpp"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace brakmor {

/// What a spawner needs to place an enemy of one kind.
struct EnemyData {
    /// The enemy class: spawners recycle dead enemies of exactly this class.
    std::type_index type;
    /// Side in pixels of the formation cell the spawner gives each enemy (not the sprite's size).
    double size;
    /// A new enemy of `type` at (0, 0).
    std::function<std::shared_ptr<AbstractEnemy>()> constructor;
    /// The image asset the kind is drawn from: the kind can be built only while its library is loaded.
    std::string image;
};

} // namespace brakmor
