#pragma once

#include <cstdint>

namespace engine {

class Image;

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
};

struct RectF {
    double x = 0, y = 0, w = 0, h = 0;
};

enum class BlendMode { Normal, Add };

/// One textured quad: the `src` rectangle of `image` drawn into `dst` (logical playfield pixels,
/// before the renderer adds its camera offset), rotated by `angle` degrees clockwise about `originX/Y`
/// (relative to dst's top-left), flipped, and tinted. `tint` multiplies each channel (0xAARRGGBB, 0xFFFFFFFF
/// = none). With `silhouette` the image's colour is replaced by white before the tint, which together with
/// BlendMode::Add draws additive colour offsets.
struct DrawQuad {
    const Image* image = nullptr;
    RectI src;
    RectF dst;
    double angle = 0;
    double originX = 0, originY = 0;
    bool flipX = false, flipY = false;
    std::uint32_t tint = 0xFFFFFFFF;
    BlendMode blend = BlendMode::Normal;
    bool silhouette = false;
};

/// What display objects draw through. The SDL implementation lives under engine/platform/sdl;
/// tests can use a recording one.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void drawQuad(const DrawQuad& quad) = 0;
    /// A solid rectangle in logical pixels, 0xAARRGGBB, alpha-blended.
    virtual void fillRect(const RectF& rect, std::uint32_t argb) = 0;
    /// Camera offset added to every following draw (screen shake); overlays are drawn without it.
    virtual void setOffset(double x, double y) = 0;
    virtual double offsetX() const = 0;
    virtual double offsetY() const = 0;
    /// The playfield rectangle that is visible now (world pixels); sprites wholly outside it are not drawn.
    /// The default sees everything.
    virtual RectF viewRect() const { return {-1e18, -1e18, 2e18, 2e18}; }
};

} // namespace engine
