#include "BossScenes.hpp"

#include "SceneRegistry.hpp"
#include "ScriptedRun.hpp"

#include "../../tests/support/AutoAim.hpp"
#include "engine/Globals.hpp"
#include "play/PlayState.hpp"
#include "play/enemy/GiantBossEnemy.hpp"
#include "play/route/RouteChoiceState.hpp"
#include "play/route/action/BuffsRouteAction.hpp"

#include <memory>
#include <string>

namespace shot {

namespace {

/// A normal run's play screen that starts in `region` at stage `stage` with `stagesComplete` stages behind
/// it, as a route would bring it there, played by the scripted aim. `throughPortal`: the portal's action
/// has been applied, and the player leaves the dead end's giant alone.
Scene runScene(std::string name, std::string description, brakmor::ChoiceType region, int stage,
               int stagesComplete, bool throughPortal) {
    Scene scene;
    scene.name = std::move(name);
    scene.description = std::move(description);
    scene.start = [region, stage, stagesComplete, throughPortal](engine::GameHost& host) {
        prepareRun(host, 12);
        auto play = std::make_shared<brakmor::PlayState>();
        play->currentRegion = region;
        play->stageBgm = brakmor::PlayState::regionMusic(region);
        play->stage = stage;
        play->stagesComplete = stagesComplete;
        auto aim = std::make_shared<testsupport::AutoAim>();
        if (throughPortal)
            aim->ignore = [](const brakmor::AbstractEnemy& enemy) {
                return dynamic_cast<const brakmor::GiantBossEnemy*>(&enemy) != nullptr;
            };
        playEachStep(host, play, [&host, aim](brakmor::PlayState& state) {
            aim->apply(state, host.input(), host.globals().width());
        });
        host.start(play);
        if (throughPortal)
            brakmor::RouteChoiceState::PORTAL_ACTION->apply(play->makeContext());
    };
    return scene;
}

} // namespace

void registerBossScenes(SceneRegistry& registry) {
    Scene boss = runScene("boss",
                          "the boss region's stage: the centipede crawls and turns, sheds segments from its "
                          "tail as the laser burns it, and wasps come in; some 9000 steps burn it and the "
                          "run ends complete",
                          brakmor::ChoiceType::BOSS, 12, 12, false); // the shortest route: 12 cells
    boss.steps = 1800;
    boss.frames = {2, 300, 900, 1500, 1799};
    registry.add(std::move(boss));

    Scene deadEnd = runScene("deadend",
                             "the dead end after a portal: the giant spider walks in between two lanes of "
                             "spiders and the player leaves it alone; after some 7000 steps it has eaten "
                             "through the wall and the run is lost",
                             brakmor::ChoiceType::DARK, -99, 10, true); // a portal after 9 cells
    deadEnd.steps = 1800;
    deadEnd.frames = {2, 600, 1200, 1799};
    registry.add(std::move(deadEnd));
}

} // namespace shot
