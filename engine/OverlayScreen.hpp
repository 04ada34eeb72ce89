#pragma once

#include "engine/Screen.hpp"

#include <functional>

namespace engine {

/// A screen opened over a screen or over another overlay; its background (default 0x88000000) is drawn
/// over what lies below. `close` asks its parent to close it at the end of the step: the close callback
/// runs, then the overlay is destroyed. An overlay destroyed because its parent went away is not closed:
/// its callback does not run. Overlays have no transitions.
class OverlayScreen : public Screen {
public:
    explicit OverlayScreen(std::uint32_t backgroundColour = 0x88000000);

    /// Runs when the overlay has been closed, before it is destroyed.
    std::function<void()> closeCallback;
    /// While this overlay is open (with whatever is opened over it), the screens and overlays below it stand
    /// still as a whole: their tweens, timers and the camera shake wait, and go on from where they stood when
    /// it closes. Set it before the overlay opens. Other overlays leave those running (a screen's music
    /// fades under them).
    bool freezesBelow = false;

    void close();
    /// The screen or overlay it is open over; nullptr before it opens and after it closes.
    Screen* parent() const { return parent_; }

private:
    friend class GameHost;
    friend class Screen;
    Screen* parent_ = nullptr;
};

} // namespace engine
