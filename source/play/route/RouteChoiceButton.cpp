#include "play/route/RouteChoiceButton.hpp"

#include "play/route/RouteChoiceState.hpp"

namespace brakmor {

RouteChoiceButton::RouteChoiceButton(std::shared_ptr<Choice> choice, double x, double y,
                                     std::shared_ptr<engine::Sprite> label, ClickHandler onClick)
    : SpriteButton(x, y, std::move(label)), choice(std::move(choice)) {
    if (onClick)
        this->onClick = [this, handler = std::move(onClick)] { handler(*this); };
}

const char* RouteChoiceButton::imageOf(ChoiceType type) {
    switch (type) {
    case ChoiceType::DARK:
        return "assets/images/choice_button_dark.png";
    case ChoiceType::SNOW:
        return "assets/images/choice_button_snow.png";
    case ChoiceType::GRASS:
        return "assets/images/choice_button_grass.png";
    case ChoiceType::SAND:
        return "assets/images/choice_button_sand.png";
    case ChoiceType::BOSS:
        break;
    }
    return "assets/images/choice_button_sea.png";
}

void RouteChoiceButton::loadDefaultGraphic() {
    loadStateFrames(imageOf(choice ? choice->type : ChoiceType::DARK));
    flipY = choice && !choice->up;
}

bool RouteChoiceButton::hitTest(double px, double py) const {
    return inTriangle(x, y, !choice || choice->up, px, py);
}

bool RouteChoiceButton::inTriangle(double left, double top, bool up, double px, double py) {
    constexpr double halfWidth = RouteChoiceState::CHOICE_WIDTH * 0.5;
    constexpr double height = RouteChoiceState::CHOICE_HEIGHT;
    const double v = py - top;
    if (!(v >= 0 && v < height))
        return false;
    // Distance from the frame's centre line, and the triangle's half width at this row.
    const double u = px - left - halfWidth;
    const double reach = halfWidth * (up ? v : height - v) / height;
    // The left edge is in, the right edge out: neighbours share a slanted edge, and each side of it
    // keeps the same half of the line.
    return u >= -reach && u < reach;
}

} // namespace brakmor
