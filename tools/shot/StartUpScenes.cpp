/*
 * Registers two scenes that run the game's own start-up code with a load budget of one. The
 * headless loop polls assets once per step, so loading advances visibly frame by frame.
 * "preloader" shows only the loading screen. "startup" runs the whole application load and hands
 * the Application back so it outlives the start call.
 */
#include "StartUpScenes.hpp"

#include "SceneRegistry.hpp"
#include "ScratchFolder.hpp"

#include "ApplicationMain.hpp"
#include "ManifestResources.hpp"
#include "Preloader.hpp"
#include "engine/Globals.hpp"
#include "engine/assets/AssetRegistry.hpp"

#include <cstdlib>
#include <filesystem>

namespace shot {

void registerStartUpScenes(SceneRegistry& registry) {
    Scene preloader;
    preloader.name = "preloader";
    preloader.description =
        "the loading screen, one asset of the default library per frame (it stays when done)";
    preloader.start = [](engine::GameHost& host) {
        auto assets = brakmor::ManifestResources::init();
        // A budget of 1 with one poll per step lets the 60 steps show the bar moving asset by
        // asset.
        assets->setLoadBudget(1);
        host.globals().assets = assets;
        auto screen = std::make_shared<brakmor::Preloader>();
        screen->addLoad(engine::loadManifestLibrary(*assets));
        // No screen follows the preloader here, so it stays on screen once loading completes.
        host.start(screen);
    };
    preloader.steps = 60;
    preloader.frames = {2, 15, 30, 59};
    registry.add(std::move(preloader));

    Scene startup;
    startup.name = "startup";
    startup.description =
        "the game's start-up, one asset per frame, into the first screen (save in a scratch "
        "folder unless BRAKMOR_SAVE_DIR is set)";
    startup.startKeeping = [](engine::GameHost& host) -> std::shared_ptr<void> {
        // Never the player's own save.
        const auto save = scratchFolder() / "save";
        // The last argument 0 does not overwrite, so a BRAKMOR_SAVE_DIR already set by the caller
        // is kept.
        setenv("BRAKMOR_SAVE_DIR", save.c_str(), 0);
        auto app = std::make_shared<brakmor::Application>();
        app->assets = brakmor::ManifestResources::init();
        app->assets->setLoadBudget(1);
        brakmor::ApplicationMain::load(*app, host);
        // The returned pointer is held by the runner for the whole scene, which keeps the
        // application and its assets alive.
        return app;
    };
    startup.steps = 70;
    // Steps count from 0, so 69 is the picture after the last of the 70 steps.
    startup.frames = {10, 30, 69};
    registry.add(std::move(startup));
}

} // namespace shot
