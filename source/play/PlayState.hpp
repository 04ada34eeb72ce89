#pragma once

#include "engine/Graphic.hpp"
#include "play/AbstractPlayState.hpp"
#include "play/RouteContext.hpp"
#include "play/route/ChoiceType.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace brakmor {

class AbstractRouteAction;

/// The play screen of a normal run: the region's backdrop, a wall of 6 × 30 shield cells in front of the
/// turret, the fourteen stage files in order, the buffs from the saved upgrades and the run's route map.
/// A completed stage fades the music out, then opens the route choice (or, in the boss region, the
/// game-over overlay as complete); the chosen action and region set up the next stage.
///
/// Rules chosen here:
/// - The run ends once: the first game-over overlay (lost at the strip, or complete after the boss region)
///   is the only one, and after it no route choice opens and no further stage loads.
/// - When `makeRouteChoice` makes no overlay, a completed stage goes on as if the player had picked a cell
///   of the current region with no action.
class PlayState : public AbstractPlayState {
public:
    /// Called when the route choice closes, with the chosen cell's action (may be none) and region.
    using RouteChosen = std::function<void(std::shared_ptr<AbstractRouteAction>, ChoiceType)>;

    /// Inset in pixels of a shield cell inside its lane.
    static constexpr int SHIELD_BORDER = 1;
    /// Columns of the shield wall.
    static constexpr int SHIELD_COLUMNS = 6;
    /// The stage files in play order.
    static constexpr std::array<const char*, 14> STAGE_LIST = {
        "assets/data/stage/stage_1.json",  "assets/data/stage/stage_2.json",
        "assets/data/stage/stage_3.json",  "assets/data/stage/stage_4.json",
        "assets/data/stage/stage_5.json",  "assets/data/stage/stage_6.json",
        "assets/data/stage/stage_7.json",  "assets/data/stage/stage_8.json",
        "assets/data/stage/stage_9.json",  "assets/data/stage/stage_10.json",
        "assets/data/stage/stage_11.json", "assets/data/stage/stage_12.json",
        "assets/data/stage/stage_13.json", "assets/data/stage/stage_14.json",
    };

    /// Reads the fourteen stage files as their stages will; throws std::runtime_error naming the first
    /// that is not a list of waves, or the file and the wave that could not start. Start-up runs it once the
    /// default library has loaded, so a damaged stage file ends the start with its error instead of a run
    /// midway.
    static void checkStages();

    explicit PlayState(std::optional<engine::Transition> transitionIn = std::nullopt,
                       std::optional<engine::Transition> transitionOut = std::nullopt);

    void create() override;
    /// The run's buff set from the saved upgrades.
    std::shared_ptr<Buffs> loadBuffs() override;
    void loadStage(int stage) override;
    void onStageComplete() override;
    /// The run is lost: the game-over overlay opens; the music goes on under it.
    void onGameOver() override;

    /// A new route context over the run's own objects.
    RouteContext makeContext() const;
    /// Applies the chosen action, moves on to the next stage (wrapping after the last one with one more unit
    /// of enemy quantity), changes backdrop and music when the region changes and loads the stage.
    void onRouteChosen(std::shared_ptr<AbstractRouteAction> action, ChoiceType region);
    /// The backdrop image of `region`; none for a value outside the regions.
    static std::shared_ptr<engine::Graphic> createBackground(ChoiceType region);
    /// The music of `region`; empty for a value outside the regions.
    static std::string regionMusic(ChoiceType region);

    /// Whether the game-over overlay has been asked for.
    bool runOver() const { return runOver_; }

    // --- fields, after those of the base ------------------------------------------------------------
    /// The run's route map; made in `create`.
    std::shared_ptr<ChoiceGrid> choiceGrid;
    ChoiceType currentRegion = ChoiceType::DARK;
    std::string stageBgm = "assets/music/dark.ogg";

protected:
    /// The route choice overlay over `context`, which calls `onChosen` when it closes.
    virtual std::shared_ptr<engine::OverlayScreen> makeRouteChoice(RouteContext context,
                                                                   RouteChosen onChosen);
    /// The spawner of the boss region's fight: the centipede.
    virtual std::shared_ptr<AbstractEnemySpawner> makeBossSpawner();
    /// The spawner of the dead-end stage after a portal.
    virtual std::shared_ptr<AbstractEnemySpawner> makeDeadEndSpawner();

private:
    /// The music has faded out after a completed stage.
    void onChoiceTimer();
    /// Opens the game-over overlay, once per run.
    void endRun(bool complete);
    void buildShieldWall();

    bool runOver_ = false;
};

} // namespace brakmor
