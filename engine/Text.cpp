/*
 * Keeps a sprite's graphic in step with its text, format, field width and wrap setting: every
 * setter stores its value and calls refresh. refresh renders through the host's text renderer only
 * when the settings that change the picture differ from the last render, then takes the image's
 * size, widest line and line count.
 */
#include "engine/Text.hpp"

#include "engine/Globals.hpp"
#include "engine/TextRenderer.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

Text::Text(double x, double y, double fieldWidth, std::string text, TextFormat format)
    : Sprite(x, y), text_(std::move(text)), format_(std::move(format)), fieldWidth_(fieldWidth) {
    refresh();
}

void Text::setText(std::string text) {
    text_ = std::move(text);
    refresh();
}

void Text::setFormat(TextFormat format) {
    format_ = std::move(format);
    refresh();
}

void Text::setFont(std::string fontId) {
    format_.font = std::move(fontId);
    refresh();
}

void Text::setSize(int size) {
    format_.size = size;
    refresh();
}

void Text::setColour(std::uint32_t rgb) {
    format_.colour = rgb;
    refresh();
}

void Text::setAlign(TextAlign align) {
    format_.align = align;
    refresh();
}

void Text::setBorder(std::uint32_t rgb, int size) {
    format_.borderColour = rgb;
    format_.borderSize = size;
    refresh();
}

void Text::setFieldWidth(double fieldWidth) {
    fieldWidth_ = fieldWidth;
    refresh();
}

void Text::setWordWrap(bool wrap) {
    wordWrap_ = wrap;
    refresh();
}

void Text::refresh() {
    // A field that is not finite or not positive becomes 0 (auto width); others are truncated and
    // capped at kMaxSide, so 5000.0 gives 4096 and 120.7 gives 120.
    const int field = std::isfinite(fieldWidth_) && fieldWidth_ > 0
                          ? static_cast<int>(std::min(fieldWidth_, double(TextRenderer::kMaxSide)))
                          : 0;
    // Colours without their alpha byte: it does not change the picture.
    TextFormat effective = format_;
    effective.colour &= 0xFFFFFF;
    effective.borderColour &= 0xFFFFFF;
    // With no outline its colour cannot show, so it is cleared and a border colour change alone
    // does not re-render.
    if (effective.borderSize <= 0)
        effective.borderColour = 0;
    if (rendered_ && text_ == renderedText_ && effective == renderedFormat_ && field == renderedField_ &&
        wordWrap_ == renderedWrap_)
        return;
    auto renderer = G().textRenderer;
    if (!renderer)
        throw std::logic_error("Text needs the host's text renderer");
    const TextRenderer::Result result = renderer->render(text_, effective, field, wordWrap_);
    const Point keptOffset = offset;
    loadGraphic(std::make_shared<Graphic>(result.image));
    // The offset is put back after loadGraphic, so an offset set on the sprite survives each
    // re-render.
    offset = keptOffset;
    width = result.image->width();
    height = result.image->height();
    textWidth_ = result.textWidth;
    lineCount_ = result.lineCount;
    // The cache is written only after render returns, so a throwing render keeps the old settings
    // and the next refresh tries again.
    rendered_ = true;
    renderedText_ = text_;
    renderedFormat_ = effective;
    renderedField_ = field;
    renderedWrap_ = wordWrap_;
    ++renders_;
}

} // namespace engine
