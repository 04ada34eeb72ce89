#pragma once

#include "play/enemy/AbstractWalkingEnemy.hpp"

namespace brakmor {

/// The scarab: the fastest walker.
class FastEnemy : public AbstractWalkingEnemy {
public:
    explicit FastEnemy(double x = 0, double y = 0);
};

} // namespace brakmor
