#include "DemoScene.hpp"
#include "EnemiesScene.hpp"
#include "SceneRegistry.hpp"

namespace shot {

void registerScenes(SceneRegistry& registry) {
    registerDemoScene(registry);
    registerEnemiesScene(registry);
    // Scenes of the game (main menu, a run, ...) are added here as they come.
}

} // namespace shot
