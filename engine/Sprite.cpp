/*
 * Implements how a sprite shows a frame of a shared Graphic. Loading sets up the hitbox and the
 * origin, and the hitbox helpers derive width, offset and origin from the frame size and scale.
 * Drawing applies the mapping from frame pixels to world points that worldToFramePixel inverts,
 * and both get the frame as drawn from frameTransform, so picking agrees with what is on screen.
 * Colour is kept in a ColorTransform. Drawing turns it into one tinted quad, plus an additive
 * silhouette quad when an RGB offset is positive.
 */
#include "engine/Sprite.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {

double clamp01(double v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
} // NaN → 0

std::uint32_t toByte(double unit) {
    // Example: 0.5 × 255 = 127.5, which rounds to 128.
    return static_cast<std::uint32_t>(std::lround(clamp01(unit) * 255));
}

std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    // Example: argb(255, 255, 0, 0) is 0xFFFF0000. Inputs above 255 would spill into the next
    // byte, which is why every caller passes toByte results.
    return (a << 24) | (r << 16) | (g << 8) | b;
}

} // namespace

Sprite& Sprite::loadGraphic(std::shared_ptr<Graphic> graphic) {
    graphic_ = std::move(graphic);
    // The hitbox takes the unscaled frame size. The offset is left as it was.
    width = frameWidth();
    height = frameHeight();
    centerOrigin();
    frame_ = 0;
    return *this;
}

Sprite& Sprite::loadGraphic(std::shared_ptr<Image> image, int frameWidth, int frameHeight) {
    return loadGraphic(std::make_shared<Graphic>(std::move(image), frameWidth, frameHeight));
}

Sprite& Sprite::makeGraphic(int w, int h, std::uint32_t colour) {
    return loadGraphic(Graphic::makeSolid(w, h, colour));
}

Image& Sprite::pixels() {
    if (!graphic_)
        throw std::logic_error("sprite has no graphic to draw into");
    // The Graphic may be shared by several sprites, so drawing into its image changes all of them.
    return *graphic_->image();
}

void Sprite::setAlpha(double value) {
    colorTransform_.alphaMultiplier = clamp01(value);
}

std::uint32_t Sprite::color() const {
    // Alpha is left as 0. Example: multipliers 1, 0.5 and 0 give 0x00FF8000.
    return argb(0, toByte(colorTransform_.redMultiplier), toByte(colorTransform_.greenMultiplier),
                toByte(colorTransform_.blueMultiplier));
}

void Sprite::setColor(std::uint32_t rgb) {
    // Example: 0xFF8000 gives red 1, green 128/255 ≈ 0.502 and blue 0. Alpha and the offsets are
    // unchanged.
    colorTransform_.redMultiplier = ((rgb >> 16) & 0xFF) / 255.0;
    colorTransform_.greenMultiplier = ((rgb >> 8) & 0xFF) / 255.0;
    colorTransform_.blueMultiplier = (rgb & 0xFF) / 255.0;
}

void Sprite::setColorTransform(const ColorTransform& transform) {
    colorTransform_ = transform;
    // Only the alpha multiplier is clamped; the RGB multipliers and all offsets are stored as
    // given.
    colorTransform_.alphaMultiplier = clamp01(transform.alphaMultiplier);
}

void Sprite::setColorOffsets(double red, double green, double blue, double alphaOffset) {
    colorTransform_.redOffset = red;
    colorTransform_.greenOffset = green;
    colorTransform_.blueOffset = blue;
    colorTransform_.alphaOffset = alphaOffset;
}

void Sprite::updateHitbox() {
    const double fw = frameWidth();
    const double fh = frameHeight();
    // abs keeps the hitbox positive when a negative scale flips the frame. Example: frame 32 at
    // scale 2 gives width 64 and offset -16.
    width = std::abs(scale.x) * fw;
    height = std::abs(scale.y) * fh;
    offset = {-0.5 * (width - fw), -0.5 * (height - fh)};
    centerOrigin();
}

void Sprite::centerOffsets(bool adjustPosition) {
    // Example: frame 32 with hitbox 20 gives offset 6.
    offset = {(frameWidth() - width) * 0.5, (frameHeight() - height) * 0.5};
    if (adjustPosition) {
        x += offset.x;
        y += offset.y;
    }
}

void Sprite::centerOrigin() {
    origin = {frameWidth() * 0.5, frameHeight() * 0.5};
}

void Sprite::setGraphicSize(double w, double h) {
    // Returns when neither axis is positive or there is no frame, which also avoids dividing by
    // zero.
    if ((w <= 0 && h <= 0) || frameWidth() <= 0 || frameHeight() <= 0)
        return;
    const double sx = w / frameWidth();
    const double sy = h / frameHeight();
    // Example: frame 40×20 with w = 80 and h = 0 gives sx = 2, and the y scale also takes 2.
    scale = {w > 0 ? sx : sy, h > 0 ? sy : sx};
}

void Sprite::update(double elapsed) {
    Object::update(elapsed);
    animation.update(elapsed);
}

void Sprite::destroy() {
    graphic_.reset();
    // Drops the animations along with the graphic, so a destroyed sprite shows nothing.
    animation = AnimationSet{};
    Object::destroy();
}

RectF Sprite::drawBounds() const {
    const double fw = frameWidth();
    const double fh = frameHeight();
    // The pivot is where origin lands in the world; rotation and scale are about it.
    const double pivotX = x - offset.x + origin.x;
    const double pivotY = y - offset.y + origin.y;
    const double radians = angle * std::numbers::pi / 180;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    // Maps the four frame corners and keeps their extremes, which bound the rotated quad.
    for (double u : {0.0, fw}) {
        for (double v : {0.0, fh}) {
            const double lx = scale.x * (u - origin.x);
            const double ly = scale.y * (v - origin.y);
            const double wx = pivotX + lx * c - ly * s;
            const double wy = pivotY + lx * s + ly * c;
            minX = first ? wx : std::min(minX, wx);
            maxX = first ? wx : std::max(maxX, wx);
            minY = first ? wy : std::min(minY, wy);
            maxY = first ? wy : std::max(maxY, wy);
            first = false;
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void Sprite::draw(Renderer& renderer) {
    if (!exists || !visible || !showsFrame())
        return;
    const ColorTransform& ct = colorTransform_;
    // The alpha offset is in 0..255 units. Example: multiplier 0.5 with offset -64 gives 0.5 −
    // 0.251 ≈ 0.249, which becomes byte 63.
    const std::uint32_t alphaByte = toByte(ct.alphaMultiplier + ct.alphaOffset / 255);
    if (alphaByte == 0)
        return;
    // A zero or non-finite scale has no area to draw.
    if (scale.x == 0 || scale.y == 0 || !std::isfinite(scale.x) || !std::isfinite(scale.y))
        return;

    const RectF bounds = drawBounds();
    const RectF view = renderer.viewRect();
    // Culls when the bounds miss the view. The inequalities are strict, so bounds that only touch
    // an edge are skipped.
    if (!(bounds.x < view.x + view.w && bounds.x + bounds.w > view.x && bounds.y < view.y + view.h &&
          bounds.y + bounds.h > view.y))
        return;

    const double fw = frameWidth();
    const double fh = frameHeight();
    const FrameTransform p = frameTransform();
    const double pivotX = x - offset.x + origin.x;
    const double pivotY = y - offset.y + origin.y;

    DrawQuad quad;
    quad.image = graphic_->image().get();
    quad.src = graphic_->frameRect(frame());
    // The destination uses the positive scale from frameTransform; the quad's origin puts the
    // pivot back at the same world point.
    quad.dst = {pivotX - p.originX * p.scaleX, pivotY - p.originY * p.scaleY, fw * p.scaleX, fh * p.scaleY};
    quad.angle = angle;
    quad.originX = p.originX * p.scaleX;
    quad.originY = p.originY * p.scaleY;
    quad.flipX = p.flipX;
    quad.flipY = p.flipY;
    // Only negative offsets are folded in here. Positive ones are left to the second, additive
    // pass.
    quad.tint = argb(alphaByte, toByte(ct.redMultiplier + std::min(ct.redOffset, 0.0) / 255),
                     toByte(ct.greenMultiplier + std::min(ct.greenOffset, 0.0) / 255),
                     toByte(ct.blueMultiplier + std::min(ct.blueOffset, 0.0) / 255));
    renderer.drawQuad(quad);

    // The silhouette pass adds the positive offsets over the frame's shape, brightening it.
    if (ct.redOffset > 0 || ct.greenOffset > 0 || ct.blueOffset > 0) {
        quad.blend = BlendMode::Add;
        quad.silhouette = true;
        quad.tint = argb(alphaByte, toByte(ct.redOffset / 255), toByte(ct.greenOffset / 255),
                         toByte(ct.blueOffset / 255));
        renderer.drawQuad(quad);
    }
}

Sprite::FrameTransform Sprite::frameTransform() const {
    FrameTransform p{
        scale.x, scale.y, origin.x, origin.y, flipX != animation.flipX(), flipY != animation.flipY()};
    // A negative scale is a flip inside the frame about the mirrored origin.
    if (p.scaleX < 0) {
        p.scaleX = -p.scaleX;
        // Example: frame width 32, origin 10 and scale -1 give origin 22 at scale 1, with the x
        // flip toggled.
        p.originX = frameWidth() - p.originX;
        p.flipX = !p.flipX;
    }
    if (p.scaleY < 0) {
        p.scaleY = -p.scaleY;
        p.originY = frameHeight() - p.originY;
        p.flipY = !p.flipY;
    }
    return p;
}

bool Sprite::worldToFramePixel(double worldX, double worldY, int& frameX, int& frameY) const {
    if (!showsFrame() || scale.x == 0 || scale.y == 0)
        return false;
    const double fw = frameWidth();
    const double fh = frameHeight();
    const double radians = angle * std::numbers::pi / 180;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double dx = worldX - (x - offset.x + origin.x);
    const double dy = worldY - (y - offset.y + origin.y);
    const FrameTransform p = frameTransform(); // as drawn
    // Undoes the rotation by turning through −angle, then the scale, then adds the origin back.
    const double u = (dx * c + dy * s) / p.scaleX + p.originX;
    const double v = (-dx * s + dy * c) / p.scaleY + p.originY;
    // The range is half-open, so a point exactly on the far edge lies outside the frame.
    if (!(u >= 0 && u < fw && v >= 0 && v < fh))
        return false;
    // A flip mirrors whole pixel columns (rows): [k, k + 1) shows pixel fw − 1 − k.
    frameX = static_cast<int>(u);
    // The values are already known to be non-negative, so truncation equals floor.
    frameY = static_cast<int>(v);
    if (p.flipX)
        frameX = frameWidth() - 1 - frameX;
    if (p.flipY)
        frameY = frameHeight() - 1 - frameY;
    return true;
}

int Sprite::alphaAtWorld(double worldX, double worldY) const {
    int fx = 0, fy = 0;
    if (!worldToFramePixel(worldX, worldY, fx, fy))
        return -1;
    // Reads the frame that is shown, either the animation's or the sprite's own.
    return graphic_->alphaAt(frame(), fx, fy);
}

} // namespace engine
