#pragma once

#include "engine/Sprite.hpp"

namespace shot {

/// The generated explosion: eight frames of 24 × 24 played once at 24 per second, turned at random; it
/// kills itself when the animation finishes, so its group can recycle it.
class DemoExplosion : public engine::Sprite {
public:
    DemoExplosion();

    /// Starts a burst centred on (centreX, centreY).
    void burst(double centreX, double centreY);
};

} // namespace shot
