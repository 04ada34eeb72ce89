#include "MenuLinks.hpp"

#include "play/PlayState.hpp"
#include "update/UpdateUtils.hpp"

namespace brakmor {

std::shared_ptr<engine::Screen> MenuLinks::newPlayState() {
    return std::make_shared<PlayState>();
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
