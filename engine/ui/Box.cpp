/*
 * Lays out and drives a box's members. arrange first recurses into nested boxes so their sizes are
 * current, then measures Object members to size this box and positions them. update and draw both
 * arrange first and then visit members in insertion order. draw shifts the renderer offset by the
 * box's position, so members draw in box-relative coordinates, and restores it afterwards.
 * addMember, remove and destroy keep each Widget member's parent_ link in step with entries_.
 */
#include "engine/ui/Box.hpp"

#include "engine/ui/Theme.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Position along one axis given `room` (inner size minus member size). With room 50 and offset 4:
// Start gives 4, Center 29, End 46. Negative room, from a member larger than the box, yields
// negative positions for Center and End.
double aligned(Align align, double room, double offset) {
    switch (align) {
    case Align::Center:
        return std::floor(room / 2) + offset;
    case Align::End:
        return room - offset;
    case Align::Start:
    default:
        return offset;
    }
}

} // namespace

// A null member is ignored. A widget held by another box is taken out of it first. A non-empty id
// overwrites the widget's own id, while an empty one takes the widget's id. A member already
// present is not added twice, though its parent and id are still updated.
void Box::addMember(std::shared_ptr<Basic> member, std::string id, Placement placement) {
    if (!member)
        return;
    if (auto* widget = dynamic_cast<Widget*>(member.get())) {
        if (widget->parent_ && widget->parent_ != this)
            widget->parent_->remove(member);
        widget->parent_ = this;
        if (!id.empty())
            widget->id = id;
        else
            id = widget->id;
    }
    for (const auto& entry : entries_)
        if (entry.member == member)
            return;
    entries_.push_back({std::move(id), std::move(member), placement});
}

// Only the first matching entry is removed. The parent link is cleared only if it points at this
// box.
void Box::remove(const std::shared_ptr<Basic>& member) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.member == member; });
    if (it == entries_.end())
        return;
    if (auto* widget = dynamic_cast<Widget*>(member.get()); widget && widget->parent_ == this)
        widget->parent_ = nullptr;
    entries_.erase(it);
}

// Each entry's own id is compared before descending into it, so a match on a box wins over matches
// inside it.
std::shared_ptr<Basic> Box::findMember(std::string_view id) const {
    for (const auto& entry : entries_) {
        if (entry.id == id)
            return entry.member;
        if (auto* box = dynamic_cast<Box*>(entry.member.get()))
            if (auto found = box->findMember(id))
                return found;
    }
    return nullptr;
}

void Box::arrange() {
    std::vector<Object*> sized;
    std::vector<const Placement*> placements;
    for (const auto& entry : entries_) {
        // Nested boxes are arranged before measuring, so their width and height are current.
        // Members that are not Objects are neither measured nor placed.
        if (auto* box = dynamic_cast<Box*>(entry.member.get()))
            box->arrange();
        if (auto* object = dynamic_cast<Object*>(entry.member.get())) {
            sized.push_back(object);
            placements.push_back(&entry.placement);
        }
    }

    double contentW = 0, contentH = 0;
    for (std::size_t i = 0; i < sized.size(); ++i) {
        const Object& o = *sized[i];
        if (direction == BoxDirection::Vertical) {
            contentW = std::max(contentW, o.width);
            contentH += o.height + (i > 0 ? spacing : 0);
        } else if (direction == BoxDirection::Horizontal) {
            contentW += o.width + (i > 0 ? spacing : 0);
            contentH = std::max(contentH, o.height);
        } else {
            // Without a direction, the extent is the furthest right or bottom edge, using the
            // anchored offset on anchored axes and the member's own coordinate elsewhere.
            const Placement& p = *placements[i];
            contentW = std::max(contentW, (p.h ? p.dx : o.x) + o.width);
            contentH = std::max(contentH, (p.v ? p.dy : o.y) + o.height);
        }
    }
    // A fixed size wins even when it is smaller than the content plus padding.
    width = fixedWidth.value_or(contentW + 2 * padding);
    height = fixedHeight.value_or(contentH + 2 * padding);
    const double innerW = width - 2 * padding;
    const double innerH = height - 2 * padding;

    double along = padding;
    for (std::size_t i = 0; i < sized.size(); ++i) {
        Object& o = *sized[i];
        const Placement& p = *placements[i];
        if (direction == BoxDirection::Vertical) {
            o.x = padding + aligned(p.h.value_or(align), innerW - o.width, 0);
            o.y = along;
            along += o.height + spacing;
        } else if (direction == BoxDirection::Horizontal) {
            o.x = along;
            o.y = padding + aligned(p.v.value_or(align), innerH - o.height, 0);
            along += o.width + spacing;
        } else {
            if (p.h)
                o.x = padding + aligned(*p.h, innerW - o.width, p.dx);
            if (p.v)
                o.y = padding + aligned(*p.v, innerH - o.height, p.dy);
        }
        // Stacking boxes floor both axes. A box without direction floors only anchored axes, so
        // free members keep fractional positions.
        if (direction != BoxDirection::None || p.h)
            o.x = std::floor(o.x);
        if (direction != BoxDirection::None || p.v)
            o.y = std::floor(o.y);
    }
}

void Box::update(double elapsed) {
    arrange();
    Widget::update(elapsed);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // A local reference keeps the member alive through its own update even if entries_ changes
        // during the call.
        std::shared_ptr<Basic> member = entries_[i].member;
        if (member->exists && member->active)
            member->update(elapsed);
    }
}

void Box::draw(Renderer& renderer) {
    if (!exists || !visible)
        return;
    arrange();
    // The panel takes precedence; the background is filled only when its alpha byte is non-zero.
    if (panel)
        theme::drawPanel(renderer, {x, y, width, height});
    else if (background >> 24)
        renderer.fillRect({x, y, width, height}, background);
    Widget::draw(renderer);
    const double ox = renderer.offsetX(), oy = renderer.offsetY();
    renderer.setOffset(ox + x, oy + y);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::shared_ptr<Basic> member = entries_[i].member;
        if (member->exists && member->visible)
            member->draw(renderer);
    }
    renderer.setOffset(ox, oy);
}

// Entries are moved out first, so members that call back into this box during destroy find it
// empty. Each parent link is cleared before its member is destroyed.
void Box::destroy() {
    auto old = std::move(entries_);
    entries_.clear();
    for (auto& entry : old) {
        if (auto* widget = dynamic_cast<Widget*>(entry.member.get()); widget && widget->parent_ == this)
            widget->parent_ = nullptr;
        entry.member->destroy();
    }
    Widget::destroy();
}

} // namespace engine::ui
