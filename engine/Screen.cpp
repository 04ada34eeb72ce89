/*
 * Gives screens their transitions and their teardown, and queues overlay open and close requests
 * for the host to apply.
 */
#include "engine/Screen.hpp"

#include "engine/Globals.hpp"
#include "engine/OverlayScreen.hpp"
#include "engine/input/InputRegistry.hpp"

namespace engine {

namespace {

// An explicit transition wins. Otherwise the framework's current defaults apply, or none if no
// globals exist.
Transition orDefault(const std::optional<Transition>& given, bool in) {
    if (given)
        return *given;
    if (const Globals* g = Globals::find())
        return in ? g->defaultTransitionIn() : g->defaultTransitionOut();
    return Transition::none();
}

} // namespace

Screen::Screen() : Screen(std::nullopt, std::nullopt) {}

Screen::Screen(std::optional<Transition> transitionIn, std::optional<Transition> transitionOut)
    : transitionIn_(orDefault(transitionIn, true)), transitionOut_(orDefault(transitionOut, false)) {}

Screen::~Screen() = default;

void Screen::destroy() {
    // This flag makes destroy run only once, even if it is called again or reached through an
    // overlay chain.
    if (destroyed_)
        return;
    destroyed_ = true;
    pendingOverlay_.reset();
    closeRequested_ = false;
    if (overlay_) {
        // The overlay is detached before it is destroyed, so its `close` finds no parent and its
        // close callback never runs.
        auto open = std::move(overlay_);
        overlay_.reset();
        open->parent_ = nullptr;
        open->destroy();
    }
    // Tweens, timers and inputs owned by this screen are dropped so that none of their callbacks
    // outlive it.
    if (Globals* g = Globals::find()) {
        g->tweens().cancelOwnedBy(this);
        g->timers().cancelOwnedBy(this);
        if (g->inputs)
            g->inputs->removeOwnedBy(this);
    }
    // The group's members are released last, after everything that might still refer to them.
    Group<Basic>::destroy();
}

void Screen::openOverlay(std::shared_ptr<OverlayScreen> overlay, std::function<void()> onClose) {
    // A request made after destroy is ignored, so a dead screen never gains an overlay.
    if (!overlay || destroyed_)
        return;
    // An empty `onClose` keeps any close callback the overlay already has.
    if (onClose)
        overlay->closeCallback = std::move(onClose);
    pendingOverlay_ = std::move(overlay);
}

void Screen::closeOverlay() {
    // This only sets a flag; the host closes the overlay at the end of the step.
    if (overlay_)
        closeRequested_ = true;
}

} // namespace engine
