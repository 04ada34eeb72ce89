#pragma once

#include "engine/InputState.hpp"
#include "engine/Key.hpp"

#include <functional>

namespace engine {

/// The mouse pointer as the game sees it: its position in whole logical playfield pixels (the pixel under
/// the pointer; the letterbox bars lie outside the playfield), its buttons and wheel from the step's
/// snapshot, and its visibility. We draw no pointer of our own: the system cursor shows while the pointer
/// is visible and the game has turned the system cursor on; until then no pointer shows. The mouse is the
/// one way to show or hide the pointer, and every call reaches the display, even one that changes nothing
/// here: what the display shows can never drift from what the mouse says.
class Mouse {
public:
    /// Called with whether the system cursor should show now; once at construction, then on every call of
    /// setVisible, show, hide and useSystemCursor.
    using CursorHook = std::function<void(bool shown)>;

    /// Reads `input`, which must outlive the mouse (the host owns both).
    Mouse(const InputState& input, CursorHook applyCursor);

    double x() const;
    double y() const;
    bool pressed(MouseButton button = MouseButton::Left) const { return input_.mouseDown(button); }
    bool justPressed(MouseButton button = MouseButton::Left) const { return input_.mouseJustPressed(button); }
    bool justReleased(MouseButton button = MouseButton::Left) const {
        return input_.mouseJustReleased(button);
    }
    double wheel() const { return input_.wheel(); }

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    bool systemCursor() const { return systemCursor_; }
    /// Lets the pointer use the system cursor.
    void useSystemCursor(bool on = true);

    /// Whether the system cursor shows now.
    bool cursorShown() const { return visible_ && systemCursor_; }

private:
    void apply() const;

    const InputState& input_;
    CursorHook applyCursor_;
    bool visible_ = true;
    bool systemCursor_ = false;
};

} // namespace engine
