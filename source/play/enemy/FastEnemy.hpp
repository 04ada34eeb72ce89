#pragma once

#include "play/enemy/AbstractWalkingEnemy.hpp"

namespace brakmor {

/// The scarab: the fastest walker.
class FastEnemy : public AbstractWalkingEnemy {
public:
    static constexpr const char* IMAGE = "assets/images/scarab.png";

    explicit FastEnemy(double x = 0, double y = 0);
};

} // namespace brakmor
