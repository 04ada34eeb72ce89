#include "DemoScene.hpp"
#include "EnemiesScene.hpp"
#include "LayoutSampleScene.hpp"
#include "MenuScenes.hpp"
#include "SceneRegistry.hpp"

namespace shot {

void registerScenes(SceneRegistry& registry) {
    registerDemoScene(registry);
    registerLayoutSampleScene(registry);
    registerEnemiesScene(registry);
    registerMenuScenes(registry);
    // Scenes of the game (main menu, a run, ...) are added here as they come.
}

} // namespace shot
