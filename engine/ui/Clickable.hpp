#pragma once

#include "engine/ui/Widget.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

enum class ButtonState { Normal, Highlighted, Pressed };

/// A widget that the pointer presses and clicks. It reads the raw input of the step in its own update (so
/// it works in a layout and straight on a screen alike). Rules:
/// - A press starts on the widget (left mouse button or a touch coming down on it); a click is the release
///   of that same press over the widget: one click per press and release, none when the press or the
///   release lies elsewhere, or when the release was made up (focus lost, a release the platform never
///   reported). Presses and releases are taken in the order they came, each where the pointer was then:
///   a press and release within one step click, and a release and a new press in one step end one press
///   and start the next. A step gives one click at most (a click may change the screen; several whole
///   presses in one step still count in `pressesTaken`). A press starts only where and
///   when the host takes it (not during a fade, nor just after a change of screen or overlay, nor for a while
///   on the spot where the pointer made that change: GameHost's frame rules); a press refused then stays
///   refused until it is released.
/// - State: Pressed while its press is held over it, Highlighted while the mouse hovers it (no touch down),
///   else Normal. A hidden widget drops its press and shows Normal.
/// - `setState(Normal)` also drops a press in progress: its release will not click.
/// - A click calls `onClick` when set; otherwise the widget's layout receives "click_button" with `params`.
class Clickable : public Widget {
public:
    explicit Clickable(double x = 0, double y = 0, std::function<void()> onClick = {})
        : Widget(x, y), onClick(std::move(onClick)) {}

    std::function<void()> onClick;
    /// What a layout's "click_button" event carries; params[0] names the button.
    std::vector<std::string> params;

    ButtonState state() const { return state_; }
    bool pressed() const { return state_ == ButtonState::Pressed; }
    /// Presses that started on it in the current step (0 until it has been updated in it), whether or not
    /// they ended in it too: what a reader that polls `pressed` once a step would miss of a short press.
    int pressesTaken() const;
    void setState(ButtonState state);

    void update(double elapsed) override;

    /// Reports a click (as the pointer does).
    virtual void click();

private:
    enum class Source { None, Mouse, Touch };
    void track();

    ButtonState state_ = ButtonState::Normal;
    Source source_ = Source::None;
    std::int64_t touchId_ = 0;
    int pressesTaken_ = 0;
    std::uint64_t pressesStep_ = 0; // the input step that pressesTaken_ counts
};

} // namespace engine::ui
