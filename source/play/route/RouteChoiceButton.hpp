#pragma once

#include "engine/ui/SpriteButton.hpp"
#include "play/route/Choice.hpp"

#include <functional>
#include <memory>

namespace brakmor {

/// The triangular button of one reachable route cell: the region's image in its three states, flipped
/// vertically when the cell points down, and a click that reports the button itself.
///
/// Rules chosen here: make it with `engine::ui::create<RouteChoiceButton>(...)` (the image is loaded in the
/// second construction phase, once `choice` is set). The pointer hits the triangle the player sees, not the
/// frame's rectangle: neighbouring cells overlap as rectangles but tile as triangles, and a point on a
/// shared edge belongs to exactly one of the two cells.
class RouteChoiceButton : public engine::ui::SpriteButton {
public:
    using ClickHandler = std::function<void(RouteChoiceButton&)>;

    RouteChoiceButton(std::shared_ptr<Choice> choice, double x, double y,
                      std::shared_ptr<engine::Sprite> label, ClickHandler onClick);

    /// The cell the button stands for; never changes.
    const std::shared_ptr<Choice> choice;

    /// The image of a cell button of `type`.
    static const char* imageOf(ChoiceType type);

    /// Whether the point (in the parent's coordinates) lies in the cell's triangle: CHOICE_WIDTH wide and
    /// CHOICE_HEIGHT high from the button's corner, apex up or down like the cell. Left and top edges
    /// belong to the triangle, right and bottom ones do not.
    bool hitTest(double px, double py) const override;
    /// The same test for a triangle whose frame's top-left corner is (left, top).
    static bool inTriangle(double left, double top, bool up, double px, double py);

protected:
    void loadDefaultGraphic() override;
};

} // namespace brakmor
