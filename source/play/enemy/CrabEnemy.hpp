#pragma once

#include "play/enemy/AbstractWalkingEnemy.hpp"

namespace brakmor {

/// The beach's plain walker (value 1): the walker steps of the normal mode with its own frames. Its
/// hitbox (18 × 9) is smaller than its 26 × 15 frame, which is drawn 2 px left of and 6 px above it.
class CrabEnemy : public AbstractWalkingEnemy {
public:
    static constexpr const char* IMAGE = "beach:assets/bundle/beach/crab.png";
    static constexpr int FRAME_WIDTH = 26;
    static constexpr int FRAME_HEIGHT = 15;

    explicit CrabEnemy(double x = 0, double y = 0);
};

} // namespace brakmor
