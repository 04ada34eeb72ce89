#pragma once

#include "engine/Key.hpp"

#include <bitset>
#include <cstddef>

namespace engine {

class InputState;

/// Keeps the mouse buttons that the game thinks held in step with the device when the window system's
/// events miss a release (one taken by another program holding the pointer, or made outside the window
/// while it had no focus). The event source keeps a record of the buttons of its own, built from the same
/// events, and a missed release leaves both records held: the laser would fire on, and the source, taking
/// the next press for a repeat of the held button, would report only its release, so the click it ends
/// would do nothing. The platform hands `match` both records' view and the device's after every poll of
/// events while a button is held or a press is awaited (`awaitingPress`).
class MouseButtonSync {
public:
    using Buttons = std::bitset<static_cast<std::size_t>(MouseButton::Count)>;

    /// `reported`: the buttons that the event source's record holds; `device`: the buttons held on the
    /// device now. A button held in `input` that the device does not hold is released there, by a release
    /// made up (InputState::loseMouseButton: it ends the press without a click). A button
    /// that the device holds while the event source's record is stale (it held the button when the device
    /// did not, and has not let go since) is pressed in `input`: the source will not report that press.
    void match(InputState& input, Buttons reported, Buttons device);

    /// Whether some button's record is stale, so that only `match` can see its next press.
    bool awaitingPress() const { return stale_.any(); }

private:
    Buttons stale_;
};

} // namespace engine
