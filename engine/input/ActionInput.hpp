#pragma once

#include "engine/input/InputDevice.hpp"
#include "engine/input/InputPhase.hpp"

namespace engine {

class Action;

/// One binding of an action: a device input and the state that makes it fire. The action updates each of
/// its inputs once per step (`update`), then asks each whether it fires (`check`); the first that does
/// triggers the action. Custom inputs derive from ActionInputDigital or ActionInputAnalog.
class ActionInput {
public:
    ActionInput(InputDevice device, int inputId, InputPhase trigger)
        : device_(device), inputId_(inputId), trigger_(trigger) {}
    virtual ~ActionInput() = default;
    ActionInput(const ActionInput&) = delete;
    ActionInput& operator=(const ActionInput&) = delete;

    InputDevice device() const { return device_; }
    /// The key, the button or -1 for no specific input.
    int inputId() const { return inputId_; }
    InputPhase trigger() const { return trigger_; }

    /// Reads the device for this step. Once per step, before `check`.
    virtual void update() {}
    /// Whether the binding fires on this step for `action`.
    virtual bool check(const Action& action) = 0;

private:
    InputDevice device_;
    int inputId_;
    InputPhase trigger_;
};

} // namespace engine
