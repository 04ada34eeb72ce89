#pragma once

#include "play/enemy/AbstractEnemy.hpp"

namespace brakmor {

/// The shared steps of the walking kinds, which have the animations "idle", "walk" and "attack". The
/// update reads the velocity the previous frame left (a defence or a held enemy in front sets it to 0):
/// standing shows "idle", moving "walk", and a finished "attack" falls back to "idle". Plays are unforced.
class AbstractWalkingEnemy : public AbstractEnemy {
public:
    using AbstractEnemy::AbstractEnemy;

    void update(double elapsed) override;
    /// The base attack; when it fires, plays "attack".
    bool attack() override;

protected:
    /// Adds the three animations from the frames of the spider sheet layout and plays "walk".
    void addWalkerAnimations(double frameRate);
};

} // namespace brakmor
