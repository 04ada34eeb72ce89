/*
 * Sets a host up as the game would before a run, then lets a scripted player drive a play screen
 * through an engine timer that fires every step. The timer callback only runs the player while
 * that play screen is still alive and is the host's current screen.
 */
#include "ScriptedRun.hpp"

#include "GameAssets.hpp"
#include "ScratchFolder.hpp"

#include "Save.hpp"
#include "TextCatalogue.hpp"
#include "engine/Globals.hpp"
#include "engine/Random.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/Timer.hpp"
#include "play/PlayState.hpp"

#include <cstdlib>
#include <filesystem>

namespace shot {

void prepareRun(engine::GameHost& host, std::uint64_t seed) {
    const auto saveDir = scratchFolder() / "save";
    std::filesystem::create_directories(saveDir);
    // The last argument 1 overwrites any value already set, and the call comes before Save::init,
    // so the save always lands in the scratch folder.
    setenv("BRAKMOR_SAVE_DIR", saveDir.c_str(), 1);
    brakmor::Save::init();

    host.globals().assets = loadGameAssets();
    host.globals().sound->setAssets(host.globals().assets.get());
    auto texts = std::make_shared<brakmor::TextCatalogue>();
    texts->init(*host.globals().assets, "en-GB", {});
    host.globals().catalogue = texts;

    host.globals().random->seed(seed);
}

void playEachStep(engine::GameHost& host, const std::shared_ptr<brakmor::PlayState>& play,
                  std::function<void(brakmor::PlayState&)> player) {
    // Holding only a weak pointer means the timer does not keep the play state alive. Once the
    // host has moved on and the state is gone, the callback does nothing.
    std::weak_ptr<brakmor::PlayState> weak = play;
    host.globals().timers().start(
        host.stepSeconds(),
        [&host, weak, player = std::move(player)](engine::Timer&) {
            auto state = weak.lock();
            if (state && host.screen() == state)
                player(*state);
        },
        0);
}

} // namespace shot
