#pragma once

#include "TextCatalogue.hpp"
#include "engine/GameHost.hpp"

#include <memory>
#include <string_view>

namespace brakmor {

/// The document root: made once the default library has loaded. Its construction loads the save slot and
/// starts the text catalogue; when the texts have loaded, `onLoaded` brings the game host (already running
/// the loading screen, since the host owns the window) up to the saved settings, starts the update check
/// and asks for the first screen. After that it does nothing more.
class Main {
public:
    /// The game host's fixed settings: the logical playfield and the frame rates.
    static constexpr int WIDTH = 853;
    static constexpr int HEIGHT = 480;
    static constexpr int UPDATES_PER_SECOND = 60;
    static constexpr int DRAWS_PER_SECOND = 60; // the host draws once per frame that updated
    static constexpr std::string_view LOCALE = "en-GB";

    /// The game's one text catalogue; set by the construction and never replaced.
    static std::shared_ptr<TextCatalogue> tongue;

    /// A host configuration with the game host's fixed settings (the window settings come on top).
    static engine::HostConfig hostConfig();

    /// Needs a live game host with the asset registry in its globals (the default library loaded).
    Main();
    virtual ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    /// The catalogue's completion: applies the saved settings and asks for the first screen.
    void onLoaded();
};

} // namespace brakmor
