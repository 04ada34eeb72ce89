#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// A CPU-side RGBA image. Pixels are 0xAARRGGBB with straight (not premultiplied) alpha, row-major.
/// Whoever changes `pixels` calls `touch()` so that a renderer re-uploads its cached texture.
class Image {
public:
    Image() = default;
    Image(int width, int height, std::uint32_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }

    std::uint32_t pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    void setPixel(int x, int y, std::uint32_t argb) {
        pixels_[static_cast<std::size_t>(y) * width_ + x] = argb;
        ++version_;
    }
    std::vector<std::uint32_t>& pixels() { return pixels_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

    /// Marks the pixels as changed.
    void touch() { ++version_; }
    std::uint64_t version() const { return version_; }

    /// Renderer-owned cache of the uploaded texture; opaque to everyone else.
    struct RendererCache {
        virtual ~RendererCache() = default;
    };
    mutable std::unique_ptr<RendererCache> rendererCache;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 1;
};

} // namespace engine
