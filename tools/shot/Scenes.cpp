#include "DemoScene.hpp"
#include "LayoutSampleScene.hpp"
#include "EnemiesScene.hpp"
#include "SceneRegistry.hpp"

namespace shot {

void registerScenes(SceneRegistry& registry) {
    registerDemoScene(registry);
    registerLayoutSampleScene(registry);
    registerEnemiesScene(registry);
    // Scenes of the game (main menu, a run, ...) are added here as they come.
}

} // namespace shot
