/*
 * A drawable that moves by its own velocity and spin and reverses a velocity component when it
 * passes an edge of the playfield. draw issues one quad, or two when glow is set: an additive
 * silhouette first, then the tinted image turned about its centre.
 */
#include "DemoShape.hpp"

#include "engine/Globals.hpp"

namespace shot {

DemoShape::DemoShape(std::shared_ptr<engine::Image> image, double x, double y)
    : x(x), y(y), image_(std::move(image)) {}

void DemoShape::update(double elapsed) {
    x += velocityX * elapsed;
    y += velocityY * elapsed;
    angle += spin * elapsed;
    const double w = image_->width() * scale, h = image_->height() * scale;
    const double right = engine::G().width() - w, bottom = engine::G().height() - h;
    // Flips only while moving outward, so a shape already past an edge and heading back in isn't
    // flipped again on every frame.
    if ((x < 0 && velocityX < 0) || (x > right && velocityX > 0))
        velocityX = -velocityX;
    if ((y < 0 && velocityY < 0) || (y > bottom && velocityY > 0))
        velocityY = -velocityY;
}

void DemoShape::draw(engine::Renderer& renderer) {
    engine::DrawQuad q;
    q.image = image_.get();
    q.src = {0, 0, image_->width(), image_->height()};
    const double w = image_->width() * scale, h = image_->height() * scale;
    if (glow) {
        // Twice the size, shifted back by half of it, so the glow is centred: for w 20 at x 100 it
        // spans 90 to 130.
        q.dst = {x - w / 2, y - h / 2, w * 2, h * 2};
        q.tint = glow;
        q.blend = engine::BlendMode::Add;
        q.silhouette = true;
        renderer.drawQuad(q);
    }
    // q is reused, so each field the glow pass changed is set again here.
    q.dst = {x, y, w, h};
    q.angle = angle;
    q.originX = w / 2;
    q.originY = h / 2;
    q.tint = tint;
    q.blend = engine::BlendMode::Normal;
    q.silhouette = false;
    renderer.drawQuad(q);
}

} // namespace shot
