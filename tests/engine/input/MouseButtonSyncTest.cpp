#include "engine/InputState.hpp"
#include "support/LossyPointer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::InputState;
using engine::MouseButton;

namespace {

/// The left button as one step's snapshot shows it: "d" held or "u" up, then its presses and releases in
/// order: "+" a press, "-" a release, "~" a release made up (one that clicks nothing).
std::string seen(const InputState& in) {
    std::string s = in.mouseDown(MouseButton::Left) ? "d" : "u";
    for (const engine::PointerEdge& edge : in.mouseEdges(MouseButton::Left))
        s += edge.down ? '+' : edge.madeUp ? '~' : '-';
    const bool released = s.find_first_of("-~") != std::string::npos;
    EXPECT_EQ(in.mouseJustPressed(MouseButton::Left), s.find('+') != std::string::npos) << s;
    EXPECT_EQ(in.mouseJustReleased(MouseButton::Left), released) << s;
    return s;
}

TEST(MouseButtonSync, TheButtonsFollowTheDeviceWhenAReleaseIsLostAndMakeUpNoPress) {
    // P press, R release, L a release that never reaches the window, F the window losing focus;
    // "|" ends a poll of events and starts a step.
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"a release that arrives", "P|R|", {"d+", "u-"}},
        {"a tap between two polls", "PR|", {"u+-"}},
        {"a lost release is taken from the device, made up", "P|L|", {"d+", "u~"}},
        {"the next click, whose press the source drops, counts whole",
         "P|L|P||R|",
         {"d+", "u~", "d+", "d", "u-"}},
        {"once the source has let go it reports presses itself, once each",
         "P|L|P|R|P|R|",
         {"d+", "u~", "d+", "u-", "d+", "u-"}},
        {"a button still held after the focus went is not pressed again", "P|F|R|", {"d+", "u~", "u"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputState in;
        testsupport::LossyPointer pointer(in);
        std::vector<std::string> steps;
        for (const char* op = c.script; *op; ++op) {
            switch (*op) {
            case 'P':
                pointer.press();
                break;
            case 'R':
                pointer.release();
                break;
            case 'L':
                pointer.release(true);
                break;
            case 'F':
                in.releaseAll();
                break;
            case '|':
                pointer.poll();
                in.beginStep();
                steps.push_back(seen(in));
                break;
            }
        }
        EXPECT_EQ(steps, c.steps);
    }
}

} // namespace
