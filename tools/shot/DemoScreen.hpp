#pragma once

#include "DemoShape.hpp"

#include "engine/Screen.hpp"

#include <memory>

namespace shot {

/// The demo scene's screen: drifting, turning and glowing shapes over scrolling stripes, a cursor that
/// follows the pointer. A click shakes the camera, Space opens the demo overlay, Enter fades to the other
/// colour scheme.
class DemoScreen : public engine::Screen {
public:
    explicit DemoScreen(int scheme = 0);

    void create() override;
    void update(double elapsed) override;

private:
    int scheme_;
    std::shared_ptr<DemoShape> cursor_;
};

} // namespace shot
