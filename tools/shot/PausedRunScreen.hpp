#pragma once

#include "engine/Screen.hpp"

namespace shot {

/// A stand-in for a paused run under the pause overlay: the dark region's field with its shield wall, the
/// turret and a few wasps, standing still. It opens the pause overlay at once.
class PausedRunScreen : public engine::Screen {
public:
    void create() override;
};

} // namespace shot
