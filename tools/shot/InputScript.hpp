#pragma once

#include "engine/InputState.hpp"
#include "engine/Point.hpp"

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
    /// Where presses start in `step`: a click, a "mouse … down" while the script holds the left button up,
    /// a "touch … down" while the script holds that finger up.
    std::vector<engine::Point> pressesAt(int step) const;
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        int step = 0;
        std::string command;
        std::vector<std::string> args;
        bool startsPress = false;
    };
    /// Marks the entries that start a press, following the button and the fingers step by step.
    void markPresses();

    std::vector<Entry> entries_;
};

} // namespace shot
