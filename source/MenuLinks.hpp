#pragma once

#include "engine/Screen.hpp"

#include <memory>

namespace brakmor {

/// Where the menus meet parts of the game that are built apart from them: the play screens and the update
/// check. Each is one function here, so connecting a part touches this file only.
class MenuLinks {
public:
    MenuLinks() = delete;

    /// A new normal play screen (no transitions of its own), or nullptr while the game has none: the menus
    /// then stay where they are.
    static std::shared_ptr<engine::Screen> newPlayState();
    /// A new loading screen of the beach bundle ("beach") that checks the bundle's stage files and goes on
    /// to a new beach play screen (no transitions of its own).
    static std::shared_ptr<engine::Screen> newBeachEvent();

    /// The update check has finished for this process (its flag; read once per main menu step).
    static bool updateChecked();
    /// The update check knows a newer build than the running one.
    static bool updateAvailable();
};

} // namespace brakmor
