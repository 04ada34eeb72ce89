#pragma once

#include "engine/Sprite.hpp"

#include <string>

namespace brakmor {

/// The burst a dying enemy leaves at its place: plays "play" once, then kills itself and waits dead in its
/// group for the next recycle. `reset` always plays "play" from its first frame.
class Explosion : public engine::Sprite {
public:
    Explosion();

    void reset(double x, double y) override;
    /// Runs when an animation ends: the explosion dies.
    void finishCallback(const std::string& name);
};

} // namespace brakmor
