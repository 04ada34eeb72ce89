#pragma once

#include "engine/ui/LayoutOverlay.hpp"
#include "play/route/Choice.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brakmor {

/// Asks the player to confirm a tapped route cell: the title and description of the cell's action, from
/// the layout "RouteConfirm" (text widgets "txt-title" and "txt-desc", buttons whose first parameter is
/// "ok" or "back"). The answer goes to the callback before the overlay asks to close.
///
/// Rule chosen here: a "click_button" without parameters is ignored, like one that carries none at all.
class RouteConfirmState : public engine::ui::LayoutOverlay {
public:
    static constexpr std::uint32_t BACKGROUND = 0x88000000;
    static constexpr const char* LAYOUT = "RouteConfirm";
    static constexpr const char* TXT_TITLE = "txt-title";
    static constexpr const char* TXT_DESC = "txt-desc";

    using Callback = std::function<void(bool confirmed)>;

    RouteConfirmState(std::shared_ptr<Choice> choice, Callback callback);

    std::shared_ptr<Choice> choice;
    Callback callback;

    void create() override;
    void getEvent(const std::string& name, engine::ui::Widget* sender, const nlohmann::json& data,
                  const std::vector<std::string>& params) override;
    /// "ok": callback(true); "back": callback(false); then, like any other named button, closes.
    void onClickButton(const std::vector<std::string>& params);
};

} // namespace brakmor
