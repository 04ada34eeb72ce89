#include "engine/input/MouseButtonSync.hpp"

#include "engine/InputState.hpp"

namespace engine {

void MouseButtonSync::match(InputState& input, Buttons reported, Buttons device) {
    for (std::size_t i = 0; i < stale_.size(); ++i) {
        const auto button = static_cast<MouseButton>(i);
        if (!reported[i])
            stale_[i] = false; // the source has let go: it reports the next press itself
        else if (!device[i])
            stale_[i] = true;
        if (!device[i] && input.mouseHeld(button))
            input.loseMouseButton(button); // where the player let go is not known: it clicks nothing
        else if (device[i] && stale_[i] && !input.mouseHeld(button))
            input.onMouseButton(button, true);
    }
}

} // namespace engine
