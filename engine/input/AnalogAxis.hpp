#pragma once

namespace engine {

/// Which movement of an analog input counts: of x, of y, of both together or of either one.
enum class AnalogAxis : int { X = 0, Y = 1, Both = 2, Either = 3 };

} // namespace engine
