#include "RunScene.hpp"

#include "SceneRegistry.hpp"
#include "ScriptedRun.hpp"

#include "../../tests/support/AutoAim.hpp"
#include "engine/Globals.hpp"
#include "play/PlayState.hpp"
#include "play/route/RouteChoiceButton.hpp"
#include "play/route/RouteChoiceState.hpp"

#include <memory>

namespace shot {

namespace {

/// Steps after which the scripted player lets go of the turret for good.
constexpr int GIVE_UP_STEP = 1200;
/// The player lets the enemies walk this far in before burning them, so the frames show them.
constexpr double ENGAGE_FROM = 260;
/// Steps the pointer rests on the route cell it will pick (its tooltip shows) before the click.
constexpr int ROUTE_HOVER_STEPS = 60;

} // namespace

void registerRunScene(SceneRegistry& registry) {
    Scene run;
    run.name = "run";
    run.description =
        "a normal run from stage 1: the aim tracks the enemy nearest the wall and fires, and the "
        "first route cell on offer is taken; after 20 s the player lets go, the wasps break "
        "through the shield wall and the run ends";
    run.start = [](engine::GameHost& host) {
        prepareRun(host, 7);
        auto play = std::make_shared<brakmor::PlayState>();
        auto aim = std::make_shared<testsupport::AutoAim>();
        aim->engageFrom = ENGAGE_FROM;
        auto steps = std::make_shared<int>(0);
        auto hover = std::make_shared<int>(0);
        playEachStep(host, play, [&host, aim, steps, hover](brakmor::PlayState& state) {
            if (auto route = std::dynamic_pointer_cast<brakmor::RouteChoiceState>(state.overlay())) {
                if (auto cell = testsupport::AutoAim::firstRouteOffer(*route)) {
                    const engine::Point at = testsupport::AutoAim::insideCell(*cell);
                    const bool click = ++*hover > ROUTE_HOVER_STEPS;
                    host.input().scriptMouse(at.x, at.y, click);
                    if (click) {
                        host.input().scriptMouse(at.x, at.y, false);
                        *hover = 0;
                    }
                }
                return;
            }
            if (++*steps < GIVE_UP_STEP)
                aim->apply(state, host.input(), host.globals().width());
            else
                host.input().scriptMouse(300, 240, false);
        });
        host.start(play);
    };
    // Aiming, firing, a kill with its explosion, the route choice with a tooltip, the broken wall, the
    // game-over overlay.
    run.steps = 5760;
    run.frames = {280, 320, 340, 1200, 5360, 5700};
    registry.add(std::move(run));
}

} // namespace shot
