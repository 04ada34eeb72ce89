#pragma once

#include "engine/Key.hpp"
#include "engine/input/ActionInputDigital.hpp"

namespace engine {

/// A keyboard key bound to a digital action; reads the step's snapshot (see ActionInputDigital::matches).
class ActionInputDigitalKey : public ActionInputDigital {
public:
    ActionInputDigitalKey(Key key, InputPhase trigger)
        : ActionInputDigital(InputDevice::Keyboard, static_cast<int>(key), trigger), key_(key) {}

    Key key() const { return key_; }
    bool check(const Action& action) override;

private:
    Key key_;
};

} // namespace engine
