#pragma once

#include "engine/ui/Clickable.hpp"

#include <functional>

namespace engine::ui {

/// An invisible clickable rectangle; its size may be fractional.
class ClickArea : public Clickable {
public:
    ClickArea(double x, double y, double width, double height, std::function<void()> onClick = {})
        : Clickable(x, y, std::move(onClick)) {
        this->width = width;
        this->height = height;
    }
};

} // namespace engine::ui
