/*
 * Implements the loading screen, which draws a label above a centred progress bar. The loads
 * handed to addLoad are polled on each update: the first failed load is thrown as a runtime_error,
 * and once every load is complete onComplete runs a single time, guarded by finished_. progress
 * weighs each load by its asset count, and draw turns that fraction into the filled width of the
 * bar.
 */
#include "Preloader.hpp"

#include "ManifestResources.hpp"
#include "engine/Globals.hpp"
#include "engine/Renderer.hpp"
#include "engine/Text.hpp"
#include "engine/assets/AssetRegistry.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace brakmor {

namespace {

// The bar: a slate frame around a dark well, filled with the turret's beam colours.
constexpr double kBarWidth = 320;
constexpr double kBarHeight = 10;
constexpr std::uint32_t kFrame = 0xFF3A4868;
constexpr std::uint32_t kWell = 0xFF0C1120;
constexpr std::uint32_t kBeam = 0xFFE0488C;
constexpr std::uint32_t kBeamGlow = 0xFFFFA8D0;
constexpr std::uint32_t kBeamShade = 0xFF9C2A62;
// The label above it.
constexpr int kLabelSize = 16;
constexpr std::uint32_t kLabelColour = 0xC8D4EC;
constexpr double kLabelGap = 8;

} // namespace

Preloader::Preloader() : engine::Screen(engine::Transition::none(), engine::Transition::none()) {
    backgroundColour = 0xFF000000;
}

void Preloader::create() {
    const auto& assets = engine::G().assets;
    const std::string gameFont(ManifestResources::GAME_FONT);
    engine::TextFormat format;
    format.font =
        assets && assets->exists(gameFont, engine::AssetType::Font) ? gameFont : engine::kDefaultFontId;
    format.size = kLabelSize;
    format.colour = kLabelColour;
    format.align = engine::TextAlign::Center;
    const double width = engine::G().width();
    auto label = std::make_shared<engine::Text>(0, 0, width, LABEL, format);
    // Places the label so its bottom sits kLabelGap above the bar, whose top draw computes with
    // the same floor formula. For a height of 600 the bar top is 295 and the label's bottom is
    // 287.
    label->y = std::floor((engine::G().height() - kBarHeight) / 2) - kLabelGap - label->height;
    add(label);
}

void Preloader::addLoad(const std::shared_ptr<Load>& load) {
    // Null loads are dropped here, so progress, loaded and update never have to check for them.
    if (load)
        loads_.push_back(load);
}

double Preloader::progress() const {
    std::size_t loaded = 0;
    std::size_t total = 0;
    for (const auto& load : loads_) {
        if (load->isComplete()) {
            // A completed load counts as fully done with a weight of at least 1, so a finished
            // load that reports 0 assets still counts as 1 of 1.
            const std::size_t all = std::max<std::size_t>(load->total(), 1);
            loaded += all;
            total += all;
        } else {
            // Clamped so that a load reporting more loaded than total cannot push the bar past its
            // share.
            loaded += std::min(load->loaded(), load->total());
            total += load->total();
        }
    }
    // With no loads, or with every total at 0, progress reads 0.
    return total == 0 ? 0.0 : static_cast<double>(loaded) / static_cast<double>(total);
}

bool Preloader::loaded() const {
    // With no loads at all, all_of returns true, so the first update finishes at once.
    return std::all_of(loads_.begin(), loads_.end(), [](const auto& load) { return load->isComplete(); });
}

void Preloader::update(double elapsed) {
    engine::Screen::update(elapsed);
    // Once finished, nothing is checked again and the callback is not repeated.
    if (finished_)
        return;
    // Errors are checked before completion, so a failed load throws even when every other load is
    // done.
    for (const auto& load : loads_)
        if (load->isError())
            throw std::runtime_error(load->error());
    if (!loaded())
        return;
    finished_ = true;
    if (onComplete)
        onComplete();
}

void Preloader::draw(engine::Renderer& renderer) {
    engine::Screen::draw(renderer);
    const double left = std::floor((engine::G().width() - kBarWidth) / 2);
    const double top = std::floor((engine::G().height() - kBarHeight) / 2);
    // The frame is 2 px larger on each side and the well 1 px larger, so the frame shows as a
    // 1-pixel border around the well.
    renderer.fillRect({left - 2, top - 2, kBarWidth + 4, kBarHeight + 4}, kFrame);
    renderer.fillRect({left - 1, top - 1, kBarWidth + 2, kBarHeight + 2}, kWell);
    // For example, a progress of 0.5 gives 160 px of the 320 px bar; a value outside 0 to 1 is
    // clamped first.
    const double filled = std::floor(kBarWidth * std::clamp(progress(), 0.0, 1.0));
    if (filled <= 0)
        return;
    renderer.fillRect({left, top, filled, kBarHeight}, kBeam);
    // Light top rows and dark bottom rows are drawn over the fill, each 2 px high.
    renderer.fillRect({left, top, filled, 2}, kBeamGlow);
    renderer.fillRect({left, top + kBarHeight - 2, filled, 2}, kBeamShade);
}

} // namespace brakmor
