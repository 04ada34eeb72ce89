#pragma once

#include "engine/ui/LayoutScreen.hpp"

#include <optional>
#include <string>
#include <vector>

namespace brakmor {

/// The credits (layout "Credits"): everything shown comes from the layout file; "back" returns to a new
/// main menu.
class CreditsState : public engine::ui::LayoutScreen {
public:
    explicit CreditsState(std::optional<engine::Transition> transitionIn = std::nullopt,
                          std::optional<engine::Transition> transitionOut = std::nullopt);

    void create() override;
    void getEvent(const std::string& name, engine::ui::Widget* sender, const nlohmann::json& data,
                  const std::vector<std::string>& params) override;

    void onClickButton(const std::vector<std::string>& params);
};

} // namespace brakmor
