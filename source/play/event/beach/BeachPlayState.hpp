#pragma once

#include "engine/OverlayScreen.hpp"
#include "play/AbstractPlayState.hpp"
#include "play/event/beach/BuildContext.hpp"
#include "play/event/beach/BuildResult.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace brakmor {

/// The play screen of the beach event: ten waves on the beach, defended by one column of small sand
/// castles. After each of the first nine waves the music fades for 1.5 s and the build phase opens, where
/// the score buys castles; the tenth wave is the beach boss. Buffs are neutral and nothing is saved.
///
/// Rules chosen here:
/// - The run ends once: after the first result overlay has been asked for (lost at the strip, or after
///   the boss) no build phase opens and no further stage loads.
/// - The build phase calls back from its own update; the callback runs as this screen's, so the music fade
///   it starts (and the stage it loads) belongs to the play screen, not to the closing overlay.
class BeachPlayState : public AbstractPlayState {
public:
    using BuildCallback = std::function<void(const BuildResult&)>;

    /// Waves of the event; the last one is the boss wave.
    static constexpr int STAGE_QTY = 10;
    /// The stage index of the boss wave.
    static constexpr int BOSS_STAGE = 9;
    /// The stage files of the nine ordinary waves, in the beach bundle.
    static constexpr std::array<const char*, 9> STAGE_LIST = {
        "assets/bundle/beach/stage/beach_1.json", "assets/bundle/beach/stage/beach_2.json",
        "assets/bundle/beach/stage/beach_3.json", "assets/bundle/beach/stage/beach_4.json",
        "assets/bundle/beach/stage/beach_5.json", "assets/bundle/beach/stage/beach_6.json",
        "assets/bundle/beach/stage/beach_7.json", "assets/bundle/beach/stage/beach_8.json",
        "assets/bundle/beach/stage/beach_9.json",
    };
    static constexpr const char* LIBRARY_PREFIX = "beach:";
    static constexpr const char* BACKGROUND = "beach:assets/bundle/beach/beach_background.png";
    static constexpr const char* MUSIC = "beach:assets/bundle/beach/big-beach-parties.ogg";

    /// Reads the nine stage files from the loaded bundle as their stages will; throws std::runtime_error
    /// naming the first that is not a list of waves, or the file and the wave that could not start. The
    /// bundle's loading screen runs it before the beach starts, so a damaged stage file fails the load
    /// instead of a wave.
    static void checkStages();

    explicit BeachPlayState(std::optional<engine::Transition> transitionIn = std::nullopt,
                            std::optional<engine::Transition> transitionOut = std::nullopt);

    /// The base, the beach backdrop and the castle column.
    void create() override;
    /// The neutral buff set.
    std::shared_ptr<Buffs> loadBuffs() override;
    /// The stage file's spawner (the boss at stage 9) and the beach music from its beginning.
    void loadStage(int stage) override;
    /// Locks the laser and fades the music out; then the build phase, or the result after the last wave.
    void onStageComplete() override;
    /// The build phase's continue: the points spent leave the score and the next stage loads.
    void onBuildComplete(const BuildResult& result);
    /// The run is lost: the music fades out and, 0.1 s later, the result overlay opens.
    void onGameOver() override;

    /// Whether the result overlay has been asked for.
    bool runOver() const { return runOver_; }

protected:
    /// The build phase overlay over `context`, calling `onContinue` on its continue.
    virtual std::shared_ptr<engine::OverlayScreen> makeBuildPhase(BuildContext context,
                                                                  BuildCallback onContinue);
    /// The spawner of the boss wave.
    virtual std::shared_ptr<AbstractEnemySpawner> makeBossSpawner();

private:
    /// The music has faded out after a completed wave.
    void onStageTimer();
    /// Hides the reticle, shows the pointer and opens the result overlay, once per run.
    void showResult(int complete);
    void buildCastleColumn();

    bool runOver_ = false;
};

} // namespace brakmor
