#pragma once

#include "DemoShape.hpp"

#include "engine/OverlayScreen.hpp"

#include <memory>
#include <vector>

namespace shot {

/// The demo's overlay: the default dimming background and a panel with three blank buttons that slides
/// in with a tween. Escape closes it.
class DemoOverlay : public engine::OverlayScreen {
public:
    void create() override;
    void update(double elapsed) override;

private:
    std::vector<std::shared_ptr<DemoShape>> parts_;
};

} // namespace shot
