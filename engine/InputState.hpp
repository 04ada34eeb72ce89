#pragma once

#include "engine/Key.hpp"
#include "engine/Letterbox.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// One press or release of a mouse button or a finger, where the pointer was when it came (logical
/// playfield pixels). A release that the player did not make (`madeUp`: the window lost focus, or the
/// platform found the device up after a release it never reported) ends a press without clicking.
struct PointerEdge {
    bool down = false;
    bool madeUp = false;
    double x = 0, y = 0;
};

/// One finger on the screen, in logical playfield coordinates.
struct TouchPoint {
    std::int64_t id = 0;
    double x = 0, y = 0;
    bool pressed = false;      // down at the step
    bool justPressed = false;  // came down since the previous step
    bool justReleased = false; // lifted since the previous step (then `pressed` is false)
    /// Its presses and releases since the previous step, in the order they came.
    std::vector<PointerEdge> edges;
};

/// The raw input of one update step: keys, mouse and touches. The platform feeds events (and tests or
/// tools script them) between steps; `beginStep` turns them into the snapshot that the whole step reads.
/// A press and a release that both arrive between two steps count as just pressed and just released in
/// the same step; what reads presses rather than states (buttons) finds every press and release of the
/// mouse buttons and fingers in order in their edges. Window coordinates are mapped through the letterbox;
/// scripted ones are logical already.
class InputState {
public:
    InputState();

    // --- what a step reads ----------------------------------------------------------------------
    bool keyDown(Key key) const { return keys_[index(key)].down; }
    bool keyJustPressed(Key key) const { return keys_[index(key)].justPressed; }
    bool keyJustReleased(Key key) const { return keys_[index(key)].justReleased; }

    /// Pointer position in logical playfield pixels.
    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }
    bool mouseDown(MouseButton button = MouseButton::Left) const { return buttons_[index(button)].down; }
    bool mouseJustPressed(MouseButton button = MouseButton::Left) const {
        return buttons_[index(button)].justPressed;
    }
    bool mouseJustReleased(MouseButton button = MouseButton::Left) const {
        return buttons_[index(button)].justReleased;
    }
    /// The button's presses and releases since the previous step, in the order they came.
    const std::vector<PointerEdge>& mouseEdges(MouseButton button = MouseButton::Left) const {
        return buttons_[index(button)].edges;
    }
    /// Wheel movement since the previous step, positive away from the user.
    double wheel() const { return wheel_; }
    /// Fingers down at this step or lifted since the previous one, in the order they came down.
    const std::vector<TouchPoint>& touches() const { return touches_; }

    // --- fed by the platform between steps ------------------------------------------------------
    void setLetterbox(const Letterbox& box) { letterbox_ = box; }
    const Letterbox& letterbox() const { return letterbox_; }
    void onKey(Key key, bool down);
    void onMouseMotion(double windowX, double windowY);
    void onMouseButton(MouseButton button, bool down);
    /// The button is up although its release was never reported: it counts as released (just released in
    /// the next step), but that release is made up and clicks nothing.
    void loseMouseButton(MouseButton button);
    /// Whether the latest event left `button` held: what the next step's snapshot starts from.
    bool mouseHeld(MouseButton button) const { return buttons_[index(button)].physical; }
    void onWheel(double amount);
    enum class FingerPhase { Down, Move, Up };
    void onFinger(std::int64_t id, double windowX, double windowY, FingerPhase phase);
    /// The window lost focus: every key, button and finger counts as released; the releases of buttons and
    /// fingers are made up (they click nothing).
    void releaseAll();

    // --- scripted input for tests and tools (logical coordinates), seen from the next step ----------
    void scriptMouse(double x, double y, bool leftDown);
    void scriptMouseMove(double x, double y);
    void scriptButton(MouseButton button, bool down);
    void scriptKey(Key key, bool down);
    void scriptWheel(double amount);
    void scriptTouch(std::int64_t id, double x, double y, bool down);

    /// Called by the host at the start of every update step.
    void beginStep();
    /// How many steps have begun: tells one step's snapshot from the next.
    std::uint64_t stepNumber() const { return stepNumber_; }

private:
    struct Switch {
        bool physical = false; // latest state from events
        int presses = 0;       // since the previous step
        int releases = 0;
        std::vector<PointerEdge> pendingEdges; // mouse buttons only
        bool down = false;                     // snapshot
        bool justPressed = false;
        bool justReleased = false;
        std::vector<PointerEdge> edges;
    };
    struct Finger {
        std::int64_t id = 0;
        double x = 0, y = 0;
        bool physical = false;
        int presses = 0;
        int releases = 0;
        std::vector<PointerEdge> edges;
    };

    template <class E> static std::size_t index(E e) { return static_cast<std::size_t>(e); }
    /// False when `down` is the state it has already.
    static bool press(Switch& s, bool down);
    void mouseButton(MouseButton button, bool down, bool madeUp);
    static void snapshot(Switch& s);
    void finger(std::int64_t id, double x, double y, FingerPhase phase, bool madeUp = false);

    Letterbox letterbox_;
    std::array<Switch, static_cast<std::size_t>(Key::Count)> keys_{};
    std::array<Switch, static_cast<std::size_t>(MouseButton::Count)> buttons_{};
    double pendingMouseX_ = 0, pendingMouseY_ = 0;
    double mouseX_ = 0, mouseY_ = 0;
    double pendingWheel_ = 0;
    double wheel_ = 0;
    std::vector<Finger> fingers_;
    std::vector<TouchPoint> touches_;
    std::uint64_t stepNumber_ = 0;
};

} // namespace engine
