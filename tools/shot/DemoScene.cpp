#include "DemoScene.hpp"

#include "DemoScreen.hpp"
#include "SceneRegistry.hpp"

#include "engine/Globals.hpp"

namespace shot {

void registerDemoScene(SceneRegistry& registry) {
    Scene demo;
    demo.name = "demo";
    demo.description =
        "shapes, a click shake, the overlay (Space / Escape) and a fade to the other scheme (Enter)";
    demo.start = [](engine::GameHost& host) {
        const auto fade = engine::Transition::fade(0xFF000000, 0.2);
        host.globals().setDefaultTransitions(fade, fade);
        host.start(std::make_shared<DemoScreen>(0));
    };
    demo.steps = 150;
    demo.frames = {10, 21, 44, 70, 101, 107, 113, 140};
    demo.input = "5 mouse 420 250; 20 click 420 250; 40 key space tap; 80 key escape tap; 95 key enter tap;"
                 "120 mouse 600 120";
    registry.add(std::move(demo));
}

} // namespace shot
