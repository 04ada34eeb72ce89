/*
 * Brings the game up: builds the asset registry, merges the window settings, makes the game host
 * and queues the preloaded libraries behind a loading screen. main calls create, which calls
 * hostConfig and load; start runs later, from the loader's completion. The loader's callback holds
 * the Application by reference, so the Application must outlive the host's run.
 */
#include "ApplicationMain.hpp"

#include "ManifestResources.hpp"
#include "WindowOptions.hpp"
#include "engine/Globals.hpp"
#include "engine/RunGuarded.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/assets/FileLibrary.hpp"
#include "play/PlayState.hpp"

#include <iostream>
#include <stdexcept>

namespace brakmor {

// Index 4 is the package name. The build fails if that name stops starting with the maker
// identifier, or if a reordering puts another entry at index 4.
static_assert(ApplicationMain::META[4].second.starts_with(kMakerIdentifier));

// Linear search: the first matching name wins, and an unknown key gives an empty view.
std::string_view ApplicationMain::meta(std::string_view key) {
    for (const auto& [name, value] : META)
        if (name == key)
            return value;
    return {};
}

int ApplicationMain::main(const std::vector<std::string>& args) {
    return engine::runGuarded([&] {
        // The application lives until the lambda returns, which keeps the host, the loader and the
        // document alive for the whole run.
        const auto app = create(nullptr, args);
        return app->host->run();
    });
}

std::unique_ptr<Application> ApplicationMain::create(const engine::data::Record& config,
                                                     const std::vector<std::string>& args, bool headless) {
    auto app = std::make_unique<Application>();
    app->assets = ManifestResources::init(config);

    // The window settings: ours, then the configuration's, then the command line's.
    app->window = WindowAttributes{};
    // The command line is applied after the configuration, so it wins where both set a value.
    // Problems from either source are only printed, never fatal.
    std::vector<std::string> problems = WindowOptions::applyConfig(app->window, config);
    for (std::string& problem : WindowOptions::applyCommandLine(app->window, args))
        problems.push_back(std::move(problem));
    for (const std::string& problem : problems)
        std::cerr << "Start-up: " << problem << '\n';

    app->host = std::make_unique<engine::GameHost>(hostConfig(app->window, headless));
    load(*app, *app->host);
    return app;
}

engine::HostConfig ApplicationMain::hostConfig(const WindowAttributes& window, bool headless) {
    engine::HostConfig config = Main::hostConfig();
    engine::DisplayConfig& display = config.display;
    display.title = window.title;
    display.windowWidth = window.width;
    display.windowHeight = window.height;
    display.x = window.x;
    display.y = window.y;
    display.fullscreen = window.fullscreen;
    display.borderless = window.borderless;
    display.resizable = window.resizable;
    display.maximised = window.maximised;
    display.minimised = window.minimised;
    display.hidden = window.hidden;
    display.alwaysOnTop = window.alwaysOnTop;
    display.allowHighDpi = window.allowHighDpi;
    display.vsync = window.context.vsync;
    display.hardware = window.context.hardware;
    display.headless = headless;
    return config;
}

// The registry goes into the globals first, because Main's constructor throws without it. A named
// library that is not yet registered gets a file library from its manifest path, and a name with
// no manifest throws. The host starts only after every load has been queued.
void ApplicationMain::load(Application& app, engine::GameHost& host) {
    engine::Globals& g = host.globals();
    g.assets = app.assets;
    g.sound->setAssets(app.assets.get());

    app.preloader = std::make_shared<Preloader>();
    app.preloader->onComplete = [&app] { start(app); };
    for (const auto& library : ManifestResources::preloadLibraries)
        app.preloader->addLoad(app.assets->loadLibrary(library->name()));
    for (const std::string& name : ManifestResources::preloadLibraryNames) {
        if (!app.assets->library(name)) {
            const auto manifest = ManifestResources::manifestPaths.find(name);
            if (manifest == ManifestResources::manifestPaths.end())
                throw std::logic_error("Start-up: no manifest for the library \"" + name + "\"");
            app.assets->addLibrary(
                std::make_shared<engine::FileLibrary>(name, manifest->second, app.assets->rootPath()));
        }
        app.preloader->addLoad(app.assets->loadLibrary(name));
    }
    host.start(app.preloader);
}

void ApplicationMain::start(Application& app) {
    // A second completion must not make a second document root.
    if (app.document)
        return;
    PlayState::checkStages();
    app.document = std::make_unique<DocumentClass>();
}

} // namespace brakmor
