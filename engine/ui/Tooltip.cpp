/*
 * Measures and draws a tooltip box. The constructor builds the title and body texts once and, for
 * auto sizes, fits the box to them. draw then paints the shadow, the border or a plain fill, and
 * the background. It stacks the title and body inside the padding, each aligned within the inner
 * width.
 */
#include "engine/ui/Tooltip.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Example: a room of 184 and a width of 100 give 42 when centred, 84 for right and 0 otherwise. A
// text wider than the room gets a negative offset.
double alignedLeft(TextAlign align, double room, double width) {
    if (align == TextAlign::Center)
        return std::floor((room - width) / 2);
    if (align == TextAlign::Right)
        return room - width;
    return 0;
}

} // namespace

Tooltip::Tooltip(std::string title, std::string body, TooltipStyle style) : style_(std::move(style)) {
    title_ = std::make_shared<Text>(0, 0, 0, std::move(title), style_.title);
    // The body wraps at bodyWidth but never below 1.
    body_ = std::make_shared<Text>(0, 0, std::max(style_.bodyWidth, 1.0), std::move(body), style_.body);
    // Auto width: the body field shrinks to its widest line, which keeps the same line breaks.
    if (style_.autoWidth && !body_->text().empty() && body_->textWidth() < body_->fieldWidth())
        body_->setFieldWidth(body_->textWidth());
    const bool hasTitle = !title_->text().empty();
    const bool hasBody = !body_->text().empty();
    // The box is as wide as the widest text present. Its height adds the present texts, plus the
    // gap only when both exist. Example: title 20, body 30, gap 4 and padding 8 give 20 + 30 + 4 +
    // 16 = 70.
    const double contentW = std::max(hasTitle ? title_->width : 0.0, hasBody ? body_->width : 0.0);
    const double contentH = (hasTitle ? title_->height : 0.0) + (hasBody ? body_->height : 0.0) +
                            (hasTitle && hasBody ? style_.gap : 0.0);
    // Fixed sizes ignore the texts, which may then spill past the box.
    width_ = style_.autoWidth ? contentW + 2 * style_.padding : style_.width;
    height_ = style_.autoHeight ? contentH + 2 * style_.padding : style_.height;
}

void Tooltip::draw(Renderer& renderer, double x, double y) {
    // Only the alpha byte is tested, so any colour with alpha 0 draws no shadow.
    if (style_.shadow >> 24) {
        renderer.fillRect({x + 2, y + height_, width_ - 1, 2}, style_.shadow);
        renderer.fillRect({x + width_, y + 2, 2, height_ - 2}, style_.shadow);
    }
    if (style_.border >> 24) {
        // An outline with its corner pixels left out around the fill.
        renderer.fillRect({x + 1, y, width_ - 2, 1}, style_.border);
        renderer.fillRect({x + 1, y + height_ - 1, width_ - 2, 1}, style_.border);
        renderer.fillRect({x, y + 1, 1, height_ - 2}, style_.border);
        renderer.fillRect({x + width_ - 1, y + 1, 1, height_ - 2}, style_.border);
        // With a border, the background fills only the inside of the outline, leaving the corner
        // pixels uncovered.
        renderer.fillRect({x + 1, y + 1, width_ - 2, height_ - 2}, style_.background);
    } else {
        renderer.fillRect({x, y, width_, height_}, style_.background);
    }
    // Alignment is measured inside the padding, so a centred text is centred in the box.
    const double innerW = width_ - 2 * style_.padding;
    double top = y + style_.padding;
    if (!title_->text().empty()) {
        title_->x = x + style_.padding + alignedLeft(style_.title.align, innerW, title_->width);
        title_->y = top;
        title_->draw(renderer);
        // The next text moves down by the title and the gap only when a title is present. This
        // matches the height worked out in the constructor.
        top += title_->height + style_.gap;
    }
    if (!body_->text().empty()) {
        body_->x = x + style_.padding + alignedLeft(style_.body.align, innerW, body_->width);
        body_->y = top;
        body_->draw(renderer);
    }
}

} // namespace engine::ui
