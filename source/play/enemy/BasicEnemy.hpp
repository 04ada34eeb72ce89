#pragma once

#include "play/enemy/AbstractEnemy.hpp"

namespace brakmor {

/// The wasp: a small flyer that loops "fly"; laser hits burn it harder (resistance −1.5).
class BasicEnemy : public AbstractEnemy {
public:
    static constexpr const char* IMAGE = "assets/images/wasp.png";

    explicit BasicEnemy(double x = 0, double y = 0);
};

} // namespace brakmor
