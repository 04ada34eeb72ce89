#include "engine/platform/ErrorBox.hpp"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace engine {

namespace {

bool displayAvailable() {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) {
        if (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)
            return false;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace

void showErrorBox(const std::string& title, const std::string& text) {
    std::cerr << title << ": " << text << std::endl;
    if (displayAvailable())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

} // namespace engine
