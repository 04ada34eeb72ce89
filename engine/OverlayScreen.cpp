/*
 * Builds overlays without transitions and lets an open overlay ask its parent to close it.
 */
#include "engine/OverlayScreen.hpp"

namespace engine {

OverlayScreen::OverlayScreen(std::uint32_t background) : Screen(Transition::none(), Transition::none()) {
    backgroundColour = background;
}

void OverlayScreen::close() {
    // Only the parent's current overlay can raise the close request; an overlay that has already
    // been detached asks nothing.
    if (parent_ && parent_->overlay_.get() == this)
        parent_->closeRequested_ = true;
}

} // namespace engine
