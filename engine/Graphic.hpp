#pragma once

#include "engine/Image.hpp"
#include "engine/Renderer.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// An image cut into frames of one size, shared by every sprite that shows it. Frames run left to right,
/// then top to bottom; a frame size of 0 (or one larger than the image) takes the image's size on that
/// axis. The CPU-side alpha masks of the frames are built on first use and rebuilt whenever the image's
/// version changes, so pixel tests see what was last drawn into the image.
class Graphic {
public:
    explicit Graphic(std::shared_ptr<Image> image, int frameWidth = 0, int frameHeight = 0);

    /// A new image of w × h pixels in one colour (0xAARRGGBB), one frame. Every call makes its own image;
    /// share the returned graphic to share the pixels.
    static std::shared_ptr<Graphic> makeSolid(int width, int height, std::uint32_t argb = 0xFFFFFFFF);

    const std::shared_ptr<Image>& image() const { return image_; }
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    int frameCount() const { return columns_ * rows_; }
    /// The frame's rectangle in the image; an empty one for a frame that does not exist.
    RectI frameRect(int frame) const;

    /// Alpha (0..255) of pixel (x, y) of `frame`; 0 outside the frame or for a frame that does not exist.
    std::uint8_t alphaAt(int frame, int x, int y) const {
        if (frame < 0 || frame >= frameCount() || x < 0 || y < 0 || x >= frameWidth_ || y >= frameHeight_)
            return 0;
        return mask(frame)[static_cast<std::size_t>(y) * frameWidth_ + x];
    }
    /// The frame's alpha mask: frameWidth × frameHeight bytes, row by row. `frame` must exist.
    const std::uint8_t* mask(int frame) const;

private:
    void refreshMasks() const;

    std::shared_ptr<Image> image_;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    mutable std::vector<std::uint8_t> masks_;
    mutable std::uint64_t maskVersion_ = 0;
};

} // namespace engine
