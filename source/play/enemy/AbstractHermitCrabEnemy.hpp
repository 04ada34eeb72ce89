#pragma once

#include "play/enemy/AbstractEnemy.hpp"

namespace brakmor {

/// What the hermit crab and the beach boss share: the strip "beach:assets/bundle/beach/hermit.png" of
/// 21 × 15 frames with the animations "idle", "walk", "hide", "hidden" and "reveal", and the shell state.
/// `hidden` is set by `hide` and cleared only when "reveal" has finished (see `updateShell`); `reset`
/// leaves it alone. Plays are unforced.
class AbstractHermitCrabEnemy : public AbstractEnemy {
public:
    static constexpr const char* IMAGE = "beach:assets/bundle/beach/hermit.png";
    static constexpr int FRAME_WIDTH = 21;
    static constexpr int FRAME_HEIGHT = 15;

    using AbstractEnemy::AbstractEnemy;

    /// In its shell: it does not move and ignores damage.
    bool hidden = false;

protected:
    /// Loads the strip, adds the animations and plays "walk".
    void loadShellGraphic();
    /// The animation steps run before the base update: "walk" while moving right and "idle" when
    /// standing (both only out of the shell), "hidden" once "hide" has finished, and "idle" with
    /// `hidden` cleared once "reveal" has finished.
    void updateShell();
};

} // namespace brakmor
