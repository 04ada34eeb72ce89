#pragma once

#include "engine/Screen.hpp"

namespace brakmor {

/// STAND-IN for the main menu, which is not built yet: start-up makes this the first screen in its place.
/// It shows the menu backdrop and nothing else (no buttons, no music); the main menu replaces it, and
/// this file goes then.
class MainMenuStandIn : public engine::Screen {
public:
    static constexpr const char* BACKDROP = "assets/images/bg_menu.png";

    void create() override;
};

} // namespace brakmor
