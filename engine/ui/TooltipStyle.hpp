#pragma once

#include "engine/TextFormat.hpp"

#include <cstdint>

namespace engine::ui {

/// How a tooltip looks. The body wraps at `bodyWidth`; with auto size the tooltip shrinks to its texts (plus
/// padding) on that axis, otherwise it is `width` or `height` large. Colours are 0xAARRGGBB; a border of
/// alpha 0 draws none.
struct TooltipStyle {
    TextFormat title;
    TextFormat body;
    double bodyWidth = 180;
    std::uint32_t background = 0xF01E2233;
    std::uint32_t border = 0xFF6A7494;
    /// Under the right and bottom edges; alpha 0: none.
    std::uint32_t shadow = 0x66000000;
    bool autoWidth = true;
    bool autoHeight = true;
    double width = 200;
    double height = 80;
    double padding = 8;
    /// Between title and body.
    double gap = 4;
};

} // namespace engine::ui
