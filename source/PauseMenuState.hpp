#pragma once

#include "engine/ui/LayoutOverlay.hpp"

#include <functional>
#include <string>
#include <vector>

namespace brakmor {

/// The pause overlay over a play screen (layout "PauseMenu"): "continue" closes it (its close callback
/// resumes the run), "settings" opens the settings overlay over it, "exit" leaves the run for a new main
/// menu. Leaving stops the sounds that the pause holds, so none stays paused into the next screen (or is
/// resumed by a later pause's end).
class PauseMenuState : public engine::ui::LayoutOverlay {
public:
    static constexpr std::uint32_t BACKGROUND = 0x88000000;

    explicit PauseMenuState(std::function<void()> closeCallback);

    void create() override;
    void getEvent(const std::string& name, engine::ui::Widget* sender, const nlohmann::json& data,
                  const std::vector<std::string>& params) override;

    void onClickButton(const std::vector<std::string>& params);
    void onStart();
    void onSettings();
    void onExit();
};

} // namespace brakmor
