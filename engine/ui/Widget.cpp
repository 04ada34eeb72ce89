/*
 * Implements the widget's one-shot init, its rectangle hit test and the walks up the parent chain
 * for visibility, the top layout and the parent's playfield origin.
 */
#include "engine/ui/Widget.hpp"

#include "engine/ui/Box.hpp"
#include "engine/ui/Layout.hpp"

namespace engine::ui {

void Widget::init() {
    if (initialised_)
        return;
    // The flag is set before onInit, so an init call made from inside onInit returns at once.
    initialised_ = true;
    onInit();
}

bool Widget::hitTest(double px, double py) const {
    // Half-open: a widget of width or height 0 is never hit.
    return px >= x && py >= y && px < x + width && py < y + height;
}

bool Widget::shown() const {
    for (const Widget* w = this; w; w = w->parent_)
        if (!w->visible || !w->exists)
            return false;
    return true;
}

Layout* Widget::layout() const {
    const Widget* top = this;
    while (top->parent_)
        top = top->parent_;
    // Gives nullptr when the topmost widget is not a Layout. A parentless layout returns itself.
    return dynamic_cast<Layout*>(const_cast<Widget*>(top));
}

Point Widget::parentOrigin() const {
    Point origin;
    // The walk starts at the parent, so the widget's own position is left out; the result is the
    // sum of its ancestors' x and y.
    for (const Widget* w = parent_; w; w = w->parent_) {
        origin.x += w->x;
        origin.y += w->y;
    }
    return origin;
}

} // namespace engine::ui
