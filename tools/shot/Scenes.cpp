#include "DemoScene.hpp"
#include "EnemiesScene.hpp"
#include "GameOverScene.hpp"
#include "LayoutSampleScene.hpp"
#include "SceneRegistry.hpp"
#include "StageScene.hpp"
#include "StartUpScenes.hpp"

namespace shot {

void registerScenes(SceneRegistry& registry) {
    registerDemoScene(registry);
    registerLayoutSampleScene(registry);
    registerEnemiesScene(registry);
    registerStageScene(registry);
    registerGameOverScenes(registry);
    registerStartUpScenes(registry);
    // Scenes of the game (main menu, a run, ...) are added here as they come.
}

} // namespace shot
