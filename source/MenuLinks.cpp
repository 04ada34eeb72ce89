#include "MenuLinks.hpp"

namespace brakmor {

std::shared_ptr<engine::Screen> MenuLinks::newPlayState() {
    // PLAY SCREEN: return std::make_shared<PlayState>() once the normal play screen exists.
    return nullptr;
}

std::shared_ptr<engine::Screen> MenuLinks::newBeachEvent() {
    // BEACH EVENT: return a new EventLibraryLoadState for the library "beach" whose producer makes a new
    // BeachPlayState, once the beach event exists.
    return nullptr;
}

bool MenuLinks::updateChecked() {
    // UPDATE CHECK: return UpdateUtils::checked once the update check exists.
    return false;
}

bool MenuLinks::updateAvailable() {
    // UPDATE CHECK: return UpdateUtils::updateAvailable() once the update check exists.
    return false;
}

} // namespace brakmor
