/*
 * Turns key names into keys and gathers platform and scripted input events between steps into
 * pending state, which beginStep copies into the snapshot a step reads. Keys and mouse buttons
 * share the Switch logic. press records only real state changes and counts presses and releases;
 * snapshot publishes those counts and resets them. Fingers are tracked by id from Down to Up and
 * reported with their ordered edges in touches_. Window coordinates pass through the current
 * letterbox, while scripted ones are stored as given.
 */
#include "engine/InputState.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

namespace {

// Indexed like Key: each name sits at the position of its enumerator, so "up" at 6 maps to
// Key::Up.
constexpr const char* kNamedKeys[] = {"",     "escape", "enter", "space", "backspace", "tab", "up",
                                      "down", "left",   "right", "shift", "control",   "alt"};

} // namespace

Key keyFromName(std::string_view name) {
    std::string lower;
    for (char c : name)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // Letters and digits map by offset from Key::A or Key::Num0; for example "P" becomes 'p', 15
    // past Key::A.
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
        return static_cast<Key>(static_cast<int>(Key::A) + (lower[0] - 'a'));
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + (lower[0] - '0'));
    if (lower == "esc")
        return Key::Escape;
    if (lower == "return")
        return Key::Enter;
    // Starts at 1 so the slot of Key::Unknown is never matched.
    for (int i = 1; i < static_cast<int>(std::size(kNamedKeys)); ++i)
        if (lower == kNamedKeys[i])
            return static_cast<Key>(i);
    return Key::Unknown;
}

InputState::InputState() = default;

bool InputState::press(Switch& s, bool down) {
    // A repeated down (or up) changes nothing and adds no press, so duplicate events cannot be
    // counted twice.
    if (down == s.physical)
        return false;
    s.physical = down;
    if (down)
        ++s.presses;
    else
        ++s.releases;
    return true;
}

void InputState::snapshot(Switch& s) {
    s.down = s.physical;
    s.justPressed = s.presses > 0;
    s.justReleased = s.releases > 0;
    s.presses = 0;
    s.releases = 0;
    // The swap hands this step's edges over and reuses the old vector to collect the next step's
    // edges.
    s.edges.swap(s.pendingEdges);
    s.pendingEdges.clear();
}

void InputState::onKey(Key key, bool down) {
    // Count would index past keys_, and Unknown is never tracked.
    if (key == Key::Unknown || key == Key::Count)
        return;
    press(keys_[index(key)], down);
}

void InputState::onMouseMotion(double windowX, double windowY) {
    pendingMouseX_ = letterbox_.toLogicalX(windowX);
    pendingMouseY_ = letterbox_.toLogicalY(windowY);
}

void InputState::onMouseButton(MouseButton button, bool down) {
    mouseButton(button, down, false);
}

void InputState::loseMouseButton(MouseButton button) {
    mouseButton(button, false, true);
}

void InputState::mouseButton(MouseButton button, bool down, bool madeUp) {
    if (button == MouseButton::Count)
        return;
    Switch& s = buttons_[index(button)];
    if (press(s, down))
        s.pendingEdges.push_back(PointerEdge{down, madeUp, pendingMouseX_, pendingMouseY_});
}

void InputState::onWheel(double amount) {
    pendingWheel_ += amount;
}

void InputState::onFinger(std::int64_t id, double windowX, double windowY, FingerPhase phase) {
    finger(id, letterbox_.toLogicalX(windowX), letterbox_.toLogicalY(windowY), phase);
}

void InputState::finger(std::int64_t id, double x, double y, FingerPhase phase, bool madeUp) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    if (it == fingers_.end()) {
        if (phase != FingerPhase::Down)
            return; // a finger we never saw come down
        fingers_.push_back(Finger{id, x, y, false, 0, 0, {}});
        it = std::prev(fingers_.end());
    }
    it->x = x;
    it->y = y;
    // A Move, or a repeated Down or Up, only updates the position; edges are added only on real
    // changes.
    if (phase == FingerPhase::Down && !it->physical) {
        it->physical = true;
        ++it->presses;
        it->edges.push_back(PointerEdge{true, false, x, y});
    } else if (phase == FingerPhase::Up && it->physical) {
        it->physical = false;
        ++it->releases;
        it->edges.push_back(PointerEdge{false, madeUp, x, y});
    }
}

void InputState::releaseAll() {
    for (auto& k : keys_)
        press(k, false);
    for (std::size_t b = 0; b < buttons_.size(); ++b)
        loseMouseButton(static_cast<MouseButton>(b));
    // Every id here is already listed, so finger() never appends and the loop's iterators stay
    // valid.
    for (auto& f : fingers_)
        finger(f.id, f.x, f.y, FingerPhase::Up, true);
}

void InputState::scriptMouse(double x, double y, bool leftDown) {
    scriptMouseMove(x, y);
    mouseButton(MouseButton::Left, leftDown, false);
}

void InputState::scriptMouseMove(double x, double y) {
    pendingMouseX_ = x;
    pendingMouseY_ = y;
}

void InputState::scriptButton(MouseButton button, bool down) {
    onMouseButton(button, down);
}

void InputState::scriptKey(Key key, bool down) {
    onKey(key, down);
}

void InputState::scriptWheel(double amount) {
    onWheel(amount);
}

void InputState::scriptTouch(std::int64_t id, double x, double y, bool down) {
    finger(id, x, y, down ? FingerPhase::Down : FingerPhase::Up);
}

void InputState::beginStep() {
    ++stepNumber_;
    for (auto& k : keys_)
        snapshot(k);
    for (auto& b : buttons_)
        snapshot(b);
    mouseX_ = pendingMouseX_;
    mouseY_ = pendingMouseY_;
    // Wheel movement adds up across events, is handed over whole, then restarts at zero.
    wheel_ = pendingWheel_;
    pendingWheel_ = 0;

    touches_.clear();
    for (auto& f : fingers_) {
        // Fingers that are up with nothing to report are skipped; a finger lifted since the last
        // step still appears once, with justReleased set.
        if (!f.physical && f.presses == 0 && f.releases == 0)
            continue;
        touches_.push_back(TouchPoint{f.id, f.x, f.y, f.physical, f.presses > 0, f.releases > 0, {}});
        touches_.back().edges.swap(f.edges);
        f.presses = 0;
        f.releases = 0;
        f.edges.clear();
    }
    // Drops fingers that are up and whose activity was just reported, so a lifted id is forgotten
    // after one step.
    std::erase_if(fingers_, [](const Finger& f) { return !f.physical && f.presses == 0 && f.releases == 0; });
}

} // namespace engine
