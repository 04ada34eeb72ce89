/*
 * Makes a screen that holds a single sprite, drawn from the menu backdrop in the shared asset
 * registry.
 */
#include "MainMenuStandIn.hpp"

#include "engine/Globals.hpp"
#include "engine/Sprite.hpp"
#include "engine/assets/AssetRegistry.hpp"

namespace brakmor {

void MainMenuStandIn::create() {
    auto backdrop = std::make_shared<engine::Sprite>();
    backdrop->loadGraphic(engine::G().assets->graphic(BACKDROP));
    add(backdrop);
}

} // namespace brakmor
