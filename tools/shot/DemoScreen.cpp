#include "DemoScreen.hpp"

#include "DemoArt.hpp"
#include "DemoOverlay.hpp"
#include "DemoStripes.hpp"

#include "engine/Globals.hpp"

#include <array>

namespace shot {

namespace {

struct Scheme {
    std::uint32_t background, stripeLight, stripeDark;
    std::array<std::uint32_t, 4> colours;
};

constexpr Scheme kSchemes[] = {
    {0xFF141A2E, 0xFF263154, 0xFF1C2440, {0xFFE05A47, 0xFFF2C14E, 0xFF5DB7DE, 0xFF8CD17D}},
    {0xFF2A1A14, 0xFF4D3424, 0xFF3A271C, {0xFF6FD0C0, 0xFFB08CE8, 0xFFF29E4C, 0xFFE8E36F}},
};

} // namespace

DemoScreen::DemoScreen(int scheme) : scheme_(scheme == 0 ? 0 : 1) {
    backgroundColour = kSchemes[scheme_].background;
}

void DemoScreen::create() {
    const Scheme& s = kSchemes[scheme_];
    const int w = engine::G().width(), h = engine::G().height();
    add(std::make_shared<DemoStripes>(h - 64, 64, s.stripeLight, s.stripeDark, scheme_ == 0 ? 40 : -40));

    auto disc = makeDisc(10, 0xFFFFFFFF);
    for (int i = 0; i < 8; ++i) {
        auto ball = std::make_shared<DemoShape>(disc, 60 + i * 95, 80 + (i % 3) * 90);
        ball->velocityX = 70 + i * 9;
        ball->velocityY = (i % 2 ? -1 : 1) * (50 + i * 7);
        ball->tint = s.colours[i % 4];
        ball->glow = (s.colours[(i + 1) % 4] & 0x00FFFFFF) | 0xB0000000;
        add(ball);
    }
    for (int i = 0; i < 12; ++i) {
        auto tile = std::make_shared<DemoShape>(makeTile(24, s.colours[i % 4], 0xFFFFFFFF),
                                                40 + (i * 67) % (w - 80), 40 + (i * 113) % (h - 160));
        tile->spin = (i % 2 ? 90 : -60) + i * 5;
        tile->velocityX = (i % 3 - 1) * 35;
        tile->velocityY = (i % 2 ? 25 : -25);
        add(tile);
    }
    cursor_ = std::make_shared<DemoShape>(makeTile(8, 0x00000000, 0xFFFFFFFF), 0, 0);
    add(cursor_);
}

void DemoScreen::update(double elapsed) {
    engine::Screen::update(elapsed);
    engine::InputState& in = engine::G().input();
    cursor_->x = in.mouseX() - 4;
    cursor_->y = in.mouseY() - 4;
    if (in.mouseJustPressed())
        engine::G().camera().shake(0.01, 0.3);
    if (in.keyJustPressed(engine::Key::Space) && !overlay())
        openOverlay(std::make_shared<DemoOverlay>(), [] { engine::G().camera().shake(0.005, 0.2); });
    if (in.keyJustPressed(engine::Key::Enter))
        engine::G().switchScreen(std::make_shared<DemoScreen>(1 - scheme_));
}

} // namespace shot
