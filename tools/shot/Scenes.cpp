#include "BeachScenes.hpp"
#include "BossScenes.hpp"
#include "DemoScene.hpp"
#include "EnemiesScene.hpp"
#include "GameOverScene.hpp"
#include "LayoutSampleScene.hpp"
#include "MenuScenes.hpp"
#include "RouteScene.hpp"
#include "RunScene.hpp"
#include "SceneRegistry.hpp"
#include "StageScene.hpp"
#include "StartUpScenes.hpp"

namespace shot {

void registerScenes(SceneRegistry& registry) {
    registerDemoScene(registry);
    registerLayoutSampleScene(registry);
    registerEnemiesScene(registry);
    registerMenuScenes(registry);
    registerStageScene(registry);
    registerBossScenes(registry);
    registerGameOverScenes(registry);
    registerRouteScene(registry);
    registerStartUpScenes(registry);
    registerRunScene(registry);
    registerBeachScenes(registry);
    // Scenes of the game (main menu, a run, ...) are added here as they come.
}

} // namespace shot
