/*
 * Cuts a shared image into a grid of equal frames and caches each frame's alpha mask against the
 * image's version. The constructor clamps the frame size and derives the columns and rows,
 * frameRect maps an index to its cell, and mask rebuilds every mask once the version differs.
 */
#include "engine/Graphic.hpp"

#include <stdexcept>

namespace engine {

Graphic::Graphic(std::shared_ptr<Image> image, int frameWidth, int frameHeight) : image_(std::move(image)) {
    if (!image_)
        throw std::invalid_argument("Graphic needs an image");
    const int w = image_->width();
    const int h = image_->height();
    // For a 100×40 image, a frame width of 30 gives 3 columns; the 10 pixels left over belong to
    // no frame. A width of 0 or 120 becomes 100.
    frameWidth_ = frameWidth <= 0 || frameWidth > w ? w : frameWidth;
    frameHeight_ = frameHeight <= 0 || frameHeight > h ? h : frameHeight;
    columns_ = frameWidth_ > 0 ? w / frameWidth_ : 0;
    rows_ = frameHeight_ > 0 ? h / frameHeight_ : 0;
}

std::shared_ptr<Graphic> Graphic::makeSolid(int width, int height, std::uint32_t argb) {
    return std::make_shared<Graphic>(std::make_shared<Image>(width, height, argb));
}

RectI Graphic::frameRect(int frame) const {
    if (frame < 0 || frame >= frameCount())
        return {};
    // With 3 columns of 30×20 frames, frame 4 is column 1, row 1: (30, 20, 30, 20).
    return {(frame % columns_) * frameWidth_, (frame / columns_) * frameHeight_, frameWidth_, frameHeight_};
}

const std::uint8_t* Graphic::mask(int frame) const {
    if (maskVersion_ != image_->version())
        refreshMasks();
    return masks_.data() + static_cast<std::size_t>(frame) * frameWidth_ * frameHeight_;
}

void Graphic::refreshMasks() const {
    const std::size_t frameSize = static_cast<std::size_t>(frameWidth_) * frameHeight_;
    masks_.resize(frameSize * frameCount());
    const auto& pixels = image_->pixels();
    const std::size_t stride = static_cast<std::size_t>(image_->width());
    std::uint8_t* out = masks_.data();
    for (int frame = 0; frame < frameCount(); ++frame) {
        const RectI r = frameRect(frame);
        for (int y = 0; y < r.h; ++y) {
            const std::uint32_t* row = pixels.data() + (r.y + y) * stride + r.x;
            // The mask byte is the pixel's top (alpha) byte of its 0xAARRGGBB value.
            for (int x = 0; x < r.w; ++x)
                *out++ = static_cast<std::uint8_t>(row[x] >> 24);
        }
    }
    maskVersion_ = image_->version();
}

} // namespace engine
