#pragma once

#include "Application.hpp"
#include "GameConstants.hpp"
#include "engine/data/Record.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brakmor {

/// The program's entry. The window belongs to our game host, so the host is made with the window, runs
/// the loading screen first and later switches to the game's first screen (Main::onLoaded); there is no
/// separate stage to hand the document root to.
/// Start-up in order: the asset registry (ManifestResources), the window settings (defaults, then the
/// configuration, then the "--window-" command-line options), the window with the loading screen, the
/// load of the default library; when it has loaded, `start` makes the document root (DocumentClass).
class ApplicationMain {
public:
    /// The project's meta entries, in the order they are set.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> META = {{
        {"build", "116"},
        {"company", kCompany},
        {"file", kProductFile},
        {"name", "Brakmor"},
        {"packageName", "com.example.Brakmor"},
        {"version", kVersion},
    }};
    /// The meta entry `key`; empty when there is none.
    static std::string_view meta(std::string_view key);

    /// Runs the game with the command line `args` (without the program name) and returns the exit code of
    /// the game loop; an error that escapes is reported in a message box titled "Error" and gives -1.
    static int main(const std::vector<std::string>& args);

    /// Makes the application: the asset registry from `config` (none: the defaults), the window from
    /// the window settings, the loading screen, and starts loading the default library. Headless: no
    /// window and no sound (tests). Throws when the window cannot be made.
    static std::unique_ptr<Application> create(const engine::data::Record& config = nullptr,
                                               const std::vector<std::string>& args = {},
                                               bool headless = false);

    /// The host settings for `window`: the game host's fixed settings with the window's on top.
    static engine::HostConfig hostConfig(const WindowAttributes& window, bool headless);

    /// Puts the loading screen on `host`, hands it the asset registry of `app`, starts loading the
    /// preloaded libraries and has the loading screen's completion call `start(app)`.
    static void load(Application& app, engine::GameHost& host);

    /// The loading screen has finished: makes the document root.
    static void start(Application& app);
};

} // namespace brakmor
