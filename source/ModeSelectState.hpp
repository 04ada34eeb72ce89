#pragma once

#include "engine/ui/LayoutScreen.hpp"

#include <optional>
#include <string>
#include <vector>

namespace brakmor {

/// Between the main menu's "start" and a run (layout "ModeSelect"): the normal mode goes through the
/// upgrade shop while the save record holds unspent points and straight into a run otherwise; the beach
/// event starts behind the loading screen of its bundle; "back" returns to a new main menu.
class ModeSelectState : public engine::ui::LayoutScreen {
public:
    explicit ModeSelectState(std::optional<engine::Transition> transitionIn = std::nullopt,
                             std::optional<engine::Transition> transitionOut = std::nullopt);

    void create() override;
    void getEvent(const std::string& name, engine::ui::Widget* sender, const nlohmann::json& data,
                  const std::vector<std::string>& params) override;

    void onClickButton(const std::vector<std::string>& params);
    void onStartNormalMode();
    void onStartBeach();
    void onBack();
};

} // namespace brakmor
