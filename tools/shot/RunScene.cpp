#include "RunScene.hpp"

#include "GameAssets.hpp"
#include "GameTexts.hpp"
#include "SceneRegistry.hpp"

#include "../../tests/support/AutoAim.hpp"
#include "Save.hpp"
#include "TextCatalogue.hpp"
#include "engine/Globals.hpp"
#include "engine/Random.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/Timer.hpp"
#include "play/PlayState.hpp"
#include "play/route/RouteChoiceButton.hpp"
#include "play/route/RouteChoiceState.hpp"

#include <cstdlib>
#include <filesystem>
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
        // The run reads the saved upgrades: a save of its own, never the player's.
        const auto saveDir = std::filesystem::temp_directory_path() / "brakmor-shot-save";
        std::filesystem::create_directories(saveDir);
        setenv("BRAKMOR_SAVE_DIR", saveDir.c_str(), 1);
        brakmor::Save::init();

        host.globals().assets = loadGameAssets();
        host.globals().sound->setAssets(host.globals().assets.get());
        auto texts = std::make_shared<brakmor::TextCatalogue>();
        texts->init(*host.globals().assets, "en-GB", {});
        host.globals().catalogue = std::make_shared<GameTexts>(texts);

        host.globals().random->seed(7); // the same formations every time

        auto play = std::make_shared<brakmor::PlayState>();
        auto aim = std::make_shared<testsupport::AutoAim>();
        aim->engageFrom = ENGAGE_FROM;
        auto steps = std::make_shared<int>(0);
        auto hover = std::make_shared<int>(0);
        std::weak_ptr<brakmor::PlayState> weak = play;
        // Before every step: the scripted player's pointer and button for the next one.
        host.globals().timers().start(
            host.stepSeconds(),
            [&host, weak, aim, steps, hover](engine::Timer&) {
                auto state = weak.lock();
                if (!state || host.screen() != state)
                    return;
                if (auto route = std::dynamic_pointer_cast<brakmor::RouteChoiceState>(state->overlay())) {
                    if (auto cell = testsupport::AutoAim::firstRouteOffer(*route)) {
                        const double x = cell->x + 25, y = cell->y + (cell->choice->up ? 29 : 14);
                        const bool click = ++*hover > ROUTE_HOVER_STEPS;
                        host.input().scriptMouse(x, y, click);
                        if (click) {
                            host.input().scriptMouse(x, y, false);
                            *hover = 0;
                        }
                    }
                    return;
                }
                if (++*steps < GIVE_UP_STEP)
                    aim->apply(*state, host.input(), host.globals().width());
                else
                    host.input().scriptMouse(300, 240, false);
            },
            0);
        host.start(play);
    };
    // Aiming, firing, a kill with its explosion, the route choice with a tooltip, the broken wall, the
    // game-over overlay.
    run.steps = 5760;
    run.frames = {280, 320, 340, 1200, 5360, 5700};
    registry.add(std::move(run));
}

} // namespace shot
