/*
 * Reports the pointer from the snapshot and pushes cursor visibility through the hook at
 * construction and after each setter.
 */
#include "engine/input/Mouse.hpp"

#include <cmath>

namespace engine {

Mouse::Mouse(const InputState& input, CursorHook applyCursor)
    : input_(input), applyCursor_(std::move(applyCursor)) {
    apply();
}

double Mouse::x() const {
    // Floor, not truncation: -0.3 gives -1, outside the playfield, not pixel 0.
    return std::floor(input_.mouseX());
}

double Mouse::y() const {
    return std::floor(input_.mouseY());
}

void Mouse::setVisible(bool visible) {
    visible_ = visible;
    apply();
}

void Mouse::useSystemCursor(bool on) {
    systemCursor_ = on;
    apply();
}

void Mouse::apply() const {
    if (applyCursor_)
        applyCursor_(cursorShown());
}

} // namespace engine
