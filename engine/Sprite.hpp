#pragma once

#include "engine/AnimationSet.hpp"
#include "engine/ColorTransform.hpp"
#include "engine/Graphic.hpp"
#include "engine/Object.hpp"
#include "engine/Point.hpp"
#include "engine/Renderer.hpp"

#include <cstdint>
#include <memory>

namespace engine {

/// An object drawn from a frame of a shared Graphic.
///
/// Transform: with pivot P = (x − offset.x + origin.x, y − offset.y + origin.y), frame pixel coordinates u
/// (flipped inside the frame first: u.x → frameWidth − u.x when flipped on x, likewise y; the sprite's
/// flips and the current animation's are combined) land on P + R(angle)·(scale ⊙ (u − origin)), angle in
/// degrees clockwise. So offset shifts the frame against the hitbox, and origin is the point of the frame
/// that scaling and rotation keep fixed. `worldToFramePixel` inverts exactly this transform.
///
/// Colour: `alpha` is the colour transform's alpha multiplier (kept within 0..1), `color` its RGB
/// multipliers. Drawing is one quad tinted by the multipliers; positive RGB offsets add a second quad
/// (BlendMode::Add, silhouette, tinted by the offsets). Negative offsets are folded into the multipliers
/// (exact on channels that are 0 or 255), the alpha offset into alpha.
///
/// Loading a graphic sets the hitbox to the frame size, centres the origin and shows frame 0; the offset
/// is kept. A sprite with a current animation shows the animation's frame, else its own `frame`.
class Sprite : public Object {
public:
    explicit Sprite(double x = 0, double y = 0) : Object(x, y) {}

    Sprite& loadGraphic(std::shared_ptr<Graphic> graphic);
    Sprite& loadGraphic(std::shared_ptr<Image> image, int frameWidth = 0, int frameHeight = 0);
    /// A new graphic of its own: width × height pixels in one colour.
    Sprite& makeGraphic(int width, int height, std::uint32_t argb = 0xFFFFFFFF);
    const std::shared_ptr<Graphic>& graphic() const { return graphic_; }
    /// The graphic's image, for drawing into (Canvas). Throws std::logic_error without a graphic.
    Image& pixels();

    int frameWidth() const { return graphic_ ? graphic_->frameWidth() : 0; }
    int frameHeight() const { return graphic_ ? graphic_->frameHeight() : 0; }
    int frameCount() const { return graphic_ ? graphic_->frameCount() : 0; }
    int frame() const { return animation.playing() ? animation.frameIndex() : frame_; }
    /// Shows `frame` and stops the current animation.
    void setFrame(int frame) {
        animation.stop();
        frame_ = frame;
    }

    AnimationSet animation;
    Point offset;
    Point origin;
    Point scale{1, 1};
    double angle = 0;
    bool flipX = false;
    bool flipY = false;

    double alpha() const { return colorTransform_.alphaMultiplier; }
    void setAlpha(double alpha);
    /// RGB multipliers as 0xRRGGBB.
    std::uint32_t color() const;
    void setColor(std::uint32_t rgb);
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& transform);
    /// Sets the offsets and keeps the multipliers.
    void setColorOffsets(double red, double green, double blue, double alphaOffset = 0);

    /// Hitbox = scaled frame size, offset so that the hitbox stays centred on the scaled frame, origin
    /// centred.
    void updateHitbox();
    /// Offset that centres the frame on the hitbox; optionally moves the sprite by it.
    void centerOffsets(bool adjustPosition = false);
    void centerOrigin();
    /// Scales the frame to width × height pixels; a size of 0 or less on one axis keeps the aspect ratio.
    void setGraphicSize(double width, double height = 0);

    void update(double elapsed) override;
    void draw(Renderer& renderer) override;
    void destroy() override;

    /// The frame pixel under the world point (through position, offset, origin, scale, angle and flips);
    /// false when the point is outside the frame or there is no frame to show.
    bool worldToFramePixel(double worldX, double worldY, int& frameX, int& frameY) const;
    /// Alpha (0..255) of the current frame's pixel under the world point; -1 when there is none.
    int alphaAtWorld(double worldX, double worldY) const;
    /// The world rectangle that the drawn frame covers (axis-aligned around the rotated quad).
    RectF drawBounds() const;

private:
    /// The frame as drawn: positive scale, with a negative scale folded into the origin and the flips.
    struct FrameTransform {
        double scaleX, scaleY, originX, originY;
        bool flipX, flipY;
    };
    FrameTransform frameTransform() const;
    bool showsFrame() const { return graphic_ && frame() >= 0 && frame() < graphic_->frameCount(); }

    std::shared_ptr<Graphic> graphic_;
    int frame_ = 0;
    ColorTransform colorTransform_;
};

} // namespace engine
