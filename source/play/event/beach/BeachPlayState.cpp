/*
 * Plays the beach event: a backdrop, a column of small castles, neutral buffs, and stages loaded
 * from files or, at BOSS_STAGE, the boss spawner. After each stage the music fades out, then
 * either the result or the build overlay opens. When the build ends, the points spent come off the
 * score, the stage advances and the next stage loads once the music stops. A loss goes through
 * onGameOver to the result after RESULT_DELAY. runOver_ keeps the result from opening twice and
 * stops stage loads once the run has ended.
 */
#include "play/event/beach/BeachPlayState.hpp"

#include "engine/Globals.hpp"
#include "engine/Timer.hpp"
#include "engine/data/Record.hpp"
#include "engine/input/Mouse.hpp"
#include "play/AbstractEnemySpawner.hpp"
#include "play/EnemySpawner.hpp"
#include "play/GraphicAsset.hpp"
#include "play/Reticle.hpp"
#include "play/event/beach/BeachBossSpawner.hpp"
#include "play/event/beach/BeachGameOverState.hpp"
#include "play/event/beach/BuildSubState.hpp"
#include "play/event/beach/CastleSmall.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace brakmor {

using engine::G;

namespace {

constexpr double RESULT_DELAY = 0.1;
/// The castle column: its left edge this far from the right edge, its first castle this far down.
constexpr int COLUMN_FROM_RIGHT = 85;
constexpr int COLUMN_TOP = 32;

} // namespace

// Reads every stage file without catching anything, so whatever EnemySpawner::read throws for a
// file reaches the caller.
void BeachPlayState::checkStages() {
    for (const char* path : STAGE_LIST)
        EnemySpawner::read(std::string(LIBRARY_PREFIX) + path);
}

BeachPlayState::BeachPlayState(std::optional<engine::Transition> transitionIn,
                               std::optional<engine::Transition> transitionOut)
    : AbstractPlayState(transitionIn, transitionOut) {}

void BeachPlayState::create() {
    AbstractPlayState::create();
    auto backdrop = std::make_shared<engine::Sprite>(0, 0);
    backdrop->loadGraphic(graphicAsset(BACKGROUND));
    background->add(backdrop);
    buildCastleColumn();
}

void BeachPlayState::buildCastleColumn() {
    const int x = G().width() - COLUMN_FROM_RIGHT;
    // Example: a height of 320 gives 20 - 4 = 16 castles, spaced LANE_SIZE apart from COLUMN_TOP.
    const int count = static_cast<int>(std::floor(G().height() * 0.0625)) - 4;
    for (int i = 0; i < count; ++i) {
        auto castle = shieldGroup->recycleExact<CastleSmall>([] { return std::make_shared<CastleSmall>(); });
        castle->reset(x, COLUMN_TOP + LANE_SIZE * i);
    }
}

std::shared_ptr<Buffs> BeachPlayState::loadBuffs() {
    // All four values are 1, so the beach run gets no bonuses.
    return std::make_shared<Buffs>(1, 1, 1, 1);
}

void BeachPlayState::loadStage(int stageIndex) {
    // BOSS_STAGE is tested first, so it takes the boss spawner even when it falls inside the
    // list's range.
    if (stageIndex == BOSS_STAGE)
        spawner = makeBossSpawner();
    else if (stageIndex >= 0 && stageIndex < static_cast<int>(STAGE_LIST.size()))
        spawner =
            EnemySpawner::load(std::string(LIBRARY_PREFIX) + STAGE_LIST[static_cast<std::size_t>(stageIndex)],
                               scoreCallback(), buffs);
    else
        throw std::out_of_range("No beach stage " + std::to_string(stageIndex));

    startStageMusic(MUSIC);
}

void BeachPlayState::onStageComplete() {
    lockFire = true;
    spawner = nullptr;
    fadeMusicOut(CHOICE_TIMER, [this] { onStageTimer(); });
}

void BeachPlayState::onStageTimer() {
    if (runOver_ || gameOverTriggered)
        return; // lost while the music faded
    // `wave` counts the stages finished, the one just completed included.
    const int wave = stage + 1;
    if (wave >= STAGE_QTY) {
        showResult(wave);
        return;
    }
    remove(reticle); // its slot stays empty for its return
    if (G().mouse)
        G().mouse->show();
    BuildContext context{STAGE_QTY, score, actionManager, wave, shieldGroup};
    // The token keeps a build result that arrives after this screen is gone from touching it.
    auto onContinue = [this, token = lifeToken()](const BuildResult& result) {
        if (!token.expired())
            onBuildComplete(result);
    };
    openPlayOverlay(makeBuildPhase(std::move(context), std::move(onContinue)));
}

void BeachPlayState::onBuildComplete(const BuildResult& result) {
    // Called from the build phase's update: what starts here is this screen's.
    engine::OwnerContext::Scope owner(G().owners(), this);
    if (G().mouse)
        G().mouse->hide();
    lockFire = false;
    add(reticle);
    reticle->moveToPosition(); // drawn before the next update: already under the pointer
    // The build's "pointsSpent" field is subtracted from the score.
    score -= engine::data::toInt(engine::data::field(result, "pointsSpent"));
    stage += 1;

    // The next stage loads only after the music stops, and not if the run ended in the meantime.
    stopMusicThen([this] {
        if (!runOver_)
            loadStage(stage);
    });
}

void BeachPlayState::onGameOver() {
    lockFire = true;
    stopMusicThen(nullptr);
    // One firing after RESULT_DELAY shows `stage` as the count completed, since the lost stage has
    // not been counted yet.
    G().timers().start(
        RESULT_DELAY, [this](engine::Timer&) { showResult(stage); }, 1);
}

void BeachPlayState::showResult(int complete) {
    if (runOver_)
        return;
    runOver_ = true;
    remove(reticle);
    if (G().mouse)
        G().mouse->show();
    openPlayOverlay(std::make_shared<BeachGameOverState>(STAGE_QTY, complete));
}

std::shared_ptr<engine::OverlayScreen> BeachPlayState::makeBuildPhase(BuildContext context,
                                                                      BuildCallback onContinue) {
    return std::make_shared<BuildSubState>(std::move(context), std::move(onContinue));
}

std::shared_ptr<AbstractEnemySpawner> BeachPlayState::makeBossSpawner() {
    return std::make_shared<BeachBossSpawner>(scoreCallback(), buffs);
}

} // namespace brakmor
