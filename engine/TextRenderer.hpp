#pragma once

#include "engine/Image.hpp"
#include "engine/TextFormat.hpp"
#include "engine/assets/AssetBytes.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// Renders text into images. Rules:
/// - Fonts come from `FontSource` by asset id; each id and size is opened once and stays open while the
///   renderer lives (the font bytes with it). The host owns one renderer, reached as G().textRenderer.
/// - '\n' breaks a line. With a field width > 0 and wrapping on, lines also break at spaces, and a word
///   wider than the field breaks between characters. Lines are aligned in the field (or, without one, in
///   the widest line) and follow each other at the font's line skip, or at the format's `lineSpacing`.
/// - Glyphs are rendered unsmoothed, so pixel fonts keep hard edges; the outline is the glyph mask grown by
///   `borderSize` pixels (a disc), drawn under the text, and adds 2 × borderSize to both sides of the image.
/// - An image never exceeds kMaxSide pixels per side; text beyond that is cut.
class TextRenderer {
public:
    using FontSource = std::function<std::shared_ptr<const AssetBytes>(const std::string& id)>;

    static constexpr int kMaxSide = 4096;

    /// Throws std::runtime_error when the font system cannot start.
    explicit TextRenderer(FontSource fonts);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    struct Result {
        std::shared_ptr<Image> image; // never null; may be 0 pixels wide
        int textWidth = 0;            // widest line plus the outline on both sides
        int lineCount = 0;
    };

    /// Throws std::runtime_error naming the font when it is missing or cannot be opened.
    Result render(const std::string& text, const TextFormat& format, int fieldWidth, bool wordWrap);

    /// Fonts open now (one per font id and size).
    std::size_t openFonts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
