/*
 * Puts a layout stage on top of an overlay screen. The constructor picks up the host's catalogue.
 * Create, update and draw each run the overlay's own step before the stage's. Destroy takes the
 * stage down before the overlay.
 */
#include "engine/ui/LayoutOverlay.hpp"

#include "engine/Globals.hpp"

namespace engine::ui {

LayoutOverlay::LayoutOverlay(std::uint32_t backgroundColour, std::string layoutId)
    : OverlayScreen(backgroundColour), layoutId(std::move(layoutId)) {
    // Without a host the catalogue is left untouched; whatever it holds is what create hands to
    // the stage.
    if (Globals* g = Globals::find())
        catalogue = g->catalogue;
}

void LayoutOverlay::create() {
    OverlayScreen::create();
    stage_.create(*this, *this, layoutId, catalogue.get());
}

void LayoutOverlay::update(double elapsed) {
    OverlayScreen::update(elapsed);
    stage_.update();
}

void LayoutOverlay::draw(Renderer& renderer) {
    OverlayScreen::draw(renderer);
    stage_.draw(renderer);
}

void LayoutOverlay::destroy() {
    stage_.destroy();
    OverlayScreen::destroy();
}

// Takes no action on any event it is given.
void LayoutOverlay::getEvent(const std::string&, Widget*, const nlohmann::json&,
                             const std::vector<std::string>&) {}

} // namespace engine::ui
