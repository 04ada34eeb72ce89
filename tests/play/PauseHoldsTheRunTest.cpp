// The pause overlay holds the whole run still: what a play screen has scheduled (its music fades and the
// steps that wait for them, its timers) stands still under the pause overlay and under the settings opened
// over it, goes on from where it stood on "continue", and is dropped with the run on "exit".

#include "PlayScreenFixture.hpp"
#include "event/beach/BeachPlayFixture.hpp"

#include "MainMenuState.hpp"
#include "PauseMenuState.hpp"
#include "SettingsMenuState.hpp"
#include "engine/Globals.hpp"
#include "engine/Key.hpp"
#include "engine/Sound.hpp"
#include "engine/ui/Clickable.hpp"
#include "play/enemy/CrabEnemy.hpp"
#include "play/event/beach/BeachGameOverState.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using brakmor::ChoiceType;
using brakmor::PauseMenuState;
using playtest::ProbePlay;

namespace {

class PauseHoldsTheRunTest : public beachtest::BeachPlayTest {
protected:
    void SetUp() override {
        BeachPlayTest::SetUp();
        // Every screen fades in and out, as the main menu sets it up for the whole game.
        const auto fade = engine::Transition::fade(brakmor::MainMenuState::FADE_COLOUR,
                                                   brakmor::MainMenuState::FADE_SECONDS);
        host.globals().setDefaultTransitions(fade, fade);
    }

    /// Makes `play` current (after a change of screen when one is current) and returns it once created.
    template <class P> std::shared_ptr<P> begin(std::shared_ptr<P> play) {
        start(play);
        for (int i = 0; i < 60 && !play->created(); ++i)
            host.step();
        EXPECT_TRUE(play->created());
        return play;
    }
    /// A normal run with scripted stages, stepped until its first stage has loaded.
    std::shared_ptr<ProbePlay> scriptedRun() {
        auto play = std::make_shared<ProbePlay>();
        std::weak_ptr<ProbePlay> weak = play;
        play->stageSpawner = [weak](int) { return weak.lock()->scriptedSpawner(); };
        begin(play);
        for (int i = 0; i < 60 && play->loaded.empty(); ++i)
            host.step();
        return play;
    }
    /// A beach run with scripted waves, stepped until its first wave has loaded.
    std::shared_ptr<beachtest::ProbeBeach> beachRun() {
        auto play = begin(std::make_shared<beachtest::ProbeBeach>());
        for (int i = 0; i < 60 && play->loaded.empty(); ++i)
            host.step();
        return play;
    }

    void pressPause() {
        host.input().scriptKey(engine::Key::Escape, true);
        host.input().scriptKey(engine::Key::Escape, false);
    }

    /// Waits until buttons take presses (the pause holds everything meanwhile), then clicks the button
    /// `param` of the pause overlay.
    void clickPauseButton(const PauseMenuState& pause, const std::string& param) {
        settle();
        const auto button = pause.find<engine::ui::Clickable>("btn-" + param);
        ASSERT_NE(button, nullptr) << param;
        const engine::Point origin = button->parentOrigin();
        const double x = origin.x + button->x + button->width / 2,
                     y = origin.y + button->y + button->height / 2;
        host.input().scriptMouse(x, y, true);
        host.input().scriptMouse(x, y, false);
        host.step();
    }

    /// A wait of `length` steps has begun in the step just run (a fade or a timer started in it, which first
    /// counts in the next step) and ends with `done`. Pauses `into` steps into it, holds the pause open for
    /// two seconds (with the settings overlay over it for one, when the pause is the real one), continues,
    /// and checks that `done` comes exactly when the wait's last step has run, the pause's own steps not
    /// counted.
    void pauseWithin(engine::Screen& play, int length, int into, const std::function<bool()>& done) {
        SCOPED_TRACE("paused " + std::to_string(into) + " steps into a wait of " + std::to_string(length));
        steps(into);
        pressPause();
        host.step(); // the rest of the step in which the pause is pressed still runs
        auto pause = play.overlay();
        ASSERT_NE(pause, nullptr);
        ASSERT_FALSE(done());
        auto real = std::dynamic_pointer_cast<PauseMenuState>(pause);
        if (real) {
            real->onClickButton({"settings"});
            host.step();
            ASSERT_NE(std::dynamic_pointer_cast<brakmor::SettingsMenuState>(real->overlay()), nullptr);
        }
        for (int i = 0; i < 60; ++i) {
            host.step();
            ASSERT_FALSE(done()) << "under the overlays, step " << i;
        }
        if (real) {
            real->overlay()->close();
            host.step();
        }
        for (int i = 0; i < 60; ++i)
            host.step();
        EXPECT_FALSE(done());
        EXPECT_EQ(play.overlay(), pause) << "the pause overlay is still the one open";

        if (real) {
            clickPauseButton(*real, "continue");
        } else {
            pause->close();
            host.step();
        }
        EXPECT_EQ(play.overlay(), nullptr);
        for (int i = into + 1; i < length; ++i) {
            ASSERT_FALSE(done()) << "step " << i << " of the wait";
            host.step();
        }
        EXPECT_TRUE(done());
    }
};

// --- the normal run --------------------------------------------------------------------------------

TEST_F(PauseHoldsTheRunTest, TheFadeAfterAWonStageWaitsUnderThePauseForTheRouteChoiceOrTheRunsEnd) {
    for (const bool boss : {false, true}) {
        for (const int into : {0, 45, 88}) { // 88: the last step in which a pause still opens
            SCOPED_TRACE(boss ? "boss region" : "route choice");
            auto play = scriptedRun();
            play->withRouteChoice = true;
            if (boss) {
                play->onRouteChosen(nullptr, ChoiceType::BOSS);
                steps(12);
            }
            steps(12);
            play->scripted()->complete = true;
            host.step();
            pauseWithin(*play, 90, into, [&] {
                return boss ? std::dynamic_pointer_cast<brakmor::GameOverState>(play->overlay()) != nullptr
                            : play->routeChoice != nullptr;
            });
            if (boss)
                EXPECT_EQ(play->routeChoice, nullptr);
            else
                EXPECT_EQ(play->overlay(), play->routeChoice);
        }
    }
}

TEST_F(PauseHoldsTheRunTest, TheFadeBeforeAStageWaitsUnderThePauseAndItsMusicStartsOnlyAfterward) {
    for (const bool runStart : {true, false}) {
        for (const int into : {0, 10}) {
            SCOPED_TRACE(runStart ? "the run's first stage" : "the stage after a route choice");
            sound().playMusic("assets/music/menu.ogg"); // as the menus leave it
            auto play = std::make_shared<ProbePlay>();
            std::weak_ptr<ProbePlay> weak = play;
            play->stageSpawner = [weak](int) { return weak.lock()->scriptedSpawner(); };
            begin(play);
            std::size_t before = 0;
            if (!runStart) {
                steps(12);
                before = play->loaded.size();
                ASSERT_EQ(before, 1u);
                play->withRouteChoice = true;
                play->scripted()->complete = true;
                steps(1 + 90);
                ASSERT_NE(play->routeChoice, nullptr);
                sound().playMusic("assets/music/menu.ogg"); // the route choice's music
                play->routeChoice->closeCallback = [play] { play->chosen(nullptr, ChoiceType::SNOW); };
                play->routeChoice->close();
                host.step(); // chosen as the overlay closes, at the end of the step
            }
            const auto menuMusic = sound().music();
            pauseWithin(*play, 12, into, [&] { return play->loaded.size() > before; });
            EXPECT_NE(sound().music(), menuMusic);
            EXPECT_EQ(sound().music()->id(), runStart ? "assets/music/dark.ogg" : "assets/music/snow.ogg");
        }
    }
}

// --- the beach -------------------------------------------------------------------------------------

TEST_F(PauseHoldsTheRunTest, TheBeachsFadeAfterAWaveAndItsGameOverDelayWaitUnderThePause) {
    for (const int into : {0, 88}) {
        auto play = beachRun();
        steps(12);
        play->scripted()->complete = true;
        host.step();
        pauseWithin(*play, 90, into, [&] { return play->buildPhase != nullptr; });
        EXPECT_EQ(play->overlay(), play->buildPhase);
    }
    for (const int into : {0, 4}) {
        auto play = beachRun();
        steps(12);
        auto crab = std::make_shared<brakmor::CrabEnemy>();
        play->sharedGroups.enemy->add(crab);
        crab->reset(836, 240);
        crab->setExplosionGroup(play->sharedGroups.explosion);
        for (int i = 0; i < 60 && !play->gameOverTriggered; ++i)
            host.step();
        ASSERT_TRUE(play->gameOverTriggered);
        pauseWithin(*play, 6, into, [&] {
            return std::dynamic_pointer_cast<brakmor::BeachGameOverState>(play->overlay()) != nullptr;
        });
    }
}

TEST_F(PauseHoldsTheRunTest, ExitInTheLastMomentsOfAFadeDropsWhatWaitedAndPlaysOnlyTheMenusMusic) {
    struct Case {
        const char* name;
        int length; // of the wait begun in the last step
        std::function<void(beachtest::ProbeBeach&)> begin;
    };
    const Case cases[] = {
        {"the fade after a wave into the build phase", 90,
         [&](beachtest::ProbeBeach& play) {
             play.realBuildPhase = true; // it would start its own music
             play.scripted()->complete = true;
             host.step();
         }},
        {"the fade before the next wave", 12,
         [&](beachtest::ProbeBeach& play) {
             play.scripted()->complete = true;
             steps(1 + 90);
             ASSERT_NE(play.buildPhase, nullptr);
             play.buildPhase->close();
             host.step();
             sound().playMusic("beach:assets/bundle/beach/summer-wont-go-away.ogg"); // the build phase's
             play.buildCallback(brakmor::BuildResult{});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto play = beachRun();
        steps(12);
        c.begin(*play);
        const std::size_t loaded = play->loaded.size();
        const auto buildPhase = play->buildPhase;
        steps(c.length - 2);
        pressPause();
        host.step();
        auto pause = std::dynamic_pointer_cast<PauseMenuState>(play->overlay());
        ASSERT_NE(pause, nullptr);
        const auto runMusic = sound().music();
        clickPauseButton(*pause, "exit");
        std::shared_ptr<brakmor::MainMenuState> menu;
        for (int i = 0; i < 120 && !menu; ++i) {
            EXPECT_EQ(sound().music(), runMusic)
                << "no other music starts before the menu's: " << sound().music()->id() << " at " << i;
            host.step();
            menu = std::dynamic_pointer_cast<brakmor::MainMenuState>(host.screen());
        }
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(play->destroyed());
        EXPECT_EQ(play->buildPhase, buildPhase) << "no build phase opened";
        EXPECT_EQ(play->loaded.size(), loaded);
        EXPECT_EQ(sound().music()->id(), "assets/music/menu.ogg");
        EXPECT_TRUE(sound().music()->playing());
        EXPECT_EQ(host.globals().tweens().count(), 0u);
        EXPECT_EQ(host.globals().timers().count(), 0u);
    }
}

} // namespace
