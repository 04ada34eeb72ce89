#pragma once

#include "engine/Group.hpp"
#include "engine/Screen.hpp"
#include "play/RouteContext.hpp"

#include <memory>

namespace shot {

/// A run between two stages, frozen under the route choice: the dark region's backdrop, a worn shield
/// wall, the main turret with one AI turret above it, and a route map ten picks into the run (through the
/// snow ring and back, leaving a portal behind). After its first update it opens the route choice, as the
/// play screen does once the music has faded.
class RouteBackdrop : public engine::Screen {
public:
    void create() override;
    void update(double elapsed) override;

private:
    brakmor::RouteContext context_;
    bool opened_ = false;
};

} // namespace shot
