#pragma once

#include "engine/Group.hpp"
#include "engine/Screen.hpp"
#include "engine/input/ActionSet.hpp"
#include "play/AbstractShield.hpp"

#include <memory>

namespace shot {

/// A beach run between waves 3 and 4, frozen under the build phase: plain sand with the sea on the
/// enemies' side, the castle column at the right (a few castles worn, one gone) and two castles built in an
/// earlier phase. After its first update it opens the build phase with 37 points, as the beach play screen
/// does once its music has faded.
class BeachBuildBackdrop : public engine::Screen {
public:
    void create() override;
    void update(double elapsed) override;

private:
    std::shared_ptr<engine::Group<brakmor::AbstractShield>> castles_;
    std::shared_ptr<engine::ActionSet> actions_;
    bool opened_ = false;
};

} // namespace shot
