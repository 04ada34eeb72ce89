#pragma once

#include "engine/Group.hpp"
#include "engine/input/ActionSet.hpp"
#include "play/AbstractShield.hpp"

#include <memory>

namespace brakmor {

/// What the beach play screen hands to the build phase: a fixed-shape record, so a plain struct.
struct BuildContext {
    using ShieldGroup = engine::Group<AbstractShield>;

    /// Number of waves of the event.
    int waveTotal = 0;
    /// Points available: the play screen's score when the phase begins.
    int points = 0;
    /// The play screen's action set; the build phase adds its aim and build actions to it and removes
    /// them again.
    std::shared_ptr<engine::ActionSet> actionManager;
    /// Waves completed so far (the wave just won).
    int wave = 0;
    /// The play screen's shield group, which holds the sand castles.
    std::shared_ptr<ShieldGroup> castles;
};

} // namespace brakmor
