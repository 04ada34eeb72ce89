#pragma once

#include "DemoBug.hpp"
#include "DemoExplosion.hpp"

#include "engine/Group.hpp"
#include "engine/Screen.hpp"
#include "engine/Sprite.hpp"

#include <memory>

namespace shot {

/// The demo scene's screen: a region backdrop with a crowd of walking spiders and flying wasps under a
/// crosshair that follows the pointer. A click hits the bugs near the pointer (a killed one leaves an
/// explosion recycled from its group, and the camera shakes); a timer sends the dead back in from the
/// left. Space opens the demo overlay; Enter fades to the other region.
class DemoScreen : public engine::Screen {
public:
    /// Region 0 is the dark one, 1 the grass.
    explicit DemoScreen(int region = 0);

    void create() override;
    void update(double elapsed) override;

private:
    void hit(double x, double y);

    int region_;
    std::shared_ptr<engine::Group<DemoBug>> walkers_;
    std::shared_ptr<engine::Group<DemoBug>> flyers_;
    std::shared_ptr<engine::Group<DemoExplosion>> explosions_;
    std::shared_ptr<engine::Sprite> crosshair_;
};

} // namespace shot
