#include "DemoOverlay.hpp"

#include "engine/Canvas.hpp"
#include "engine/Globals.hpp"
#include "engine/assets/AssetRegistry.hpp"

namespace shot {

namespace {

constexpr int kPanelW = 260, kPanelH = 224;
constexpr int kButtonW = 180, kButtonH = 30;

/// A rounded-off box: a vertical gradient body, a light rim and a dark inner line.
std::shared_ptr<engine::Sprite> makeBox(int w, int h, std::uint32_t top, std::uint32_t bottom,
                                        std::uint32_t rim) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->makeGraphic(w, h, 0);
    engine::Canvas canvas(sprite->pixels());
    canvas.drawGradient(1, 1, w - 2, h - 2, top, bottom);
    canvas.drawRect(1, 1, w - 2, h - 2, rim, 2);
    canvas.drawRect(3.5, 3.5, w - 7, h - 7, 0x60000000, 1);
    return sprite;
}

} // namespace

void DemoOverlay::create() {
    engine::Globals& g = engine::G();
    const double left = (g.width() - kPanelW) / 2.0;
    const double restTop = (g.height() - kPanelH) / 2.0;
    const double startTop = -kPanelH - 10;

    auto panel = makeBox(kPanelW, kPanelH, 0xF0384670, 0xF0161C30, 0xFFC8D0E8);
    engine::Canvas canvas(panel->pixels());
    canvas.drawLine(20, 92, kPanelW - 20, 92, 0x80C8D0E8, 1);
    panel->setPosition(left, startTop);
    parts_.push_back(panel);

    // The wasp at four times its size, turned a little, its frames running as in play.
    auto wasp = std::make_shared<engine::Sprite>();
    wasp->loadGraphic(g.assets->graphic("assets/images/wasp.png", 16, 16));
    wasp->animation.add("fly", {0, 1, 2, 3, 4, 5, 6, 7}, 24, true);
    wasp->animation.play("fly");
    wasp->scale = {4, 4};
    wasp->angle = -12;
    wasp->setPosition(left + kPanelW / 2.0 - 8, startTop + 46 - 8);
    parts_.push_back(wasp);

    for (int i = 0; i < 3; ++i) {
        auto button = makeBox(kButtonW, kButtonH, 0xFF56648E, 0xFF2C3452, 0xFFE8ECF8);
        button->setPosition(left + (kPanelW - kButtonW) / 2.0, startTop + 104 + i * 38);
        if (i == 0)
            button->setColor(0xFFE08A); // the highlighted one, through the colour multipliers
        parts_.push_back(button);
    }
    for (auto& part : parts_)
        add(part);

    // One tween slides every part down by the same distance.
    const double drop = restTop - startTop;
    g.tweens().tween({{parts_[0]->y, parts_[0]->y + drop},
                      {parts_[1]->y, parts_[1]->y + drop},
                      {parts_[2]->y, parts_[2]->y + drop},
                      {parts_[3]->y, parts_[3]->y + drop},
                      {parts_[4]->y, parts_[4]->y + drop}},
                     0.35, {engine::Ease::QuadOut});
}

void DemoOverlay::update(double elapsed) {
    engine::OverlayScreen::update(elapsed);
    if (engine::G().input().keyJustPressed(engine::Key::Escape))
        close();
}

} // namespace shot
