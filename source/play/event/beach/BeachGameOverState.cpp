/*
 * Shows the result overlay of a beach run and turns its buttons into a screen switch. create picks
 * the layout by whether every wave was completed and fills in the wave count. getEvent passes
 * "click_button" to onClickButton, which maps the first parameter to onRetry or onEnd. Both go
 * through leaveFor, which builds the next screen from a static factory and switches once.
 */
#include "play/event/beach/BeachGameOverState.hpp"

#include "MainMenuState.hpp"
#include "engine/Globals.hpp"
#include "play/event/beach/BeachPlayState.hpp"

namespace brakmor {

BeachGameOverState::ScreenFactory BeachGameOverState::makeBeachPlay = [] {
    return std::make_shared<BeachPlayState>();
};
BeachGameOverState::ScreenFactory BeachGameOverState::makeMainMenu = [] {
    return std::make_shared<MainMenuState>();
};

BeachGameOverState::BeachGameOverState(int total, int complete)
    : LayoutOverlay(BACKGROUND), total(total), complete(complete) {}

void BeachGameOverState::create() {
    // Example: 5 of 5 picks LAYOUT_COMPLETE and 3 of 5 picks LAYOUT_OVER. layoutId is set before
    // the base create runs.
    layoutId = complete == total ? LAYOUT_COMPLETE : LAYOUT_OVER;
    LayoutOverlay::create();
    layout().setText(VAL_WAVES, std::to_string(complete) + " / " + std::to_string(total));
}

void BeachGameOverState::getEvent(const std::string& name, engine::ui::Widget*, const nlohmann::json&,
                                  const std::vector<std::string>& params) {
    if (name == "click_button")
        onClickButton(params);
}

void BeachGameOverState::onClickButton(const std::vector<std::string>& params) {
    if (params.empty())
        return;
    if (params.front() == RETRY)
        onRetry();
    else if (params.front() == END)
        onEnd();
}

void BeachGameOverState::onRetry() {
    leaveFor(makeBeachPlay);
}

void BeachGameOverState::onEnd() {
    leaveFor(makeMainMenu);
}

void BeachGameOverState::leaveFor(const ScreenFactory& make) {
    if (left_)
        return;
    // An empty factory or a null screen leaves left_ false, so a later click can try again.
    auto next = make ? make() : nullptr;
    if (!next)
        return;
    // Set before the switch, so any later click returns at the guard above.
    left_ = true;
    engine::G().switchScreen(std::move(next));
}

} // namespace brakmor
