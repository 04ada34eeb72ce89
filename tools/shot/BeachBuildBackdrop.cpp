/*
 * Sets up a still beach scene for the build-phase screenshot. create() paints sand with a strip of
 * sea and a band of wet sand, puts a column of small castles plus two extra castles into one
 * shield group, and registers a "beach" action set. On its first update the screen opens the build
 * overlay, passing it that same group and action set.
 */
#include "BeachBuildBackdrop.hpp"

#include "engine/Canvas.hpp"
#include "engine/Globals.hpp"
#include "engine/Sprite.hpp"
#include "engine/input/InputRegistry.hpp"
#include "play/event/beach/BuildSubState.hpp"
#include "play/event/beach/CastleLarge.hpp"
#include "play/event/beach/CastleSmall.hpp"

namespace shot {

namespace {

// Colours are ARGB with full alpha.
constexpr std::uint32_t kSand = 0xFFE6CF98;
constexpr std::uint32_t kWetSand = 0xFFC9AE78;
constexpr std::uint32_t kSea = 0xFF3A7CA8;

} // namespace

void BeachBuildBackdrop::create() {
    const int width = engine::G().width(), height = engine::G().height();
    auto backdrop = std::make_shared<engine::Sprite>();
    backdrop->makeGraphic(width, height, kSand);
    engine::Canvas canvas(backdrop->pixels());
    canvas.fillRect(0, 0, 60, height, kSea);
    canvas.fillRect(60, 0, 24, height, kWetSand);
    add(backdrop);

    castles_ = std::make_shared<engine::Group<brakmor::AbstractShield>>();
    // For example, a height of 480 gives 480/16 - 4 = 26 castles at y 32, 48, …. Castle 9 is
    // removed, and castles 2, 7, 12 and so on are hurt by half.
    const int rows = height / 16 - 4;
    for (int i = 0; i < rows; ++i) {
        auto castle = castles_->add(std::make_shared<brakmor::CastleSmall>(width - 85, 32 + 16 * i));
        if (i == 9)
            castle->kill();
        else if (i % 5 == 2)
            castle->hurt(0.5);
    }
    castles_->add(std::make_shared<brakmor::CastleSmall>(704, 96));
    castles_->add(std::make_shared<brakmor::CastleLarge>(castles_, 640, 256));
    add(castles_);

    actions_ = std::make_shared<engine::ActionSet>("beach");
    engine::G().inputs->add(actions_);
}

void BeachBuildBackdrop::update(double elapsed) {
    Screen::update(elapsed);
    // The base update always runs first; opened_ makes sure the overlay opens only once.
    if (opened_)
        return;
    opened_ = true;
    engine::G().setCursorVisible(true);
    openOverlay(std::make_shared<brakmor::BuildSubState>(brakmor::BuildContext{10, 37, actions_, 3, castles_},
                                                         [](const brakmor::BuildResult&) {}));
}

} // namespace shot
