#pragma once

#include "engine/OverlayScreen.hpp"
#include "engine/ui/LayoutBase.hpp"

#include <cstdint>
#include <string>

namespace engine::ui {

/// An overlay built from a layout file (see LayoutBase), drawn over what lies below on its background.
class LayoutOverlay : public LayoutBase<OverlayScreen> {
public:
    explicit LayoutOverlay(std::uint32_t backgroundColour = 0x88000000, std::string layoutId = "")
        : LayoutBase<OverlayScreen>(std::move(layoutId), backgroundColour) {}
};

} // namespace engine::ui
