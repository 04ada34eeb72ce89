#pragma once

#include "engine/DefaultFont.hpp"

#include <cstdint>
#include <string>

namespace engine {

enum class TextAlign { Left, Center, Right };

/// How a text looks: font asset id and size in points, colour and outline as 0xRRGGBB (an alpha byte is
/// ignored: text is opaque, fade it with the sprite's alpha), alignment of the lines in the field.
struct TextFormat {
    std::string font = kDefaultFontId;
    int size = 16;
    std::uint32_t colour = 0xFFFFFF;
    TextAlign align = TextAlign::Left;
    std::uint32_t borderColour = 0x000000;
    /// Outline thickness in pixels; 0 draws none.
    int borderSize = 0;

    bool operator==(const TextFormat&) const = default;
};

} // namespace engine
