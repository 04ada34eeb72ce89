#pragma once

#include "engine/Screen.hpp"

#include <memory>

namespace shot {

/// A frozen run under the game-over overlay: a region's backdrop, the shield wall (breached when the run
/// was lost), the turret aiming at the reticle, a few bugs. After its first update (cells take their
/// opacity, the meter is drawn) it opens the overlay and stands still, as a play screen does.
class GameOverBackdrop : public engine::Screen {
public:
    explicit GameOverBackdrop(bool complete) : complete_(complete) {}
    void create() override;
    void update(double elapsed) override;

private:
    bool complete_;
    bool opened_ = false;
};

} // namespace shot
