#pragma once

#include "engine/OverlayScreen.hpp"
#include "engine/Sprite.hpp"

#include <memory>
#include <vector>

namespace shot {

/// The demo's overlay over the default dimming background (0x88000000): a panel drawn into made graphics
/// (gradient, outlines, lines) with a large animated wasp and three blank buttons, sliding in with one
/// tween. Escape closes it.
class DemoOverlay : public engine::OverlayScreen {
public:
    void create() override;
    void update(double elapsed) override;

private:
    std::vector<std::shared_ptr<engine::Sprite>> parts_;
};

} // namespace shot
