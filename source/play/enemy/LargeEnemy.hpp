#pragma once

#include "play/enemy/AbstractEnemy.hpp"

namespace brakmor {

/// The hornet: a large, tough flyer that loops "fly" and bites hard.
class LargeEnemy : public AbstractEnemy {
public:
    static constexpr const char* IMAGE = "assets/images/hornet.png";

    explicit LargeEnemy(double x = 0, double y = 0);
};

} // namespace brakmor
