#pragma once

#include "engine/DefaultFont.hpp"

#include <cstdint>
#include <string>

namespace engine {

enum class TextAlign { Left, Center, Right };

/// How a text looks: font asset id and size in points, colour and outline as 0xRRGGBB (an alpha byte is
/// ignored: text is opaque, fade it with the sprite's alpha), alignment of the lines in the field, and the
/// distance between lines.
struct TextFormat {
    std::string font = kDefaultFontId;
    int size = 16;
    std::uint32_t colour = 0xFFFFFF;
    TextAlign align = TextAlign::Left;
    std::uint32_t borderColour = 0x000000;
    /// Outline thickness in pixels; 0 draws none.
    int borderSize = 0;
    /// Pixels from the top of one line to the top of the next; 0 or below: the font's own line skip.
    /// Lines closer than the font's height overlap in their empty space above and below the glyphs.
    int lineSpacing = 0;

    bool operator==(const TextFormat&) const = default;
};

} // namespace engine
