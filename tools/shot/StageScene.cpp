/*
 * Registers the "stage" scene. It reads the stage number from the environment, loads the game's
 * assets, seeds the random source with that number and starts a StageScreen. The scene runs 900
 * steps and saves five frames.
 */
#include "StageScene.hpp"

#include "GameAssets.hpp"
#include "SceneRegistry.hpp"
#include "StageScreen.hpp"

#include "engine/Globals.hpp"
#include "engine/Random.hpp"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace shot {

namespace {

/// SHOT_STAGE as a stage number from 1 to 14; 5 when it is not set.
int chosenStage() {
    const char* text = std::getenv("SHOT_STAGE");
    // An unset or empty SHOT_STAGE gives stage 5.
    if (!text || !*text)
        return 5;
    char* end = nullptr;
    const long stage = std::strtol(text, &end, 10);
    // strtol stops at the first non-digit, so "5a" leaves end on 'a' and is refused. So are 0 and
    // 15, which fall outside 1 to 14.
    if (*end != '\0' || stage < 1 || stage > 14)
        throw std::invalid_argument(std::string("SHOT_STAGE must be a stage from 1 to 14, not '") + text +
                                    "'");
    return static_cast<int>(stage);
}

} // namespace

void registerStageScene(SceneRegistry& registry) {
    Scene scene;
    scene.name = "stage";
    scene.description =
        "the first waves of a stage file (SHOT_STAGE=1..14, default 5) against the wall, burnt "
        "by a turret that aims itself";
    scene.start = [](engine::GameHost& host) {
        const int stage = chosenStage();
        host.globals().assets = loadGameAssets();
        // The seed is the stage number itself, so SHOT_STAGE=3 always seeds with 3.
        host.globals().random->seed(static_cast<std::uint64_t>(stage)); // the same formations every run
        host.start(std::make_shared<StageScreen>(stage));
    };
    scene.steps = 900;
    // Steps count from 0, so 899 is the picture after the last of the 900 steps.
    scene.frames = {2, 60, 240, 480, 899};
    registry.add(std::move(scene));
}

} // namespace shot
