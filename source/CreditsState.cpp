/*
 * Shows a credits screen built from its layout. The only event it reacts to is a click: a button
 * with the parameter "back" switches to a fresh main menu, and every other event or button is
 * ignored.
 */
#include "CreditsState.hpp"

#include "MainMenuState.hpp"

#include "engine/Globals.hpp"

namespace brakmor {

CreditsState::CreditsState(std::optional<engine::Transition> transitionIn,
                           std::optional<engine::Transition> transitionOut)
    : LayoutScreen(0xFF000000, "", transitionIn, transitionOut) {}

void CreditsState::create() {
    layoutId = "Credits";
    LayoutScreen::create();
}

void CreditsState::getEvent(const std::string& name, engine::ui::Widget*, const nlohmann::json&,
                            const std::vector<std::string>& params) {
    if (name == "click_button")
        onClickButton(params);
}

void CreditsState::onClickButton(const std::vector<std::string>& params) {
    // An empty parameter list is ignored rather than indexed.
    if (!params.empty() && params[0] == "back")
        engine::G().switchScreen(std::make_shared<MainMenuState>());
}

} // namespace brakmor
