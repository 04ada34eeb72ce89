#include "LayoutSampleScene.hpp"

#include "LayoutSampleScreen.hpp"
#include "SampleCatalogue.hpp"
#include "SceneRegistry.hpp"

#include "EmbeddedAssets.hpp"

#include "engine/DefaultFont.hpp"
#include "engine/Globals.hpp"
#include "engine/assets/AssetRegistry.hpp"

#include <filesystem>
#include <stdexcept>

namespace shot {

namespace {

/// The default library of the game folder the tool lies in, loaded at once.
std::shared_ptr<engine::AssetRegistry> gameAssets() {
    const auto folder = std::filesystem::canonical("/proc/self/exe").parent_path();
    brakmor_register_embedded_assets();
    auto registry = std::make_shared<engine::AssetRegistry>(folder.string() + "/");
    engine::registerDefaultFont(*registry);
    auto pending = engine::loadManifestLibrary(*registry);
    while (registry->loading())
        registry->poll();
    std::string error;
    pending->onError([&](const std::string& message) { error = message; });
    if (!error.empty())
        throw std::runtime_error("Cannot load the game's assets: " + error);
    return registry;
}

} // namespace

void registerLayoutSampleScene(SceneRegistry& registry) {
    Scene scene;
    scene.name = "layout-sample";
    scene.description = "the sample layout overlay (title, two buttons, a tooltip) over a play field";
    scene.start = [](engine::GameHost& host) {
        host.globals().assets = gameAssets();
        host.globals().catalogue = std::make_shared<SampleCatalogue>();
        host.start(std::make_shared<LayoutSampleScreen>());
    };
    scene.steps = 40;
    scene.frames = {39};
    scene.input = "10 mouse 470 309";
    registry.add(std::move(scene));
}

} // namespace shot
