/*
 * Builds a Clickable whose graphic is a plate image: either the theme's default or a nine-slice
 * stretched from an asset, with a Text label drawn on top. The label position is an offset from
 * the button's top-left. While centred, placeLabel recomputes that offset after size, text or
 * format changes and on every update. draw tints the plate by state, then draws the label at the
 * offset with the button's alpha. The button itself draws and destroys the label.
 */
#include "engine/ui/Button.hpp"

#include "engine/Globals.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "engine/ui/Theme.hpp"

#include <cmath>
#include <stdexcept>

namespace engine::ui {

Button::Button(double x, double y, std::string label, std::function<void()> onClick, bool defaultGraphics)
    : Clickable(x, y, std::move(onClick)) {
    TextFormat format;
    if (defaultGraphics) {
        format = theme::buttonLabel();
        resize(static_cast<int>(theme::kButtonWidth), static_cast<int>(theme::kButtonHeight));
    }
    // The label is created after resize, and resize places the label only if it exists, so it is
    // placed here once it exists.
    label_ = std::make_shared<Text>(0, 0, 0, std::move(label), format);
    placeLabel();
}

void Button::loadNineSlice(const std::string& imageId, SliceRect slice, int w, int h, RectI frame) {
    imageId_ = imageId;
    slice_ = slice;
    frame_ = frame;
    resize(w, h);
}

// The plate is rebuilt on every call. An asset-backed plate throws when no asset registry is
// installed.
void Button::resize(int w, int h) {
    std::shared_ptr<Image> plate;
    if (imageId_.empty()) {
        plate = theme::buttonPlate(w, h);
    } else {
        auto& assets = G().assets;
        if (!assets)
            throw std::runtime_error("Cannot load button image \"" + imageId_ +
                                     "\": there is no asset registry");
        plate = NineSlice::stretch(*assets->image(imageId_), frame_, slice_, w, h);
    }
    loadGraphic(std::make_shared<Graphic>(plate));
    if (label_)
        placeLabel();
}

void Button::setLabel(std::string text) {
    label_->setText(std::move(text));
    placeLabel();
}

void Button::setLabelFormat(TextFormat format) {
    label_->setFormat(std::move(format));
    placeLabel();
}

void Button::centreLabel() {
    labelCentred_ = true;
    placeLabel();
}

// Turns off centring without repositioning, so the given offset sticks until centreLabel is
// called.
void Button::setLabelOffset(Point offset) {
    labelCentred_ = false;
    labelOffset_ = offset;
}

void Button::placeLabel() {
    // Floored to whole pixels: a width of 100 and a label of 37 give an x offset of 31.
    if (labelCentred_)
        labelOffset_ = {std::floor((width - label_->width) / 2), std::floor((height - label_->height) / 2)};
}

void Button::update(double elapsed) {
    Clickable::update(elapsed);
    placeLabel();
}

void Button::draw(Renderer& renderer) {
    if (!exists || !visible)
        return;
    const ButtonState s = state();
    setColor(s == ButtonState::Pressed       ? theme::kPressedTint
             : s == ButtonState::Highlighted ? theme::kHighlightTint
                                             : 0xFFFFFF);
    Clickable::draw(renderer);
    label_->x = x + labelOffset_.x;
    // The pressed state drops the label by one pixel.
    label_->y = y + labelOffset_.y + (s == ButtonState::Pressed ? 1 : 0);
    label_->setAlpha(alpha());
    label_->draw(renderer);
}

void Button::destroy() {
    label_->destroy();
    Clickable::destroy();
}

} // namespace engine::ui
