#include "DemoScene.hpp"
#include "EnemiesScene.hpp"
#include "GameOverScene.hpp"
#include "LayoutSampleScene.hpp"
#include "MenuScenes.hpp"
#include "SceneRegistry.hpp"
#include "StartUpScenes.hpp"

namespace shot {

void registerScenes(SceneRegistry& registry) {
    registerDemoScene(registry);
    registerLayoutSampleScene(registry);
    registerEnemiesScene(registry);
    registerMenuScenes(registry);
    registerGameOverScenes(registry);
    registerStartUpScenes(registry);
    // Scenes of the game (main menu, a run, ...) are added here as they come.
}

} // namespace shot
