/*
 * Turns a clickable into a three-state button. Its graphic is loaded lazily: init calls onInit,
 * which calls loadDefaultGraphic. That method uses either a tinted copy of the theme plate or an
 * asset image cut into thirds. Each draw picks the frame from the clickable's state, then draws
 * the label at the button's position plus labelOffset.
 */
#include "engine/ui/SpriteButton.hpp"

#include "engine/Canvas.hpp"
#include "engine/Globals.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "engine/ui/Theme.hpp"

#include <cmath>
#include <stdexcept>

namespace engine::ui {

namespace {

// Multiplies each colour channel by the tint's channel over 255 and keeps the alpha unchanged.
// Example: 0x80 under 0x80 gives 16384/255 = 64 = 0x40. A tint of 0xFF leaves a channel as it is.
std::uint32_t tinted(std::uint32_t argb, std::uint32_t rgb) {
    auto channel = [&](int shift) {
        return (((argb >> shift) & 0xFF) * ((rgb >> shift) & 0xFF) / 255) << shift;
    };
    return (argb & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

/// The toolkit's plate three times, untinted, highlighted and pressed.
std::shared_ptr<Image> plateSheet() {
    // Frame i takes rows i*h to i*h + h - 1 of a w × 3h sheet (160 × 96 with the theme sizes). The
    // order is untinted, highlighted, then pressed.
    const int w = static_cast<int>(theme::kButtonWidth), h = static_cast<int>(theme::kButtonHeight);
    const auto plate = theme::buttonPlate(w, h);
    auto sheet = std::make_shared<Image>(w, h * 3, 0);
    const std::uint32_t tints[] = {0xFFFFFF, theme::kHighlightTint, theme::kPressedTint};
    for (int frame = 0; frame < 3; ++frame)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                sheet->pixels()[static_cast<std::size_t>(frame * h + y) * w + x] =
                    tinted(plate->pixel(x, y), tints[frame]);
    sheet->touch();
    return sheet;
}

} // namespace

SpriteButton::SpriteButton(double x, double y, std::shared_ptr<Sprite> label, std::function<void()> onClick,
                           std::string image)
    : Clickable(x, y, std::move(onClick)), label_(std::move(label)), image_(std::move(image)) {}

void SpriteButton::loadDefaultGraphic() {
    if (image_.empty()) {
        auto sheet = plateSheet();
        // Each frame is as wide as the sheet and a third of its height, which gives the three
        // state frames.
        loadGraphic(std::make_shared<Graphic>(sheet, sheet->width(), sheet->height() / 3));
        return;
    }
    loadStateFrames(image_);
}

void SpriteButton::loadStateFrames(const std::string& imageId) {
    auto& assets = G().assets;
    // Without an asset registry the image cannot be fetched, so the button fails at load time with
    // the image id in the message.
    if (!assets)
        throw std::runtime_error("Cannot load button image \"" + imageId + "\": there is no asset registry");
    const auto image = assets->image(imageId);
    // Integer division: an image 100 high gives frames 33 high, and its last row is never shown.
    loadGraphic(assets->graphic(imageId, image->width(), image->height() / 3));
}

void SpriteButton::setLabel(std::shared_ptr<Sprite> label) {
    label_ = std::move(label);
}

void SpriteButton::centreLabel() {
    // The floor keeps the label on whole pixels. Example: a button of 160 × 32 with a 50 × 13
    // label gives the offset (55, 9).
    if (label_)
        labelOffset = {std::floor((width - label_->width) / 2), std::floor((height - label_->height) / 2)};
}

void SpriteButton::update(double elapsed) {
    init();
    Clickable::update(elapsed);
}

void SpriteButton::draw(Renderer& renderer) {
    init();
    if (!exists || !visible)
        return;
    // The state's numeric value picks the frame. A state past the graphic's frame count falls back
    // to frame 0, so a one-frame image still draws.
    const int frames = frameCount();
    const int wanted = static_cast<int>(state());
    setFrame(wanted < frames ? wanted : 0);
    Clickable::draw(renderer);
    if (label_ && label_->exists && label_->visible) {
        // The label is placed again on every draw, so it follows the button when the button moves.
        label_->x = x + labelOffset.x;
        label_->y = y + labelOffset.y;
        label_->draw(renderer);
    }
}

void SpriteButton::destroy() {
    // The label is destroyed and released before the clickable itself is destroyed.
    if (label_)
        label_->destroy();
    label_.reset();
    Clickable::destroy();
}

} // namespace engine::ui
