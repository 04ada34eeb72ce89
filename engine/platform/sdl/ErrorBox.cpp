/*
 * Reports an error on standard error and, when a display seems to exist, also in an SDL message
 * box whose text errorBoxText fits to the screen's width.
 */
#include "engine/platform/ErrorBox.hpp"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace engine {

namespace {

// False for SDL's dummy and offscreen video drivers; otherwise true only when an X11 or Wayland
// display variable is set and not empty. Both checks go by the environment alone.
bool displayAvailable() {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) {
        if (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)
            return false;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

/// The width of the screen the box will show on (the first display's usable area); 1024 when it cannot
/// be told.
int screenWidth() {
    // Video is started only for this query and stopped again only if it was not already running,
    // so a running game's video subsystem is left as it was.
    const bool started = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return 1024;
    SDL_Rect bounds{};
    const bool known = SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0;
    if (!started)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return known ? bounds.w : 1024;
}

} // namespace

void showErrorBox(const std::string& title, const std::string& text) {
    // The text goes to standard error first, so it is kept even when no box can be shown.
    std::cerr << title << ": " << text << std::endl;
    if (displayAvailable()) {
        const std::string shown = errorBoxText(text, screenWidth());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), shown.c_str(), nullptr);
    }
}

} // namespace engine
