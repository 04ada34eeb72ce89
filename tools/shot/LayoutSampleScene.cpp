/*
 * Registers "layout-sample". Its start loads the game assets, registers the default font with
 * them, installs the small sample catalogue and then starts the sample screen, which opens the
 * overlay itself.
 */
#include "LayoutSampleScene.hpp"

#include "LayoutSampleScreen.hpp"
#include "SampleCatalogue.hpp"
#include "SceneRegistry.hpp"

#include "GameAssets.hpp"

#include "engine/DefaultFont.hpp"
#include "engine/Globals.hpp"

namespace shot {

void registerLayoutSampleScene(SceneRegistry& registry) {
    Scene scene;
    scene.name = "layout-sample";
    scene.description = "the sample layout overlay (title, two buttons, a tooltip) over a play field";
    scene.start = [](engine::GameHost& host) {
        auto assets = loadGameAssets();
        engine::registerDefaultFont(*assets);
        host.globals().assets = std::move(assets);
        host.globals().catalogue = std::make_shared<SampleCatalogue>();
        host.start(std::make_shared<LayoutSampleScreen>());
    };
    scene.steps = 40;
    scene.frames = {39};
    // At step 10 the pointer moves to (470, 309); frame 39 is the last of the 40 steps.
    scene.input = "10 mouse 470 309";
    registry.add(std::move(scene));
}

} // namespace shot
