#pragma once

#include "engine/InputState.hpp"

#include <string>
#include <vector>

namespace shot {

/// Scripted input: entries separated by ';', each "<step> <command> <arguments>", fed to the host's input
/// just before that step (coordinates are logical playfield pixels):
///   mouse X Y [down|up]     move the pointer (and press or release the left button)
///   click X Y               press and release the left button there within the step
///   key NAME down|up|tap    a key (escape, enter, space, up, p, 7, ...); tap = pressed and released
///   touch ID X Y down|up    a finger
///   wheel AMOUNT            wheel movement
class InputScript {
public:
    /// Throws std::invalid_argument naming the bad entry.
    static InputScript parse(const std::string& text);

    /// Feeds every entry of `step` into `input`.
    void apply(int step, engine::InputState& input) const;
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        int step = 0;
        std::string command;
        std::vector<std::string> args;
    };
    std::vector<Entry> entries_;
};

} // namespace shot
