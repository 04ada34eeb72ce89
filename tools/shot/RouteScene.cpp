#include "RouteScene.hpp"

#include "GameAssets.hpp"
#include "RouteBackdrop.hpp"
#include "SceneRegistry.hpp"

#include "TextCatalogue.hpp"
#include "engine/Globals.hpp"
#include "engine/Random.hpp"

#include <memory>

namespace shot {

void registerRouteScene(SceneRegistry& registry) {
    Scene scene;
    scene.name = "route";
    scene.description =
        "the route choice ten picks into a run: path, portal, offered cells, buffs and a tooltip";
    scene.start = [](engine::GameHost& host) {
        host.globals().assets = loadGameAssets();
        auto texts = std::make_shared<brakmor::TextCatalogue>();
        texts->init(*host.globals().assets, "en-GB", {});
        host.globals().catalogue = texts;
        host.globals().random->seed(3); // the same options every run
        host.start(std::make_shared<RouteBackdrop>());
    };
    scene.steps = 30;
    scene.frames = {4, 29};
    // The pointer rests on the offered cell right of the player's: its tooltip shows.
    scene.input = "10 mouse 451 233";
    registry.add(std::move(scene));
}

} // namespace shot
