#pragma once

#include "engine/Point.hpp"
#include "engine/Sprite.hpp"

#include <memory>
#include <string>
#include <utility>

namespace engine::ui {

class Box;
class Layout;

/// A sprite of the layout toolkit. Rules:
/// - (x, y) is relative to the box that holds it (its parent); a widget outside any box (added straight to
///   a screen) is placed in playfield coordinates.
/// - `hitTest(px, py)` takes a point in the parent's coordinates; the default is the half-open rectangle
///   [x, x + width) × [y, y + height). Override it for other shapes.
/// - Two-phase construction: C++ cannot call a derived override from a base constructor, so what a widget
///   needs of its derived class (a button loading its own graphic) happens in `init()`, which `create<T>`
///   calls once the object is complete.
class Widget : public Sprite {
public:
    explicit Widget(double x = 0, double y = 0) : Sprite(x, y) {}

    std::string id;

    /// Second construction phase; runs once (later calls do nothing).
    void init();

    virtual bool hitTest(double px, double py) const;

    /// Visible and existing, and so is every box above it.
    bool shown() const;
    void show() { visible = true; }
    void hide() { visible = false; }

    /// The box that holds it, or nullptr.
    Box* parent() const { return parent_; }
    /// The layout at the top of its boxes, or nullptr.
    Layout* layout() const;
    /// Playfield position of the parent's origin (0, 0 without a parent).
    Point parentOrigin() const;

protected:
    /// The second construction phase of derived widgets.
    virtual void onInit() {}
    bool initialised() const { return initialised_; }

private:
    friend class Box;
    Box* parent_ = nullptr;
    bool initialised_ = false;
};

/// Makes a widget and runs its second construction phase.
template <class T, class... Args> std::shared_ptr<T> create(Args&&... args) {
    auto widget = std::make_shared<T>(std::forward<Args>(args)...);
    widget->init();
    return widget;
}

} // namespace engine::ui
