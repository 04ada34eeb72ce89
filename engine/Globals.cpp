/*
 * Keeps one pointer to the live Globals, so that G() and find() can reach it, and forwards
 * full-screen, press checks, screen switches and quitting to the owning host. Constructing a
 * second Globals while one is live throws.
 */
#include "engine/Globals.hpp"

#include "engine/GameHost.hpp"

#include <stdexcept>

namespace engine {

namespace {
Globals* live = nullptr;
}

Globals::Globals(GameHost& host, int width, int height)
    : host_(host), width_(width), height_(height), camera_(width, height), tweens_(&owners_),
      timers_(&owners_) {
    if (live)
        throw std::logic_error("A game host is already running");
    live = this;
}

Globals::~Globals() {
    if (live == this)
        live = nullptr;
}

Globals* Globals::find() {
    return live;
}

Globals& G() {
    if (!live)
        throw std::logic_error("No game host is running");
    return *live;
}

void Globals::setFullscreen(bool on) {
    // The flag is stored before the host applies it, so fullscreen() already reports the new value
    // during applyFullscreen.
    fullscreen_ = on;
    host_.applyFullscreen(on);
}

bool Globals::takesPressAt(Point at) const {
    return host_.takesPressAt(at);
}

void Globals::switchScreen(std::shared_ptr<Screen> next) {
    host_.requestSwitch(std::move(next));
}

void Globals::quit(int exitCode) {
    host_.requestQuit(exitCode);
}

} // namespace engine
