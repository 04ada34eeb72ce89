#pragma once

#include <optional>
#include <string>

namespace brakmor {

/// The settings the one window is created with. The defaults are the game's own; the start-up
/// configuration and the "--window-" command-line options (WindowOptions) may override them before the
/// window opens. The playfield stays 853 × 480 whatever the window's size: it is fitted in with
/// letterboxing.
struct WindowAttributes {
    std::string title = "Brakmor";
    int width = 853;
    int height = 480;
    /// The window's place on the desktop; none: the system places it.
    std::optional<int> x = std::nullopt;
    std::optional<int> y = std::nullopt;
    bool fullscreen = false; // the saved full-screen setting is applied when the game starts
    bool borderless = false;
    bool resizable = true;
    bool maximised = false;
    bool alwaysOnTop = false;
    bool allowHighDpi = false;
    // Graphics: hardware rendering where there is one, nearest-neighbour scaling, black background.
    bool vsync = false;
};

} // namespace brakmor
