#include "BossScenes.hpp"

#include "GameAssets.hpp"
#include "SceneRegistry.hpp"
#include "StageScreen.hpp"

#include "engine/Globals.hpp"
#include "engine/Random.hpp"
#include "play/BossEnemySpawner.hpp"
#include "play/DeadEndEnemySpawner.hpp"

#include <memory>
#include <string>

namespace shot {

namespace {

template <class Spawner>
void addScene(SceneRegistry& registry, std::string name, std::string description, std::string backdrop) {
    Scene scene;
    scene.name = std::move(name);
    scene.description = std::move(description);
    scene.start = [backdrop](engine::GameHost& host) {
        host.globals().assets = loadGameAssets();
        host.globals().random->seed(12); // the same fight every run
        host.start(std::make_shared<StageScreen>(backdrop, [] {
            return std::make_shared<Spawner>(nullptr, std::make_shared<brakmor::Buffs>(1, 1, 1, 1));
        }));
    };
    scene.steps = 900;
    scene.frames = {2, 120, 330, 600, 899};
    registry.add(std::move(scene));
}

} // namespace

void registerBossScenes(SceneRegistry& registry) {
    addScene<brakmor::BossEnemySpawner>(registry, "boss",
                                        "the centipede crawling and shedding segments while wasps come in",
                                        "assets/images/bg_e.png");
    addScene<brakmor::DeadEndEnemySpawner>(registry, "deadend",
                                           "the giant spider walking in between two lanes of spiders",
                                           "assets/images/bg_a.png");
}

} // namespace shot
