/*
 * Connects the menus to the play screens and the update check: the play screens are constructed
 * here, and the update queries forward to UpdateUtils.
 */
#include "MenuLinks.hpp"

#include "play/PlayState.hpp"
#include "play/event/EventLibraryLoadState.hpp"
#include "play/event/beach/BeachPlayState.hpp"
#include "update/UpdateUtils.hpp"

namespace brakmor {

std::shared_ptr<engine::Screen> MenuLinks::newPlayState() {
    return std::make_shared<PlayState>();
}

std::shared_ptr<engine::Screen> MenuLinks::newBeachEvent() {
    // The factory delays building BeachPlayState until the bundle has loaded, and checkStages is
    // handed over for the stage check.
    return std::make_shared<EventLibraryLoadState>(
        "beach", [] { return std::make_shared<BeachPlayState>(); }, BeachPlayState::checkStages);
}

bool MenuLinks::updateChecked() {
    return UpdateUtils::checked();
}

bool MenuLinks::updateAvailable() {
    return UpdateUtils::updateAvailable();
}

} // namespace brakmor
