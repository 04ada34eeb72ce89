#pragma once

#include "engine/ui/Widget.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

enum class BoxDirection { None, Vertical, Horizontal };
enum class Align { Start, Center, End };

/// Where a member of a box without direction goes: an axis with an anchor is placed by the box (Start: the
/// offset from the left or top edge, Center: the offset from the centred place, End: the offset from the
/// right or bottom edge); an axis without one keeps the member's own coordinate.
struct Placement {
    std::optional<Align> h, v;
    double dx = 0, dy = 0;
};

/// A widget that holds members (any display objects, each with an optional id) and arranges them. Rules:
/// - Members are drawn and updated in the order they were added; their coordinates are relative to the
///   box's top-left corner.
/// - Vertical and horizontal boxes stack their members (those with a size: Objects) with `spacing`
///   between them inside `padding`, aligned across the stacking axis by `align`; their own coordinates are
///   overwritten. A box without direction places only anchored members (see Placement).
/// - A box is as large as its content plus padding unless `fixedWidth`/`fixedHeight` are set. Hidden
///   members keep their place, so showing one moves nothing.
/// - Arranging happens before every update and draw, so a text that changed size is re-placed at once;
///   positions are whole pixels.
/// - `background` (0xAARRGGBB, alpha 0: none) fills the box; `panel` draws the toolkit's panel instead.
class Box : public Widget {
public:
    struct Entry {
        std::string id;
        std::shared_ptr<Basic> member;
        Placement placement;
    };

    explicit Box(double x = 0, double y = 0, BoxDirection direction = BoxDirection::None)
        : Widget(x, y), direction(direction) {}

    BoxDirection direction;
    double spacing = 0;
    double padding = 0;
    Align align = Align::Start;
    std::optional<double> fixedWidth;
    std::optional<double> fixedHeight;
    std::uint32_t background = 0;
    bool panel = false;

    /// Adds `member` (at the end) under `id` (may be empty). Returns it.
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> member, std::string id = "", Placement placement = {}) {
        addMember(member, std::move(id), placement);
        return member;
    }
    /// Takes the member out (it is not destroyed).
    void remove(const std::shared_ptr<Basic>& member);
    const std::vector<Entry>& entries() const { return entries_; }

    /// The first member with this id, searching nested boxes depth-first in member order; nullptr if none.
    std::shared_ptr<Basic> findMember(std::string_view id) const;

    /// Places the members and sizes the box (nested boxes first).
    void arrange();

    void update(double elapsed) override;
    void draw(Renderer& renderer) override;
    void destroy() override;

private:
    void addMember(std::shared_ptr<Basic> member, std::string id, Placement placement);

    std::vector<Entry> entries_;
};

} // namespace engine::ui
