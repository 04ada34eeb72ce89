#pragma once

namespace engine {

/// The device an action input reads; Other for inputs of no specific device (touch, custom inputs).
enum class InputDevice : int { Keyboard, Mouse, Other };

} // namespace engine
