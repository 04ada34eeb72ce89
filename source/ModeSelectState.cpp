/*
 * Implements the mode selection screen on layout "ModeSelect". Clicks arrive in getEvent as
 * "click_button" with the button's id as the first parameter. onClickButton passes each id to its
 * own handler, and each handler replaces the current screen through G().switchScreen.
 */
#include "ModeSelectState.hpp"

#include "MainMenuState.hpp"
#include "MenuLinks.hpp"
#include "Save.hpp"
#include "UpgradeMenuState.hpp"

#include "engine/Globals.hpp"

namespace brakmor {

using engine::G;
using engine::data::field;
using engine::data::Record;
using engine::data::toNumber;

ModeSelectState::ModeSelectState(std::optional<engine::Transition> transitionIn,
                                 std::optional<engine::Transition> transitionOut)
    : LayoutScreen(0xFF000000, "", transitionIn, transitionOut) {}

void ModeSelectState::create() {
    // Set before LayoutScreen::create, so the id is already in place when the base create runs.
    layoutId = "ModeSelect";
    LayoutScreen::create();
}

void ModeSelectState::getEvent(const std::string& name, engine::ui::Widget*, const nlohmann::json&,
                               const std::vector<std::string>& params) {
    if (name == "click_button")
        onClickButton(params);
}

void ModeSelectState::onClickButton(const std::vector<std::string>& params) {
    // A click without parameters is ignored, and so is an id that matches no button.
    if (params.empty())
        return;
    const std::string& what = params[0];
    if (what == "normal")
        onStartNormalMode();
    else if (what == "beach")
        onStartBeach();
    else if (what == "back")
        onBack();
}

void ModeSelectState::onStartNormalMode() {
    // Points may be stored whole (a fresh record, the shop) or not (after a game over); absent reads 0.
    const double points = Save::withRecord(
        [](const Record& record) { return toNumber(field(field(record, "mainMode"), "points")); });
    // For example, 3 unspent points lead to the upgrade shop; 0 or an absent value goes straight
    // to a run.
    if (points > 0) {
        G().switchScreen(std::make_shared<UpgradeMenuState>());
        return;
    }
    // A null play screen leaves this screen current.
    if (auto run = MenuLinks::newPlayState())
        G().switchScreen(std::move(run));
}

void ModeSelectState::onStartBeach() {
    if (auto event = MenuLinks::newBeachEvent())
        G().switchScreen(std::move(event));
}

void ModeSelectState::onBack() {
    G().switchScreen(std::make_shared<MainMenuState>());
}

} // namespace brakmor
