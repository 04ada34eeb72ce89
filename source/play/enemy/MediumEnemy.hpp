#pragma once

#include "play/enemy/AbstractWalkingEnemy.hpp"

namespace brakmor {

/// The spider: a walker of value 2.
class MediumEnemy : public AbstractWalkingEnemy {
public:
    static constexpr const char* IMAGE = "assets/images/spider.png";

    explicit MediumEnemy(double x = 0, double y = 0);
};

} // namespace brakmor
