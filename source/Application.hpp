#pragma once

#include "DocumentClass.hpp"
#include "Preloader.hpp"
#include "WindowAttributes.hpp"
#include "engine/GameHost.hpp"
#include "engine/assets/AssetRegistry.hpp"

#include <memory>

namespace brakmor {

/// The application object that ApplicationMain::create makes: what the game's start-up keeps alive until
/// the program ends. Members are released in reverse order: the document root, the loading screen, then the
/// host (window, screens, sound), then the assets.
struct Application {
    std::shared_ptr<engine::AssetRegistry> assets;
    WindowAttributes window;
    /// The game host with the window; none when the start-up runs on a host made elsewhere (tools).
    std::unique_ptr<engine::GameHost> host;
    std::shared_ptr<Preloader> preloader;
    std::unique_ptr<DocumentClass> document;
};

} // namespace brakmor
