/*
 * Registers the scene "enemies", which loads the game's assets and starts EnemiesScreen, with 120
 * steps and the frames 14, 30, 45 and 100.
 */
#include "EnemiesScene.hpp"

#include "EnemiesScreen.hpp"
#include "GameAssets.hpp"
#include "SceneRegistry.hpp"

#include "engine/Globals.hpp"

namespace shot {

void registerEnemiesScene(SceneRegistry& registry) {
    Scene enemies;
    enemies.name = "enemies";
    enemies.description =
        "the enemy kinds walking over the dark backdrop; the beam burns the hornet, then the "
        "scarab; a defence cell holds the spider";
    enemies.start = [](engine::GameHost& host) {
        // The assets must be in the globals before the screen starts, since its create reads them.
        host.globals().assets = loadGameAssets();
        host.start(std::make_shared<EnemiesScreen>());
    };
    enemies.steps = 120;
    enemies.frames = {14, 30, 45, 100};
    registry.add(std::move(enemies));
}

} // namespace shot
