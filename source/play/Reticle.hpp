#pragma once

#include "engine/Group.hpp"
#include "engine/Sprite.hpp"
#include "engine/input/AnalogAction.hpp"

#include <array>
#include <memory>

namespace brakmor {

/// The aim marker: the reticle image with its aim point (25, 29) on the aim point, and a power meter of
/// three lines around it whose length shows `val`. The members stand at the position of `position` (where
/// the pointer stands) from construction on and are placed there again on every step, so the reticle also
/// catches up with a pointer that moved while it was not updated; the meter is redrawn every step. The owner
/// writes `val` before the next update.
class Reticle : public engine::Group<engine::Sprite> {
public:
    static constexpr const char* IMAGE = "assets/images/reticle.png";
    static constexpr int METER_WIDTH = 60;
    static constexpr int METER_HEIGHT = 54;
    /// Opaque blue (0xAARRGGBB).
    static constexpr std::uint32_t METER_COLOUR = 0xFF0000FF;
    static constexpr double METER_THICKNESS = 2;

    /// Needs the host's asset registry (the image is loaded here). A null action never moves it.
    explicit Reticle(std::shared_ptr<engine::AnalogAction> position);

    /// The meter's segments as [x, y, dx, dy]: start point and extent at full length, in meter pixels.
    std::array<std::array<int, 4>, 3> meterPos{{{19, 48, 22, 0}, {23, 17, -10, 19}, {37, 17, 10, 19}}};
    std::shared_ptr<engine::Sprite> meter;
    std::shared_ptr<engine::AnalogAction> position;
    /// The value shown, 0 to 1 (the laser power); each line is drawn at `val` times its length about its
    /// own midpoint.
    double val = 1.0;

    void update(double elapsed) override;
    /// Places every member at the present position of `position` (nothing without one).
    void moveToPosition();
};

} // namespace brakmor
