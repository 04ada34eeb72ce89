#pragma once

#include "engine/InputState.hpp"

#include <vector>

namespace engine {

/// The touches of the current step: every finger that is down or was lifted since the previous step, in
/// the order they came down, in logical playfield coordinates.
class Touch {
public:
    /// Reads `input`, which must outlive the touch list (the host owns both).
    explicit Touch(const InputState& input) : input_(input) {}

    const std::vector<TouchPoint>& list() const { return input_.touches(); }
    bool empty() const { return list().empty(); }
    /// The first touch of the list, or nullptr.
    const TouchPoint* first() const { return empty() ? nullptr : &list().front(); }

private:
    const InputState& input_;
};

} // namespace engine
