/*
 * Implements the pause overlay on layout "PauseMenu". Clicks are dispatched by button id:
 * "continue" closes the overlay, "settings" opens SettingsMenuState over it, and "exit" stops the
 * paused sounds and switches to a new main menu.
 */
#include "PauseMenuState.hpp"

#include "MainMenuState.hpp"
#include "SettingsMenuState.hpp"

#include "engine/Globals.hpp"
#include "engine/SoundSystem.hpp"

namespace brakmor {

using engine::G;

PauseMenuState::PauseMenuState(std::function<void()> closeCallback) : LayoutOverlay(BACKGROUND, "") {
    this->closeCallback = std::move(closeCallback);
}

void PauseMenuState::create() {
    layoutId = "PauseMenu";
    LayoutOverlay::create();
}

void PauseMenuState::getEvent(const std::string& name, engine::ui::Widget*, const nlohmann::json&,
                              const std::vector<std::string>& params) {
    if (name == "click_button")
        onClickButton(params);
}

void PauseMenuState::onClickButton(const std::vector<std::string>& params) {
    if (params.empty())
        return;
    // An empty parameter list returns above; any other id falls through with no effect.
    if (params[0] == "continue")
        onStart();
    else if (params[0] == "settings")
        onSettings();
    else if (params[0] == "exit")
        onExit();
}

void PauseMenuState::onStart() {
    close();
}

void PauseMenuState::onSettings() {
    SettingsMenuState::openOver(*this);
}

void PauseMenuState::onExit() {
    // The sound system may be absent, so it is checked before the paused sounds are stopped.
    if (G().sound)
        G().sound->stopPaused();
    G().switchScreen(std::make_shared<MainMenuState>());
}

} // namespace brakmor
