#pragma once

#include "engine/Screen.hpp"
#include "engine/ui/LayoutOverlay.hpp"
#include "play/Buffs.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brakmor {

/// The result overlay of a normal run, over the play screen: stages completed, points earned, the run's
/// points bonus and the total, from the layout "GameComplete" (the run reached its end) or "GameOver".
/// Its "continue" button is the only place a normal run's results reach the save record; then the game
/// goes back to the main menu. Rule chosen here: "continue" counts once, however often it is clicked
/// before the screen changes.
class GameOverState : public engine::ui::LayoutOverlay {
public:
    static constexpr std::uint32_t BACKGROUND = 0x88000000;
    static constexpr const char* LAYOUT_COMPLETE = "GameComplete";
    static constexpr const char* LAYOUT_OVER = "GameOver";
    static constexpr const char* VAL_STAGES = "val_stages_complete";
    static constexpr const char* VAL_EARNED = "val_points_earned";
    static constexpr const char* VAL_BONUS = "val_points_bonus";
    static constexpr const char* VAL_TOTAL = "val_points_total";
    static constexpr const char* CONTINUE = "continue";

    /// Makes the screen that "continue" leads to.
    using ScreenFactory = std::function<std::shared_ptr<engine::Screen>()>;
    /// A new main menu; tests point it at a probe screen.
    static ScreenFactory makeMainMenu;

    /// `buffs` is the run's set (only its points bonus is read); it must not be null.
    GameOverState(int stagesComlete, std::shared_ptr<const Buffs> buffs, int score, bool complete);

    int stagesComlete;
    std::shared_ptr<const Buffs> buffs;
    int score;
    bool complete;

    void create() override;
    void getEvent(const std::string& name, engine::ui::Widget* sender, const nlohmann::json& data,
                  const std::vector<std::string>& params) override;
    /// "continue" as the first parameter continues; anything else does nothing.
    void onClickButton(const std::vector<std::string>& params);
    /// The points with the bonus fraction added, never below 0, rounded half up.
    int calculateTotalPoints(int points) const;
    /// Adds the total to the unspent points, marks a completed run, keeps the best score and stage, saves
    /// and goes to the main menu. Only the first call does anything.
    void onContinue();

    bool continued() const { return continued_; }

private:
    bool continued_ = false;
};

} // namespace brakmor
