#pragma once

#include "engine/Sprite.hpp"

namespace shot {

/// A wasp (flies, one hit) or a spider (walks, two hits) from the generated sheets, heading right. It walks
/// back in at the left edge when it reaches the turret's strip; a hit that it survives flashes it white
/// through the colour offsets. `reset` gives it back its speed and health.
class DemoBug : public engine::Sprite {
public:
    enum class Kind { Wasp, Spider };

    DemoBug(Kind kind, double x, double y, double speed);

    void update(double elapsed) override;
    void hurt(double damage) override;
    void reset(double x, double y) override;

    Kind kind() const { return kind_; }

private:
    Kind kind_;
    double speed_;
    double age_ = 0;
    double flashLeft_ = 0;
};

} // namespace shot
