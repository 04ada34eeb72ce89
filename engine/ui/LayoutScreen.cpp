/*
 * Puts a layout stage on top of a screen with optional in and out transitions. The constructor
 * picks up the host's catalogue. Lifecycle calls run the screen's step first and the stage's
 * second, except destroy, which reverses the order.
 */
#include "engine/ui/LayoutScreen.hpp"

#include "engine/Globals.hpp"

namespace engine::ui {

LayoutScreen::LayoutScreen(std::uint32_t backgroundColour, std::string layoutId,
                           std::optional<Transition> transitionIn, std::optional<Transition> transitionOut)
    : Screen(transitionIn, transitionOut), layoutId(std::move(layoutId)) {
    // The colour belongs to the screen base, so it is assigned in the body once that base is
    // constructed.
    this->backgroundColour = backgroundColour;
    if (Globals* g = Globals::find())
        catalogue = g->catalogue;
}

void LayoutScreen::create() {
    Screen::create();
    // The screen is created first; the stage then loads the layout and adds it to this screen as a
    // member.
    stage_.create(*this, *this, layoutId, catalogue.get());
}

void LayoutScreen::update(double elapsed) {
    Screen::update(elapsed);
    stage_.update();
}

void LayoutScreen::draw(Renderer& renderer) {
    Screen::draw(renderer);
    stage_.draw(renderer);
}

void LayoutScreen::destroy() {
    // The stage detaches its listener and empties its tooltips while the screen's members are
    // still in place.
    stage_.destroy();
    Screen::destroy();
}

void LayoutScreen::getEvent(const std::string&, Widget*, const nlohmann::json&,
                            const std::vector<std::string>&) {}

} // namespace engine::ui
