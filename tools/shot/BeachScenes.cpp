#include "BeachScenes.hpp"

#include "GameAssets.hpp"
#include "SceneRegistry.hpp"

#include "../../tests/support/AutoAim.hpp"
#include "ManifestResources.hpp"
#include "MenuLinks.hpp"
#include "TextCatalogue.hpp"
#include "engine/Globals.hpp"
#include "engine/Random.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/Timer.hpp"
#include "play/event/beach/BeachPlayState.hpp"

#include <functional>
#include <memory>
#include <stdexcept>

namespace shot {

namespace {

/// The default library loaded, the beach bundle registered (and loaded when `loadBeach`), texts installed.
void setUp(engine::GameHost& host, bool loadBeach) {
    auto assets = loadGameAssets();
    host.globals().assets = assets;
    host.globals().sound->setAssets(assets.get());
    brakmor::ManifestResources::registerBeach(*assets);
    if (loadBeach)
        assets->finish(*assets->loadLibrary("beach"), "beach library");
    auto texts = std::make_shared<brakmor::TextCatalogue>();
    texts->init(*assets, "en-GB", {});
    host.globals().catalogue = texts;
}

/// Before every step while `play` is the screen: `script`(play, step number from 0).
using Script = std::function<void(brakmor::BeachPlayState&, int)>;

void everyStep(engine::GameHost& host, const std::shared_ptr<brakmor::BeachPlayState>& play, Script script) {
    std::weak_ptr<brakmor::BeachPlayState> weak = play;
    auto steps = std::make_shared<int>(0);
    host.globals().timers().start(
        host.stepSeconds(),
        [&host, weak, steps, script](engine::Timer&) {
            auto state = weak.lock();
            if (state && host.screen() == state)
                script(*state, (*steps)++);
        },
        0);
}

/// A beach run from `stage` with the scripted aim (enemies left alone until they pass `engageFrom`).
std::shared_ptr<brakmor::BeachPlayState> startRun(engine::GameHost& host, int stage, double engageFrom,
                                                  Script extra = {}) {
    setUp(host, true);
    host.globals().random->seed(5);
    auto play = std::make_shared<brakmor::BeachPlayState>();
    play->stage = stage;
    auto aim = std::make_shared<testsupport::AutoAim>();
    aim->engageFrom = engageFrom;
    everyStep(host, play, [&host, aim, extra](brakmor::BeachPlayState& state, int step) {
        if (!state.overlay())
            aim->apply(state, host.input(), host.globals().width());
        if (extra)
            extra(state, step);
    });
    host.start(play);
    return play;
}

} // namespace

void registerBeachScenes(SceneRegistry& registry) {
    Scene load;
    load.name = "beachload";
    load.description = "the loading screen of the beach bundle, then the beach fading in";
    load.start = [](engine::GameHost& host) {
        setUp(host, false);
        host.globals().assets->setLoadBudget(1); // one asset a frame, as a big pack would
        host.globals().setDefaultTransitions(engine::Transition::fade(0xFF000000, 0.2),
                                             engine::Transition::fade(0xFF000000, 0.2));
        host.start(brakmor::MenuLinks::newBeachEvent()); // as the mode selection opens it
    };
    load.steps = 60;
    load.frames = {14, 59};
    registry.add(std::move(load));

    Scene beach;
    beach.name = "beach";
    beach.description = "wave 7: crabs and hermit crabs walk up the sand and burn in the beam; the last "
                        "ones reach the castle column and bite holes into it";
    beach.start = [](engine::GameHost& host) { startRun(host, 6, 420); };
    beach.steps = 2101;
    beach.frames = {300, 1650, 2100};
    registry.add(std::move(beach));

    Scene boss;
    boss.name = "beachboss";
    boss.description = "the boss wave: the big hermit crab walks in under the beam, then hides in its "
                       "shell while two bands of crabs come";
    boss.start = [](engine::GameHost& host) { startRun(host, 9, 160); };
    boss.steps = 801;
    boss.frames = {200, 800};
    registry.add(std::move(boss));

    Scene build;
    build.name = "beachbuild";
    build.description = "the build phase after wave 3 over the beach: a large castle and three small ones "
                        "placed, then a valid and an invalid placement under the pointer";
    build.start = [](engine::GameHost& host) {
        startRun(host, 2, 420, [](brakmor::BeachPlayState& play, int step) {
            if (step != 0)
                return;
            // The wave is won at once, with 37 points to spend and a few castles bitten.
            play.sharedGroups.enemy->forEachAlive([](const auto& enemy) { enemy->kill(); });
            int i = 0;
            play.shieldGroup->forEachAlive([&i](const auto& castle) {
                if (i == 9)
                    castle->kill();
                else if (i % 5 == 2)
                    castle->hurt(0.5);
                ++i;
            });
            play.score = 37;
            play.onStageComplete();
        });
    };
    build.steps = 190;
    build.frames = {174, 189};
    // The build phase opens in step 90; like a player, the script waits the half second in which the game
    // refuses presses before it clicks. Large option, one large castle; small option, dragged over three
    // tiles; then the pointer rests on a free tile (frame 174) and, with the large option again, on the
    // last column (frame 189).
    build.input = "135 click 100 145; 140 mouse 650 120; 142 mouse 650 120 down; 144 mouse 650 120 up; "
                  "150 click 100 75; 155 mouse 600 300 down; 157 mouse 616 300 down; 159 mouse 632 300 down; "
                  "161 mouse 648 300 up; 170 mouse 700 200; 180 click 100 145; 185 mouse 760 200";
    registry.add(std::move(build));

    Scene result;
    result.name = "beachresult";
    result.description = "a lost beach run in wave 5: the result overlay over the frozen beach";
    result.start = [](engine::GameHost& host) {
        startRun(host, 4, 360, [](brakmor::BeachPlayState& play, int step) {
            if (step == 420 && !play.gameOverTriggered) {
                play.gameOverTriggered = true; // as the first enemy at the strip does
                play.onGameOver();
            }
        });
    };
    result.steps = 460;
    result.frames = {459};
    registry.add(std::move(result));
}

} // namespace shot
