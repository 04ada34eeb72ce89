/*
 * Tests Sprite's transform by checking that worldToFramePixel, which maps a world point back to a
 * frame pixel through offset, origin, scale, angle and flips, agrees with fixed cases and with the
 * quads the sprite draws. quadToWorld maps a drawn quad forward on its own, so any random
 * transform can be checked both ways. Further tests cover alpha reading on the shown frame, the
 * tint and additive glow quads, skipping hidden or off-view sprites, graphic sizing with hitbox
 * offsets, the update order and made graphics.
 */
#include "engine/Sprite.hpp"
#include "engine/UniformRandom.hpp"
#include "support/RecordingRenderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using engine::BlendMode;
using engine::DrawQuad;
using engine::Image;
using engine::Point;
using engine::Sprite;
using testsupport::RecordingRenderer;

namespace {

/// Where a renderer puts frame point (u, v) of a quad: flipped inside the frame, stretched to dst, turned
/// clockwise about the quad's origin.
Point quadToWorld(const DrawQuad& q, double u, double v) {
    // Flips mirror within the source frame, before any stretching.
    if (q.flipX)
        u = q.src.w - u;
    if (q.flipY)
        v = q.src.h - v;
    // Stretches frame units to dst units, then measures from the quad's origin, which is the pivot
    // of the turn.
    const double dx = u * q.dst.w / q.src.w - q.originX;
    const double dy = v * q.dst.h / q.src.h - q.originY;
    // Degrees to radians. With y pointing down, a positive angle turns clockwise on screen.
    const double a = q.angle * std::numbers::pi / 180;
    // Turns (dx, dy) about the pivot at dst plus origin and moves the result back to world space.
    return {q.dst.x + q.originX + dx * std::cos(a) - dy * std::sin(a),
            q.dst.y + q.originY + dx * std::sin(a) + dy * std::cos(a)};
}

// count opaque white 4 x 4 frames side by side.
std::shared_ptr<Image> frames4x4(int count) {
    return std::make_shared<Image>(4 * count, 4, 0xFFFFFFFF);
}

} // namespace

TEST(Sprite, WorldPointMapsToFramePixelThroughTheWholeTransform) {
    // The pivot is the position minus the offset plus the origin, and frame pixel u starts at
    // pivot + (u - origin) · scale. For example, with origin 2 and scale 2 the pivot is 12, so
    // pixel 0 spans [8, 10) and 8.5 hits it. For the 90-degree turn about the corner, frame (u, v)
    // lands at (10 - v, 20 + u), so (9.5, 20.5) is pixel (0, 0). For the negative scale with
    // origin x 1, the pivot is 11 and pixel 3 is drawn on [8, 9).
    struct Case {
        const char* what;
        double offsetX, offsetY, originX, originY, scaleX, scaleY, angle;
        bool flipX, flipY;
        Point world;
        bool hit;
        int px, py;
    };
    // Sprite at (10, 20) showing a 4 x 4 frame.
    const Case cases[] = {
        {"plain", 0, 0, 2, 2, 1, 1, 0, false, false, {10.5, 20.5}, true, 0, 0},
        {"plain far corner", 0, 0, 2, 2, 1, 1, 0, false, false, {13.9, 23.9}, true, 3, 3},
        {"right edge is outside", 0, 0, 2, 2, 1, 1, 0, false, false, {14, 21}, false, 0, 0},
        {"offset moves the frame", 3, -1, 2, 2, 1, 1, 0, false, false, {7.5, 21.5}, true, 0, 0},
        {"flip x", 0, 0, 2, 2, 1, 1, 0, true, false, {10.5, 20.5}, true, 3, 0},
        {"flip y", 0, 0, 2, 2, 1, 1, 0, false, true, {10.5, 20.5}, true, 0, 3},
        {"scale about the origin", 0, 0, 2, 2, 2, 2, 0, false, false, {8.5, 18.5}, true, 0, 0},
        {"scale about the corner", 0, 0, 0, 0, 2, 3, 0, false, false, {17.5, 31.5}, true, 3, 3},
        // 90 degrees clockwise about the corner: frame x runs down, frame y runs left.
        {"turned 90 about the corner", 0, 0, 0, 0, 1, 1, 90, false, false, {9.5, 20.5}, true, 0, 0},
        {"turned 90, far pixel", 0, 0, 0, 0, 1, 1, 90, false, false, {6.5, 23.5}, true, 3, 3},
        {"turned 90, unturned place is empty", 0, 0, 0, 0, 1, 1, 90, false, false, {12.5, 21.5}, false, 0, 0},
        {"negative scale mirrors", 0, 0, 2, 2, -1, 1, 0, false, false, {10.5, 20.5}, true, 3, 0},
        // Flips mirror whole pixels: the drawn column [10, 11) is the last one, at its left edge too.
        {"flip x at a pixel edge", 0, 0, 2, 2, 1, 1, 0, true, false, {10, 20}, true, 3, 0},
        {"flip x, right edge is outside", 0, 0, 2, 2, 1, 1, 0, true, false, {14, 20}, false, 0, 0},
        {"flip y at a pixel edge", 0, 0, 2, 2, 1, 1, 0, false, true, {11, 21}, true, 1, 2},
        {"negative scale at a pixel edge", 0, 0, 1, 2, -1, 1, 0, false, false, {8, 20}, true, 3, 0},
    };
    for (const Case& c : cases) {
        Sprite sprite(10, 20);
        sprite.loadGraphic(frames4x4(1));
        sprite.offset = {c.offsetX, c.offsetY};
        sprite.origin = {c.originX, c.originY};
        sprite.scale = {c.scaleX, c.scaleY};
        sprite.angle = c.angle;
        sprite.flipX = c.flipX;
        sprite.flipY = c.flipY;
        int px = -1, py = -1;
        const bool hit = sprite.worldToFramePixel(c.world.x, c.world.y, px, py);
        EXPECT_EQ(hit, c.hit) << c.what;
        // Pixels are compared only when both sides agree on a hit, so a wrong hit is reported once
        // and not three times.
        if (hit && c.hit) {
            EXPECT_EQ(px, c.px) << c.what;
            EXPECT_EQ(py, c.py) << c.what;
        }
    }
}

TEST(Sprite, DrawnQuadAndPixelLookupAgreeForAnyTransform) {
    engine::UniformRandom random(7);
    // Maps next()'s [0, 1) onto [lo, hi).
    auto between = [&](double lo, double hi) { return lo + random.next() * (hi - lo); };
    for (int round = 0; round < 200; ++round) {
        Sprite sprite(between(-50, 50), between(-50, 50));
        // A 15 x 6 image cut into 5 x 6 frames gives frames 0 to 2.
        sprite.loadGraphic(std::make_shared<Image>(15, 6, 0xFFFFFFFF), 5, 6);
        sprite.setFrame(static_cast<int>(between(0, 3)));
        sprite.offset = {between(-8, 8), between(-8, 8)};
        sprite.origin = {between(-3, 8), between(-3, 8)};
        // About one round in five mirrors with a negative x scale, on top of the random flips.
        sprite.scale = {between(0.5, 3) * (random.next() < 0.2 ? -1 : 1), between(0.5, 3)};
        sprite.angle = between(-400, 400);
        sprite.flipX = random.next() < 0.5;
        sprite.flipY = random.next() < 0.5;

        RecordingRenderer renderer;
        sprite.draw(renderer);
        ASSERT_EQ(renderer.quads.size(), 1u);
        const DrawQuad& quad = renderer.quads[0];
        // Frame n begins at image x 5n.
        EXPECT_EQ(quad.src.x, sprite.frame() * 5);
        for (int i = 0; i < 5; ++i) {
            for (int j = 0; j < 6; ++j) {
                // Each pixel's centre, carried forward through the drawn quad, must map back to
                // the same frame pixel.
                const Point world = quadToWorld(quad, i + 0.5, j + 0.5);
                int px = -1, py = -1;
                ASSERT_TRUE(sprite.worldToFramePixel(world.x, world.y, px, py)) << round;
                EXPECT_EQ(px, i) << round;
                EXPECT_EQ(py, j) << round;
            }
        }
        const engine::RectF bounds = sprite.drawBounds();
        // Two opposite corners must lie within drawBounds horizontally, give or take rounding.
        for (const Point corner : {quadToWorld(quad, 0, 0), quadToWorld(quad, 5, 6)}) {
            EXPECT_GE(corner.x, bounds.x - 1e-9);
            EXPECT_LE(corner.x, bounds.x + bounds.w + 1e-9);
        }
    }
}

TEST(Sprite, AlphaLookupReadsTheShownFrame) {
    auto image = frames4x4(2);
    // Frame 1 starts at image x 4, so x 5 is its pixel 1.
    image->setPixel(4 + 1, 2, 0xC8000000); // frame 1, pixel (1, 2), alpha 200
    Sprite sprite(100, 100);
    sprite.loadGraphic(image, 4, 4);
    sprite.animation.add("blink", {0, 1}, 12, true);
    // Frame 0 is shown until the animation plays, and its white is opaque.
    EXPECT_EQ(sprite.alphaAtWorld(101.5, 102.5), 255);
    sprite.animation.play("blink", false, false, 1);
    EXPECT_EQ(sprite.alphaAtWorld(101.5, 102.5), 200);
    // x 99.5 is left of the sprite, so there is no pixel and the result is -1.
    EXPECT_EQ(sprite.alphaAtWorld(99.5, 102.5), -1);
}

TEST(Sprite, DrawEmitsTheTintedQuadAndAnAdditiveQuadForColourOffsets) {
    Sprite sprite(10, 20);
    sprite.loadGraphic(std::make_shared<Image>(16, 8, 0xFFFFFFFF), 8, 8);
    sprite.setFrame(1);
    sprite.offset = {1, 2};
    sprite.origin = {4, 4};
    sprite.scale = {2, 3};
    sprite.angle = 30;
    // Alpha 0.5 becomes tint alpha 0x80, over colour 0xFF8000.
    sprite.setAlpha(0.5);
    sprite.setColor(0xFF8000);

    RecordingRenderer renderer;
    sprite.draw(renderer);
    ASSERT_EQ(renderer.quads.size(), 1u);
    DrawQuad q = renderer.quads[0];
    EXPECT_EQ(q.src.x, 8);
    EXPECT_EQ(q.src.w, 8);
    // Pivot (10 - 1 + 4, 20 - 2 + 4) = (13, 22) minus the scaled origin (8, 12).
    EXPECT_DOUBLE_EQ(q.dst.x, 5);
    EXPECT_DOUBLE_EQ(q.dst.y, 10);
    // The 8 x 8 frame stretched by (2, 3).
    EXPECT_DOUBLE_EQ(q.dst.w, 16);
    EXPECT_DOUBLE_EQ(q.dst.h, 24);
    // The origin (4, 4) scaled by (2, 3).
    EXPECT_DOUBLE_EQ(q.originX, 8);
    EXPECT_DOUBLE_EQ(q.originY, 12);
    EXPECT_DOUBLE_EQ(q.angle, 30);
    EXPECT_EQ(q.tint, 0x80FF8000u);
    EXPECT_EQ(q.blend, BlendMode::Normal);
    EXPECT_FALSE(q.silhouette);

    // The enemies' heat glow: a red offset over unchanged multipliers.
    renderer.quads.clear();
    // A positive offset adds a second quad drawn with Add blending as a silhouette. Its tint keeps
    // the sprite's alpha 0x80 and carries the offset as colour 0x800000.
    sprite.setColorOffsets(128, 0, 0);
    sprite.draw(renderer);
    ASSERT_EQ(renderer.quads.size(), 2u);
    EXPECT_EQ(renderer.quads[0].tint, 0x80FF8000u);
    const DrawQuad& glow = renderer.quads[1];
    EXPECT_EQ(glow.blend, BlendMode::Add);
    EXPECT_TRUE(glow.silhouette);
    EXPECT_EQ(glow.tint, 0x80800000u);
    EXPECT_DOUBLE_EQ(glow.dst.x, q.dst.x);

    // A build tile turned red: +255 red, -255 green on a green square.
    renderer.quads.clear();
    // Resetting the transform brings alpha back to 0xFF and the multipliers back to white.
    sprite.setColorTransform({});
    sprite.setColorOffsets(255, -255, 0);
    sprite.draw(renderer);
    ASSERT_EQ(renderer.quads.size(), 2u);
    EXPECT_EQ(renderer.quads[0].tint, 0xFFFF00FFu) << "the negative green offset takes green away";
    // The glow carries only the positive part of the offsets, red 255.
    EXPECT_EQ(renderer.quads[1].tint, 0xFFFF0000u);
}

TEST(Sprite, SkipsDrawingWhenTransparentHiddenOrOffScreen) {
    Sprite sprite(10, 10);
    sprite.makeGraphic(4, 4);
    RecordingRenderer renderer;
    // The view covers x and y from 0 to 100.
    renderer.view = {0, 0, 100, 100};

    sprite.setAlpha(0);
    sprite.draw(renderer);
    sprite.setAlpha(1);
    sprite.visible = false;
    sprite.draw(renderer);
    sprite.visible = true;
    // At x 100 the 4 x 4 frame spans [100, 104), entirely past the view's right edge.
    sprite.x = 100;
    sprite.draw(renderer);
    EXPECT_TRUE(renderer.quads.empty());

    // A beam: a 1-pixel image stretched from outside the view into it is still drawn.
    sprite.makeGraphic(1, 4);
    sprite.x = 120;
    sprite.origin = {0, 2};
    sprite.offset = {0, 2};
    sprite.scale = {200, 1};
    // Pivot (120, 10). Stretched 200 and turned 180 degrees, the beam runs from x 120 back to -80
    // and covers y [8, 12), so it crosses the view.
    sprite.angle = 180;
    sprite.draw(renderer);
    EXPECT_EQ(renderer.quads.size(), 1u);
}

TEST(Sprite, GraphicSizeAndHitboxKeepTheScaledFrameCentredOnTheHitbox) {
    // The dead-end giant: a 16 x 16 spider drawn at 128 x 128.
    Sprite giant(-128, 176);
    giant.loadGraphic(std::make_shared<Image>(32, 16), 16, 16);
    EXPECT_DOUBLE_EQ(giant.width, 16);
    giant.setGraphicSize(128, 128);
    giant.updateHitbox();
    // 128 / 16 = 8.
    EXPECT_DOUBLE_EQ(giant.scale.x, 8);
    EXPECT_DOUBLE_EQ(giant.width, 128);
    EXPECT_DOUBLE_EQ(giant.height, 128);
    // The hitbox grows to 128, and the offset -(128 - 16) / 2 = -56 keeps the unscaled frame
    // centred on it. The origin 8 is the frame's centre.
    EXPECT_DOUBLE_EQ(giant.offset.x, -56);
    EXPECT_DOUBLE_EQ(giant.origin.x, 8);
    RecordingRenderer renderer;
    giant.draw(renderer);
    ASSERT_EQ(renderer.quads.size(), 1u);
    // Pivot -128 + 56 + 8 = -64, less the scaled origin 64, gives -128, exactly the hitbox's left
    // edge.
    EXPECT_DOUBLE_EQ(renderer.quads[0].dst.x, -128);
    EXPECT_DOUBLE_EQ(renderer.quads[0].dst.y, 176);
    EXPECT_DOUBLE_EQ(renderer.quads[0].dst.w, 128);

    // A crab whose hitbox is smaller than its frame, centred.
    Sprite crab;
    crab.loadGraphic(std::make_shared<Image>(26, 15));
    crab.width = 18;
    crab.height = 9;
    crab.centerOffsets();
    // Centred on the 18 x 9 hitbox: ((26 - 18) / 2, (15 - 9) / 2) = (4, 3).
    EXPECT_DOUBLE_EQ(crab.offset.x, 4);
    EXPECT_DOUBLE_EQ(crab.offset.y, 3);
}

TEST(Sprite, UpdateMovesThenAdvancesTheAnimation) {
    Sprite sprite;
    sprite.loadGraphic(std::make_shared<Image>(64, 16), 16, 16);
    sprite.animation.add("walk", {2, 3}, 12, true);
    sprite.animation.play("walk");
    sprite.velocity = {60, 0};
    for (int i = 0; i < 5; ++i)
        sprite.update(1.0 / 60);
    // 60 px/s over five 1/60 s steps gives 5 px.
    EXPECT_DOUBLE_EQ(sprite.x, 5);
    // 5/60 s is exactly one frame at 12 fps, so the walk moves from frame 2 to frame 3.
    EXPECT_EQ(sprite.frame(), 3);
    // Setting a frame by hand stops the animation, which would otherwise overwrite it.
    sprite.setFrame(0);
    EXPECT_FALSE(sprite.animation.playing());
    EXPECT_EQ(sprite.frame(), 0);
}

TEST(Sprite, MadeGraphicsAreTheirOwnAndCanBeDrawnInto) {
    Sprite a, b;
    a.makeGraphic(10, 480);
    b.makeGraphic(10, 480);
    // Each makeGraphic gets its own image, so drawing into one sprite's pixels leaves the other
    // unchanged.
    EXPECT_NE(a.graphic()->image(), b.graphic()->image());
    EXPECT_EQ(a.pixels().pixel(3, 3), 0xFFFFFFFFu) << "the default colour is opaque white";
    EXPECT_DOUBLE_EQ(a.width, 10);
    EXPECT_DOUBLE_EQ(a.height, 480);
    Sprite none;
    // A sprite with no graphic has no pixels to give and throws.
    EXPECT_THROW(none.pixels(), std::logic_error);
}
