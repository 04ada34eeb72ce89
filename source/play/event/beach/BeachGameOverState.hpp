#pragma once

#include "engine/Screen.hpp"
#include "engine/ui/LayoutOverlay.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brakmor {

/// The overlay that ends every beach run, over the frozen beach play screen: the waves completed out of
/// the event's total, from the layout "BeachComplete" (every wave cleared) or "BeachGameOver", and the
/// buttons "retry" (a new beach play screen; the bundle stays loaded) and "end" (the main menu). It shows
/// no points and stores nothing. Rule chosen here: the first button clicked decides; later clicks before
/// the screen changes do nothing.
class BeachGameOverState : public engine::ui::LayoutOverlay {
public:
    static constexpr std::uint32_t BACKGROUND = 0x88000000;
    static constexpr const char* LAYOUT_COMPLETE = "BeachComplete";
    static constexpr const char* LAYOUT_OVER = "BeachGameOver";
    static constexpr const char* VAL_WAVES = "val_waves_complete";
    static constexpr const char* RETRY = "retry";
    static constexpr const char* END = "end";

    using ScreenFactory = std::function<std::shared_ptr<engine::Screen>()>;
    /// A new beach play screen; tests point it at a probe screen.
    static ScreenFactory makeBeachPlay;
    /// A new main menu; tests point it at a probe screen.
    static ScreenFactory makeMainMenu;

    BeachGameOverState(int total, int complete);

    int total;
    int complete;

    void create() override;
    void getEvent(const std::string& name, engine::ui::Widget* sender, const nlohmann::json& data,
                  const std::vector<std::string>& params) override;
    /// "retry" or "end" as the first parameter; anything else does nothing.
    void onClickButton(const std::vector<std::string>& params);
    void onRetry();
    void onEnd();

private:
    void leaveFor(const ScreenFactory& make);

    bool left_ = false;
};

} // namespace brakmor
