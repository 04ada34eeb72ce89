#include "engine/ui/Clickable.hpp"

#include "engine/Globals.hpp"
#include "engine/ui/Layout.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine::ui {

void Clickable::setState(ButtonState state) {
    state_ = state;
    if (state == ButtonState::Normal)
        source_ = Source::None;
}

void Clickable::update(double elapsed) {
    Widget::update(elapsed);
    track();
}

int Clickable::pressesTaken() const {
    Globals* g = Globals::find();
    return g && g->input().stepNumber() == pressesStep_ ? pressesTaken_ : 0;
}

void Clickable::track() {
    const InputState& in = G().input();
    pressesTaken_ = 0;
    pressesStep_ = in.stepNumber();
    if (!shown()) {
        setState(ButtonState::Normal);
        return;
    }
    const Point origin = parentOrigin();
    auto over = [&](double px, double py) { return hitTest(px - origin.x, py - origin.y); };
    // A press may start with any edge that comes down on it while no press of its own is held.
    auto takes = [&](const PointerEdge& edge) {
        return source_ == Source::None && over(edge.x, edge.y) && G().takesPressAt({edge.x, edge.y});
    };
    int clicks = 0; // releases over it that end a press of its own
    // Every press and release of the step in the order it came, so that a press and its release within
    // one step, or the release of one press and the next press, each count.
    for (const PointerEdge& edge : in.mouseEdges()) {
        if (edge.down && takes(edge)) {
            source_ = Source::Mouse;
            ++pressesTaken_;
        } else if (!edge.down && source_ == Source::Mouse) {
            if (!edge.madeUp && over(edge.x, edge.y))
                ++clicks;
            source_ = Source::None;
        }
    }
    const auto& touches = in.touches();
    for (const TouchPoint& t : touches)
        for (const PointerEdge& edge : t.edges) {
            if (edge.down && takes(edge)) {
                source_ = Source::Touch;
                touchId_ = t.id;
                ++pressesTaken_;
            } else if (!edge.down && source_ == Source::Touch && touchId_ == t.id) {
                if (!edge.madeUp && over(edge.x, edge.y))
                    ++clicks;
                source_ = Source::None;
            }
        }

    bool pressOver = false;
    if (source_ == Source::Mouse) {
        if (in.mouseDown())
            pressOver = over(in.mouseX(), in.mouseY());
        else
            source_ = Source::None; // the button went up without a release (a reset of the input)
    } else if (source_ == Source::Touch) {
        const auto touch = std::find_if(touches.begin(), touches.end(),
                                        [this](const TouchPoint& t) { return t.id == touchId_; });
        if (touch != touches.end() && touch->pressed)
            pressOver = over(touch->x, touch->y);
        else
            source_ = Source::None;
    }

    const bool mouseOver = over(in.mouseX(), in.mouseY());
    if (pressOver)
        state_ = ButtonState::Pressed;
    else if (mouseOver && touches.empty())
        state_ = ButtonState::Highlighted;
    else
        state_ = ButtonState::Normal;

    // One click a step at most: a click may change the screen, and a second would act on what it left.
    if (clicks > 0)
        click();
}

void Clickable::click() {
    if (onClick) {
        onClick();
        return;
    }
    if (Layout* root = layout(); root && root->listener)
        root->listener->getEvent("click_button", this, nullptr, params);
}

} // namespace engine::ui
