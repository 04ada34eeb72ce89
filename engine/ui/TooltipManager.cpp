/*
 * Keeps tooltips per widget and shows the one under the mouse. Every entry holds its widget
 * weakly. update finds the last-added hovered widget and stores a raw pointer to its tooltip,
 * along with a place flipped and clamped into the playfield. draw paints that tooltip with the
 * renderer offset zeroed. Any removal resets shown_, so the pointer never outlives its entry.
 */
#include "engine/ui/TooltipManager.hpp"

#include "engine/Globals.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void TooltipManager::add(const std::shared_ptr<Widget>& target, std::string title, std::string body,
                         TooltipStyle style) {
    if (!target)
        return;
    // Removing first keeps at most one tooltip per widget, and it also drops entries whose widgets
    // are gone.
    remove(*target);
    items_.push_back(
        {target, std::make_shared<Tooltip>(std::move(title), std::move(body), std::move(style))});
}

void TooltipManager::remove(const Widget& target) {
    std::erase_if(items_, [&](const Item& item) {
        auto locked = item.target.lock();
        // Besides the target, every entry whose widget has expired is erased here.
        return !locked || locked.get() == &target;
    });
    // shown_ points into an entry that may have just been erased, so it is reset.
    shown_ = nullptr;
}

void TooltipManager::clear() {
    items_.clear();
    shown_ = nullptr;
}

const Tooltip* TooltipManager::find(const Widget& target) const {
    for (const auto& item : items_)
        if (item.target.lock().get() == &target)
            return item.tooltip.get();
    return nullptr;
}

void TooltipManager::update() {
    shown_ = nullptr;
    Globals& g = G();
    const InputState& in = g.input();
    const double mx = in.mouseX(), my = in.mouseY();
    // Searching from the back makes the tooltip added last win when several widgets are hovered.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        auto target = it->target.lock();
        if (!target || !target->shown())
            continue;
        // hitTest works in the parent's coordinates, so the mouse is shifted by the parent's
        // playfield origin.
        const Point origin = target->parentOrigin();
        if (!target->hitTest(mx - origin.x, my - origin.y))
            continue;
        shown_ = it->tooltip.get();
        break;
    }
    if (!shown_)
        return;
    const double w = shown_->width(), h = shown_->height();
    const double fieldW = g.width(), fieldH = g.height();
    double x = mx + kGapX;
    double y = my + kGapY;
    // Example: a field of 853, the mouse at x 800 and a width of 100 give x = 812, which
    // overflows, so x = 800 - 12 - 100 = 688. The vertical flip uses only half the gap.
    if (x + w > fieldW)
        x = mx - kGapX - w;
    if (y + h > fieldH)
        y = my - kGapY / 2 - h;
    // The upper bound never drops below 0, so a tooltip larger than the playfield is pinned to its
    // top-left.
    x = std::clamp(x, 0.0, std::max(0.0, fieldW - w));
    y = std::clamp(y, 0.0, std::max(0.0, fieldH - h));
    // The place is floored so the box lands on whole pixels.
    shownRect_ = {std::floor(x), std::floor(y), w, h};
}

void TooltipManager::draw(Renderer& renderer) {
    if (!shown_)
        return;
    // In playfield coordinates, whatever the camera does.
    const double ox = renderer.offsetX(), oy = renderer.offsetY();
    // The offset is zeroed for this draw only and restored afterwards, so later drawing keeps the
    // camera.
    renderer.setOffset(0, 0);
    shown_->draw(renderer, shownRect_.x, shownRect_.y);
    renderer.setOffset(ox, oy);
}

} // namespace engine::ui
