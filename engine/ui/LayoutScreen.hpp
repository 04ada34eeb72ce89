#pragma once

#include "engine/Screen.hpp"
#include "engine/ui/LayoutBase.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace engine::ui {

/// A screen built from a layout file (see LayoutBase); transitions as for any screen.
class LayoutScreen : public LayoutBase<Screen> {
public:
    explicit LayoutScreen(std::uint32_t backgroundColour = 0xFF000000, std::string layoutId = "",
                          std::optional<Transition> transitionIn = std::nullopt,
                          std::optional<Transition> transitionOut = std::nullopt)
        : LayoutBase<Screen>(std::move(layoutId), transitionIn, transitionOut) {
        this->backgroundColour = backgroundColour;
    }
};

} // namespace engine::ui
