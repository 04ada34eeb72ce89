#include "EnemiesScene.hpp"

#include "EnemiesScreen.hpp"
#include "SceneRegistry.hpp"

#include "EmbeddedAssets.hpp"
#include "engine/Globals.hpp"
#include "engine/assets/AssetRegistry.hpp"

#include <filesystem>
#include <stdexcept>

namespace shot {

namespace {

/// The default library from the game folder beside the tool, loaded before the first step.
void loadDefaultLibrary(engine::GameHost& host) {
    brakmor_register_embedded_assets();
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    auto registry = std::make_shared<engine::AssetRegistry>(folder.string());
    host.globals().assets = registry;
    auto pending = engine::loadManifestLibrary(*registry);
    while (!pending->settled())
        registry->poll();
    if (pending->isError())
        throw std::runtime_error(pending->error());
}

} // namespace

void registerEnemiesScene(SceneRegistry& registry) {
    Scene enemies;
    enemies.name = "enemies";
    enemies.description =
        "the enemy kinds walking over the dark backdrop; the beam burns the hornet, then the "
        "scarab; a defence cell holds the spider";
    enemies.start = [](engine::GameHost& host) {
        loadDefaultLibrary(host);
        host.start(std::make_shared<EnemiesScreen>());
    };
    enemies.steps = 120;
    enemies.frames = {14, 30, 45, 100};
    registry.add(std::move(enemies));
}

} // namespace shot
