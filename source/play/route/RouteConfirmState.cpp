/*
 * Shows the title and description of a tapped cell's action and turns the layout's button clicks
 * into a yes or no for the callback given at construction.
 */
#include "play/route/RouteConfirmState.hpp"

#include "play/route/AbstractRouteAction.hpp"

namespace brakmor {

RouteConfirmState::RouteConfirmState(std::shared_ptr<Choice> choice, Callback callback)
    : LayoutOverlay(BACKGROUND, LAYOUT), choice(std::move(choice)), callback(std::move(callback)) {}

void RouteConfirmState::create() {
    LayoutOverlay::create();
    // With no cell, or no action on it, both texts are left empty.
    const AbstractRouteAction* action = choice ? choice->action.get() : nullptr;
    layout().setText(TXT_TITLE, action ? action->title() : "");
    layout().setText(TXT_DESC, action ? action->description() : "");
}

void RouteConfirmState::getEvent(const std::string& name, engine::ui::Widget*, const nlohmann::json&,
                                 const std::vector<std::string>& params) {
    if (name == "click_button")
        onClickButton(params);
}

void RouteConfirmState::onClickButton(const std::vector<std::string>& params) {
    if (params.empty())
        return;
    const std::string& button = params.front();
    // Buttons other than "ok" and "back" close without an answer; the answer comes before close,
    // so the caller acts on it first.
    if (callback && (button == "ok" || button == "back"))
        callback(button == "ok");
    close();
}

} // namespace brakmor
