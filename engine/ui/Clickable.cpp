#include "engine/ui/Clickable.hpp"

#include "engine/Globals.hpp"
#include "engine/ui/Layout.hpp"

#include <nlohmann/json.hpp>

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

void Clickable::track() {
    if (!shown()) {
        setState(ButtonState::Normal);
        return;
    }
    const InputState& in = G().input();
    const Point origin = parentOrigin();
    auto over = [&](double px, double py) { return hitTest(px - origin.x, py - origin.y); };
    const bool mouseOver = over(in.mouseX(), in.mouseY());
    const auto& touches = in.touches();

    if (source_ == Source::None) {
        if (in.mouseJustPressed() && mouseOver && G().takesPressAt({in.mouseX(), in.mouseY()})) {
            source_ = Source::Mouse;
        } else {
            for (const TouchPoint& t : touches)
                if (t.justPressed && over(t.x, t.y) && G().takesPressAt({t.x, t.y})) {
                    source_ = Source::Touch;
                    touchId_ = t.id;
                    break;
                }
        }
    }

    bool clicked = false;
    bool pressOver = false;
    if (source_ == Source::Mouse) {
        if (in.mouseJustReleased() || !in.mouseDown()) {
            clicked = in.mouseJustReleased() && mouseOver;
            source_ = Source::None;
        } else {
            pressOver = mouseOver;
        }
    } else if (source_ == Source::Touch) {
        const TouchPoint* touch = nullptr;
        for (const TouchPoint& t : touches)
            if (t.id == touchId_)
                touch = &t;
        if (!touch || touch->justReleased || !touch->pressed) {
            clicked = touch && touch->justReleased && over(touch->x, touch->y);
            source_ = Source::None;
        } else {
            pressOver = over(touch->x, touch->y);
        }
    }

    if (pressOver)
        state_ = ButtonState::Pressed;
    else if (mouseOver && touches.empty())
        state_ = ButtonState::Highlighted;
    else
        state_ = ButtonState::Normal;

    if (clicked)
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
