#include "MenuLinks.hpp"

#include "update/UpdateUtils.hpp"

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
    return UpdateUtils::checked();
}

bool MenuLinks::updateAvailable() {
    return UpdateUtils::updateAvailable();
}

} // namespace brakmor
