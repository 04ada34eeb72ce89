/*
 * Runs a normal play session. `create` sets up the backdrop, the shield wall and the choice grid.
 * When a stage completes, the spawner is dropped and fire is locked. Once the music has faded, the
 * run either ends (after the boss) or opens the route choice. The chosen route applies its action,
 * advances `stage`, switches region art and music if needed, and loads the next stage after the
 * music stops. `runOver_` is the shared flag that stops any deferred step once the game-over
 * overlay is up.
 */
#include "play/PlayState.hpp"

#include "Save.hpp"
#include "engine/Globals.hpp"
#include "engine/input/Mouse.hpp"
#include "play/AbstractEnemySpawner.hpp"
#include "play/BossEnemySpawner.hpp"
#include "play/DeadEndEnemySpawner.hpp"
#include "play/EnemySpawner.hpp"
#include "play/GameOverState.hpp"
#include "play/GraphicAsset.hpp"
#include "play/Shield.hpp"
#include "play/route/AbstractRouteAction.hpp"
#include "play/route/ChoiceGrid.hpp"
#include "play/route/RouteChoiceState.hpp"

#include <cmath>
#include <stdexcept>

namespace brakmor {

using engine::G;

namespace {

struct Region {
    const char* backdrop;
    const char* music;
};

// By the regions' index.
constexpr Region REGIONS[] = {
    {"assets/images/bg_a.png", "assets/music/dark.ogg"},  {"assets/images/bg_b.png", "assets/music/snow.ogg"},
    {"assets/images/bg_c.png", "assets/music/grass.ogg"}, {"assets/images/bg_d.png", "assets/music/sand.ogg"},
    {"assets/images/bg_e.png", "assets/music/dark.ogg"},
};

// An index outside the table gives null, which then means no backdrop image and empty music.
const Region* regionOf(ChoiceType region) {
    const auto index = static_cast<int>(region);
    if (index < 0 || index >= static_cast<int>(std::size(REGIONS)))
        return nullptr;
    return &REGIONS[index];
}

} // namespace

void PlayState::checkStages() {
    // Reads every stage file so that any broken one throws now, naming its file and wave.
    for (const char* path : STAGE_LIST)
        EnemySpawner::read(path);
}

PlayState::PlayState(std::optional<engine::Transition> transitionIn,
                     std::optional<engine::Transition> transitionOut)
    : AbstractPlayState(transitionIn, transitionOut) {}

void PlayState::create() {
    AbstractPlayState::create();
    auto backdrop = std::make_shared<engine::Sprite>(0, 0);
    // The backdrop sprite is added even when the region has no image.
    if (auto image = createBackground(currentRegion))
        backdrop->loadGraphic(image);
    background->add(backdrop);
    buildShieldWall();
    choiceGrid = std::make_shared<ChoiceGrid>();
}

void PlayState::buildShieldWall() {
    const int width = G().width();
    // For example, a 600 px tall screen gives floor(37.5) = 37 rows.
    const auto rows = static_cast<int>(std::floor(G().height() * 0.0625));
    // Six lanes ending four lanes before the right edge; the group holds the cells column by column.
    const int left = width - 10 * LANE_SIZE + SHIELD_BORDER;
    for (int column = 0; column < SHIELD_COLUMNS; ++column) {
        for (int row = 0; row < rows; ++row) {
            // Cells come from the group's dead members first, so rebuilding does not grow the
            // group needlessly.
            auto cell = shieldGroup->recycleExact<Shield>([] { return std::make_shared<Shield>(); });
            cell->reset(left + LANE_SIZE * column, LANE_SIZE * row + SHIELD_BORDER);
        }
    }
}

std::shared_ptr<Buffs> PlayState::loadBuffs() {
    // `withRecord` returns whatever the lambda returns, here the buff set built from the save
    // record.
    return std::make_shared<Buffs>(
        Save::withRecord([](const engine::data::Record& save) { return Buffs::fromSaveData(save); }));
}

void PlayState::loadStage(int stageIndex) {
    // The boss region overrides the stage index. A negative index means the dead-end stage, and an
    // index past the list throws.
    if (currentRegion == ChoiceType::BOSS)
        spawner = makeBossSpawner();
    else if (stageIndex < 0)
        spawner = makeDeadEndSpawner();
    else if (stageIndex < static_cast<int>(STAGE_LIST.size()))
        spawner =
            EnemySpawner::load(STAGE_LIST[static_cast<std::size_t>(stageIndex)], scoreCallback(), buffs);
    else
        throw std::out_of_range("No stage " + std::to_string(stageIndex));

    startStageMusic(stageBgm);
}

void PlayState::onStageComplete() {
    spawner = nullptr;
    lockFire = true;
    // Fire stays locked until a route is chosen; the choice waits for the fade over CHOICE_TIMER.
    fadeMusicOut(CHOICE_TIMER, [this] { onChoiceTimer(); });
}

void PlayState::onChoiceTimer() {
    if (runOver_)
        return; // lost while the music faded
    if (currentRegion == ChoiceType::BOSS) {
        endRun(true);
        return;
    }
    auto chooser =
        makeRouteChoice(makeContext(), [this, token = lifeToken()](auto action, ChoiceType region) {
            if (!token.expired())
                onRouteChosen(std::move(action), region);
        });
    if (chooser)
        openPlayOverlay(std::move(chooser));
    else
        onRouteChosen(nullptr, currentRegion); // no route map yet: the current region, no action
}

void PlayState::onGameOver() {
    endRun(false);
}

void PlayState::endRun(bool complete) {
    // Only the first call opens an overlay, so a loss and a boss completion cannot both show one.
    if (runOver_)
        return;
    runOver_ = true;
    openPlayOverlay(std::make_shared<GameOverState>(stagesComplete, buffs, score, complete));
}

RouteContext PlayState::makeContext() const {
    return {buffs, shieldGroup, aiTurretGroup, choiceGrid, sharedGroups.enemy};
}

void PlayState::onRouteChosen(std::shared_ptr<AbstractRouteAction> action, ChoiceType region) {
    if (action) {
        action->apply(makeContext());
        if (action->type == RouteActionType::PORTAL)
            stage = -100;
    }
    stagesComplete += 1;
    stage += 1;
    // Running past the last stage wraps to the first and raises the enemy quantity by 1. With 5
    // stages, stage 4 becomes 5, which wraps to 0.
    if (stage >= static_cast<int>(STAGE_LIST.size())) {
        stage = 0;
        buffs->enemyQty += 1.0;
    }

    if (region != currentRegion) {
        currentRegion = region;
        if (auto old = background->firstAlive()) {
            background->remove(old); // leaves its slot empty for the new backdrop
            old->destroy();
        }
        auto backdrop = std::make_shared<engine::Sprite>(0, 0);
        if (auto image = createBackground(region))
            backdrop->loadGraphic(image);
        background->add(backdrop);
        // The music is picked here but only starts when `loadStage` runs.
        stageBgm = regionMusic(region);
    }

    // The stage loads only once the music has stopped, and not at all if the run ended in the
    // meantime.
    stopMusicThen([this] {
        if (!runOver_)
            loadStage(stage);
    });

    if (G().mouse)
        G().mouse->hide();
    // Fire is unlocked at once, although the next spawner arrives only after the music stops.
    lockFire = false;
}

std::shared_ptr<engine::Graphic> PlayState::createBackground(ChoiceType region) {
    const Region* r = regionOf(region);
    return r ? graphicAsset(r->backdrop) : nullptr;
}

std::string PlayState::regionMusic(ChoiceType region) {
    const Region* r = regionOf(region);
    return r ? r->music : "";
}

std::shared_ptr<engine::OverlayScreen> PlayState::makeRouteChoice(RouteContext context,
                                                                  RouteChosen onChosen) {
    return std::make_shared<RouteChoiceState>(std::move(onChosen), std::move(context));
}

std::shared_ptr<AbstractEnemySpawner> PlayState::makeBossSpawner() {
    return std::make_shared<BossEnemySpawner>(scoreCallback(), buffs);
}

std::shared_ptr<AbstractEnemySpawner> PlayState::makeDeadEndSpawner() {
    return std::make_shared<DeadEndEnemySpawner>(scoreCallback(), buffs);
}

} // namespace brakmor
