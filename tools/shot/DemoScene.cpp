#include "DemoScene.hpp"

#include "DemoScreen.hpp"
#include "GameAssets.hpp"
#include "SceneRegistry.hpp"

#include "engine/Globals.hpp"
#include "engine/Random.hpp"

namespace shot {

void registerDemoScene(SceneRegistry& registry) {
    Scene demo;
    demo.name = "demo";
    demo.description =
        "bugs from the generated sheets; click hits, Space / Escape the overlay, Enter fades to "
        "the other region";
    demo.start = [](engine::GameHost& host) {
        engine::Globals& g = host.globals();
        g.assets = loadGameAssets();
        g.random->seed(7); // the same crowd on every run
        const auto fade = engine::Transition::fade(0xFF000000, 0.2);
        g.setDefaultTransitions(fade, fade);
        host.start(std::make_shared<DemoScreen>(0));
    };
    demo.steps = 150;
    demo.frames = {6, 32, 38, 52, 72, 101, 113, 140};
    // The clicks wait the half second after the start in which the game's buttons take no press.
    demo.input = "2 mouse 300 200; 30 click 300 200; 34 click 306 204; 40 key space tap; 80 key escape tap; "
                 "95 key enter tap;"
                 "120 mouse 520 300";
    registry.add(std::move(demo));
}

} // namespace shot
