#include "DemoOverlay.hpp"

#include "DemoArt.hpp"

#include "engine/Globals.hpp"

namespace shot {

namespace {
constexpr int kPanelW = 260, kPanelH = 180;
}

void DemoOverlay::create() {
    const double x = (engine::G().width() - kPanelW) / 2.0;
    const double restY = (engine::G().height() - kPanelH) / 2.0;
    const double startY = -kPanelH;
    parts_.push_back(std::make_shared<DemoShape>(makePanel(kPanelW, kPanelH), x, startY));
    auto button = makePanel(180, 32);
    for (int i = 0; i < 3; ++i) {
        auto b = std::make_shared<DemoShape>(button, x + 40, startY + 30 + i * 44);
        b->tint = i == 0 ? 0xFFFFE08A : 0xFFFFFFFF;
        parts_.push_back(b);
    }
    for (auto& p : parts_)
        add(p);
    // One tween moves the panel and its buttons together.
    engine::G().tweens().tween({{parts_[0]->y, restY},
                                {parts_[1]->y, restY + 30},
                                {parts_[2]->y, restY + 74},
                                {parts_[3]->y, restY + 118}},
                               0.35, {engine::Ease::QuadOut});
}

void DemoOverlay::update(double elapsed) {
    engine::OverlayScreen::update(elapsed);
    if (engine::G().input().keyJustPressed(engine::Key::Escape))
        close();
}

} // namespace shot
