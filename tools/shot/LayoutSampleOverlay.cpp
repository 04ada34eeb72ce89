/*
 * Builds the sample overlay on the base layout overlay. Once the layout is created, it attaches a
 * tooltip with a fixed title and body to the settings button. Only a click event whose first
 * parameter is "continue" closes the overlay.
 */
#include "LayoutSampleOverlay.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/FontDefinition.hpp"
#include "engine/ui/Theme.hpp"

namespace shot {

void LayoutSampleOverlay::create() {
    engine::ui::LayoutOverlay::create();
    engine::ui::TooltipStyle style = engine::ui::theme::tooltipStyle();
    // Title and body get the same font and size, formatted against the overlay's catalogue.
    style.title = engine::ui::FontDefinition("lunatic", 16).format(catalogue.get(), style.title);
    style.body = engine::ui::FontDefinition("lunatic", 16).format(catalogue.get(), style.body);
    style.bodyWidth = 200;
    tooltips().add(find<engine::ui::Button>("btn-settings"), "Settings",
                   "Volumes and full screen. Changes apply at once.", style);
}

void LayoutSampleOverlay::getEvent(const std::string& name, engine::ui::Widget*, const nlohmann::json&,
                                   const std::vector<std::string>& params) {
    // The empty check keeps params[0] from being read on a click with no parameters; any other
    // event or parameter is ignored.
    if (name == "click_button" && !params.empty() && params[0] == "continue")
        close();
}

} // namespace shot
