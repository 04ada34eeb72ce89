#pragma once

#include "engine/Renderer.hpp"
#include "engine/ui/Tooltip.hpp"
#include "engine/ui/Widget.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

/// The tooltips of one layout screen or overlay, each tied to a widget. While the mouse hovers a shown
/// widget that has one (the one added last when several are hovered), its tooltip is drawn over everything
/// near the pointer: below and right of it, flipped to the other side where it would leave the playfield,
/// and kept inside the playfield. Widgets are held weakly: a widget that is gone loses its tooltip.
class TooltipManager {
public:
    static constexpr double kGapX = 12;
    static constexpr double kGapY = 16;

    /// Gives `target` a tooltip (replacing one it had).
    void add(const std::shared_ptr<Widget>& target, std::string title, std::string body, TooltipStyle style);
    void remove(const Widget& target);
    void clear();
    /// The tooltip of `target`, or nullptr.
    const Tooltip* find(const Widget& target) const;

    /// Picks the tooltip under the mouse and places it.
    void update();
    void draw(Renderer& renderer);

    /// The tooltip on screen now, or nullptr; its place.
    const Tooltip* shown() const { return shown_; }
    RectF shownRect() const { return shownRect_; }

private:
    struct Item {
        std::weak_ptr<Widget> target;
        std::shared_ptr<Tooltip> tooltip;
    };
    std::vector<Item> items_;
    Tooltip* shown_ = nullptr;
    RectF shownRect_;
};

} // namespace engine::ui
