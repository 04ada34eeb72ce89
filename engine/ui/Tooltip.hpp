#pragma once

#include "engine/Renderer.hpp"
#include "engine/Text.hpp"
#include "engine/ui/TooltipStyle.hpp"

#include <memory>
#include <string>

namespace engine::ui {

/// A title over a body on a box of the style's background. An empty title or body takes no room; the texts
/// are rendered once, when the tooltip is made.
class Tooltip {
public:
    Tooltip(std::string title, std::string body, TooltipStyle style);

    const std::string& title() const { return title_->text(); }
    const std::string& body() const { return body_->text(); }
    const TooltipStyle& style() const { return style_; }
    double width() const { return width_; }
    double height() const { return height_; }

    /// Draws the tooltip with its top-left corner at (x, y).
    void draw(Renderer& renderer, double x, double y);

private:
    TooltipStyle style_;
    std::shared_ptr<Text> title_;
    std::shared_ptr<Text> body_;
    double width_ = 0;
    double height_ = 0;
};

} // namespace engine::ui
