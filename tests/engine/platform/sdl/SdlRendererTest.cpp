/*
 * Tests SdlRenderer by drawing into a 16×16 offscreen target and reading frames back pixel by
 * pixel; colours are 0xAARRGGBB values. The fixture builds a two-pixel image, red then blue, and
 * starts a black frame before each test. A separate suite checks that images outlive their
 * renderer. A parameterised suite runs a GameHost with and without a window and compares the
 * logical frame.
 */
#include "engine/platform/sdl/SdlRenderer.hpp"

#include "engine/GameHost.hpp"
#include "engine/OverlayScreen.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using engine::BlendMode;
using engine::DrawQuad;
using engine::Image;
using engine::SdlRenderer;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kBlack = 0xFF000000;

// The source is the whole image, and the destination scales both sides, so a 2×1 image at scale 2
// covers 4×2 pixels.
DrawQuad quadOf(const Image& image, double x, double y, double scale = 1) {
    DrawQuad q;
    q.image = &image;
    q.src = {0, 0, image.width(), image.height()};
    q.dst = {x, y, image.width() * scale, image.height() * scale};
    return q;
}

/// Channels within 2 of each other (blending rounds).
bool near(std::uint32_t a, std::uint32_t b) {
    // Compares the four 8-bit channels one at a time, shifting each into the low byte.
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2)
            return false;
    return true;
}

class SdlRendererTest : public ::testing::Test {
protected:
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::offscreen(16, 16);
    Image pair{2, 1}; // red, blue

    void SetUp() override {
        pair.setPixel(0, 0, kRed);
        pair.setPixel(1, 0, kBlue);
        renderer->beginFrame(kBlack);
    }
};

TEST_F(SdlRendererTest, DrawsScaledReuploadsChangedImagesAndAddsTheCameraOffset) {
    renderer->drawQuad(quadOf(pair, 2, 3, 2));
    Image frame = renderer->readFrame();
    EXPECT_EQ(frame.pixel(2, 3), kRed);
    // At scale 2 the red pixel covers x 2–3 and y 3–4 and blue covers x 4–5, so x 6 is background.
    EXPECT_EQ(frame.pixel(3, 4), kRed); // nearest-neighbour: 2x2 block
    EXPECT_EQ(frame.pixel(4, 3), kBlue);
    EXPECT_EQ(frame.pixel(6, 3), kBlack);

    // The changed pixel must show in the next draw, so the renderer re-uploads the changed image
    // rather than reusing its texture.
    pair.setPixel(0, 0, 0xFF00FF00);
    renderer->beginFrame(kBlack);
    // The offset moves both quads and fills: the quad at (2, 3) lands at (3, 2), and the fill at
    // (10, 10) lands at (11, 9).
    renderer->setOffset(1, -1);
    renderer->drawQuad(quadOf(pair, 2, 3));
    renderer->fillRect({10, 10, 1, 1}, kRed);
    frame = renderer->readFrame();
    EXPECT_EQ(frame.pixel(3, 2), 0xFF00FF00u);
    EXPECT_EQ(frame.pixel(4, 2), kBlue);
    EXPECT_EQ(frame.pixel(11, 9), kRed);
}

TEST_F(SdlRendererTest, TintSilhouetteAndAdditiveBlend) {
    Image white(1, 1, 0xFFFFFFFF);
    Image halfRed(1, 1, 0x80FF0000);
    auto q = quadOf(white, 0, 0);
    q.tint = 0xFF00FF00; // multiply: green
    renderer->drawQuad(q);
    q = quadOf(white, 1, 0);
    // A tint alpha of 0x80 over black gives about half of white, 0x80 in each colour channel.
    q.tint = 0x80FFFFFF; // half transparent over black
    renderer->drawQuad(q);
    q = quadOf(halfRed, 2, 0); // the silhouette keeps the image's alpha and turns it white, then tints
    q.silhouette = true;
    q.tint = 0xFF0000FF;
    renderer->drawQuad(q);
    // Additive blending adds the tinted 0x40 green onto this 0x40 red, giving 0xFF404000.
    renderer->fillRect({3, 0, 1, 1}, 0xFF400000);
    q = quadOf(white, 3, 0);
    q.tint = 0xFF004000;
    q.blend = BlendMode::Add;
    renderer->drawQuad(q);

    const Image frame = renderer->readFrame();
    EXPECT_EQ(frame.pixel(0, 0), 0xFF00FF00u);
    EXPECT_TRUE(near(frame.pixel(1, 0), 0xFF808080)) << std::hex << frame.pixel(1, 0);
    // The half-alpha white silhouette tinted blue over black gives about 0x80 in the blue channel
    // only.
    EXPECT_TRUE(near(frame.pixel(2, 0), 0xFF000080)) << std::hex << frame.pixel(2, 0);
    EXPECT_TRUE(near(frame.pixel(3, 0), 0xFF404000)) << std::hex << frame.pixel(3, 0);
}

TEST_F(SdlRendererTest, RotatesClockwiseAboutTheOrigin) {
    auto q = quadOf(pair, 8, 8);
    q.angle = 90;
    q.originX = 0;
    q.originY = 0;
    renderer->drawQuad(q);
    const Image frame = renderer->readFrame();
    // A 90-degree clockwise turn about the top-left corner at (8, 8) maps the row to a column
    // going down just left of x 8, so red lands at (7, 8) and blue at (7, 9).
    EXPECT_EQ(frame.pixel(7, 8), kRed);
    EXPECT_EQ(frame.pixel(7, 9), kBlue);
    EXPECT_EQ(frame.pixel(8, 8), kBlack);
}

TEST(SdlRendererLifetime, ImagesOutliveTheirRendererAndMoveToANewOne) {
    auto image = std::make_shared<Image>(1, 1, kRed);
    {
        auto first = SdlRenderer::offscreen(4, 4);
        first->beginFrame();
        first->drawQuad(quadOf(*image, 0, 0));
        // After a draw, the image carries a cache entry from the first renderer, which is then
        // destroyed at the end of the block.
        EXPECT_NE(image->rendererCache, nullptr);
    }
    auto second = SdlRenderer::offscreen(4, 4);
    second->beginFrame();
    // The same image is drawn again on a second renderer after the first one is gone.
    second->drawQuad(quadOf(*image, 1, 1));
    EXPECT_EQ(second->readFrame().pixel(1, 1), kRed);
    second.reset();
    image.reset(); // its texture went with the renderer: nothing is freed twice
}

class SdlRendererHost : public ::testing::TestWithParam<bool> {};

TEST_P(SdlRendererHost, TheLogicalFrameShowsTheOverlayDimmingWithOrWithoutAWindow) {
    engine::HostConfig config;
    config.display.headless = GetParam();
    config.display.windowWidth = 1000; // a window draws into its logical frame, then letterboxes it
    config.display.windowHeight = 1000;
    engine::GameHost host(config);
    auto screen = std::make_shared<engine::Screen>();
    screen->backgroundColour = kRed;
    host.start(screen);
    screen->openOverlay(std::make_shared<engine::OverlayScreen>());
    host.step();
    host.draw();
    Image frame = host.readFrame();
    ASSERT_EQ(frame.width(), 853);
    ASSERT_EQ(frame.height(), 480);
    // The overlay dims the red background from 0xFF to about 0x77 at opposite corners of the
    // 853×480 logical frame, whichever way the host displays it.
    EXPECT_TRUE(near(frame.pixel(0, 0), 0xFF770000)) << std::hex << frame.pixel(0, 0);
    EXPECT_TRUE(near(frame.pixel(852, 479), 0xFF770000));
}

// Names the two instances Headless and DummyWindow after the parameter.
INSTANTIATE_TEST_SUITE_P(Display, SdlRendererHost, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Headless" : "DummyWindow"; });

} // namespace
