#pragma once

#include "PauseMenuState.hpp"

#include "engine/Globals.hpp"
#include "engine/Screen.hpp"
#include "engine/Sound.hpp"
#include "engine/SoundSystem.hpp"

#include <memory>

namespace menutest {

/// A run as the pause overlay sees it: it plays its music and a looped laser, counts its updates, and on
/// `pause` pauses every sound and opens a new pause overlay whose close callback resumes them.
class RunStandIn : public engine::Screen {
public:
    int updates = 0;
    int resumes = 0;
    std::shared_ptr<engine::Sound> laser;

    void create() override {
        auto& sound = *engine::G().sound;
        sound.playMusic("assets/music/dark.ogg");
        laser = sound.load("assets/sounds/laser.ogg", 1.0, true);
        laser->play();
    }
    void update(double elapsed) override {
        Screen::update(elapsed);
        ++updates;
    }
    void pause() {
        engine::G().sound->pause();
        openOverlay(std::make_shared<brakmor::PauseMenuState>([this] {
            ++resumes;
            engine::G().sound->resume();
        }));
    }
};

} // namespace menutest
