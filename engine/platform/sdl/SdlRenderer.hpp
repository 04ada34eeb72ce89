#pragma once

#include "engine/Image.hpp"
#include "engine/Letterbox.hpp"
#include "engine/Renderer.hpp"

#include <cstdint>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

/// Renderer over an SDL_Renderer, drawing the logical frame.
/// - Each Image is uploaded on first use into a texture kept in `Image::rendererCache` and uploaded again
///   when its `version()` changes; silhouettes use a second, white texture of the same alpha.
/// - The cache holds a liveness token of its renderer, so a texture outliving the renderer is never
///   destroyed by hand (SDL frees it with the renderer); an image drawn by another renderer re-uploads.
/// - Over a window it draws into a logical-size target texture that `present` scales into the window's
///   letterbox with nearest-neighbour filtering; off-screen it draws into a software surface.
class SdlRenderer final : public Renderer {
public:
    /// Takes ownership of `renderer`. With `useTarget`, draws into a logical-size target texture.
    SdlRenderer(SDL_Renderer* renderer, int logicalWidth, int logicalHeight, bool useTarget);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// A software renderer over an off-screen surface of the given size.
    static std::unique_ptr<SdlRenderer> offscreen(int width, int height);

    void drawQuad(const DrawQuad& quad) override;
    void fillRect(const RectF& rect, std::uint32_t argb) override;
    void setOffset(double x, double y) override {
        offsetX_ = x;
        offsetY_ = y;
    }
    double offsetX() const override { return offsetX_; }
    double offsetY() const override { return offsetY_; }
    /// The logical area in the coordinates sprites are placed in (before the camera offset).
    RectF viewRect() const override {
        return {-offsetX_, -offsetY_, static_cast<double>(width_), static_cast<double>(height_)};
    }

    /// Starts a logical frame cleared to `argb`.
    void beginFrame(std::uint32_t argb = 0xFF000000);
    /// Shows the logical frame in the window's letterbox (window renderers only).
    void present(const Letterbox& box);
    /// The logical frame as drawn so far.
    Image readFrame();
    /// Sends queued drawing to the target (benchmarks).
    void flush();

    SDL_Renderer* sdl() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// The texture for `image` (its white silhouette with `silhouette`), uploaded as needed; nullptr for an
    /// empty image or when the upload fails.
    SDL_Texture* textureFor(const Image& image, bool silhouette = false);

private:
    SDL_Renderer* renderer_;
    SDL_Surface* surface_ = nullptr; // off-screen only
    SDL_Texture* target_ = nullptr;  // window only
    int width_;
    int height_;
    double offsetX_ = 0, offsetY_ = 0;
    std::shared_ptr<int> alive_;
};

} // namespace engine
