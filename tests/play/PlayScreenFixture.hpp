#pragma once

#include "TextsFixture.hpp"

#include "Save.hpp"
#include "engine/OverlayScreen.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/assets/AssetFixture.hpp"
#include "play/AbstractEnemySpawner.hpp"
#include "play/GameOverState.hpp"
#include "play/PlayState.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace playtest {

/// A spawner that places nothing and reports completion when told to.
class ScriptedSpawner : public brakmor::AbstractEnemySpawner {
public:
    using AbstractEnemySpawner::AbstractEnemySpawner;
    bool complete = false;
    int updates = 0;
    void update(double, const brakmor::SharedGroups&) override { ++updates; }
    bool isComplete() override { return complete; }
};

/// An overlay standing in for the menus the play screen opens (pause, route choice).
class StandInOverlay : public engine::OverlayScreen {};

/// The normal play screen with its hooks opened up for tests: stand-ins for the pause menu and the route
/// choice, and stages that can be scripted.
class ProbePlay : public brakmor::PlayState {
public:
    using PlayState::openPlayOverlay;
    using PlayState::overlayPending;

    /// When set, `loadStage` stores this spawner instead of reading the stage file.
    std::function<std::shared_ptr<brakmor::AbstractEnemySpawner>(int)> stageSpawner;
    /// Stages loaded so far, in order.
    std::vector<int> loaded;
    int gameOvers = 0;

    /// When true, the route choice is a stand-in overlay; its callback lands in `chosen`.
    bool withRouteChoice = false;
    RouteChosen chosen;
    std::shared_ptr<StandInOverlay> routeChoice;
    std::shared_ptr<StandInOverlay> pauseMenu;

    void loadStage(int index) override {
        loaded.push_back(index);
        PlayState::loadStage(index);
        if (stageSpawner && currentRegion != brakmor::ChoiceType::BOSS && index >= 0)
            spawner = stageSpawner(index);
    }
    void onGameOver() override {
        ++gameOvers;
        PlayState::onGameOver();
    }
    /// The scripted spawner of the current stage, or nullptr.
    ScriptedSpawner* scripted() const { return dynamic_cast<ScriptedSpawner*>(spawner.get()); }

protected:
    std::shared_ptr<engine::OverlayScreen> makeRouteChoice(brakmor::RouteContext,
                                                           RouteChosen onChosen) override {
        if (!withRouteChoice)
            return nullptr;
        chosen = std::move(onChosen);
        routeChoice = std::make_shared<StandInOverlay>();
        return routeChoice;
    }
    std::shared_ptr<engine::OverlayScreen> makePauseMenu(std::function<void()> onClose) override {
        pauseMenu = std::make_shared<StandInOverlay>();
        pauseMenu->closeCallback = std::move(onClose);
        return pauseMenu;
    }
    std::shared_ptr<brakmor::AbstractEnemySpawner> makeBossSpawner() override { return scriptedSpawner(); }

public:
    std::shared_ptr<ScriptedSpawner> scriptedSpawner() {
        return std::make_shared<ScriptedSpawner>(scoreCallback(), buffs);
    }
};

/// The probe play screen with its scripted stages, but with the game's own route choice and the game's own
/// fight in the boss region.
class RoutedPlay : public ProbePlay {
protected:
    std::shared_ptr<engine::OverlayScreen> makeRouteChoice(brakmor::RouteContext context,
                                                           RouteChosen onChosen) override {
        return PlayState::makeRouteChoice(std::move(context), std::move(onChosen));
    }
    std::shared_ptr<brakmor::AbstractEnemySpawner> makeBossSpawner() override {
        return PlayState::makeBossSpawner();
    }
};

/// A headless host with the game's assets and texts, a save in a scratch folder, and helpers to run a play
/// screen step by step with scripted input.
class PlayScreenTest : public TextsTest {
protected:
    void SetUp() override {
        ::setenv("BRAKMOR_SAVE_DIR", scratch.path().c_str(), 1);
        brakmor::Save::init();
        host.globals().sound->setAssets(host.globals().assets.get());
    }
    void TearDown() override { ::unsetenv("BRAKMOR_SAVE_DIR"); }

    /// Starts `play` as the current screen (its create runs at once).
    template <class P> std::shared_ptr<P> start(std::shared_ptr<P> play) {
        host.start(play);
        return play;
    }
    /// A probe play screen of class P whose stages are scripted spawners (outside the boss region for a
    /// RoutedPlay).
    template <class P = ProbePlay> std::shared_ptr<P> startScripted() {
        auto play = std::make_shared<P>();
        std::weak_ptr<P> weak = play;
        play->stageSpawner = [weak](int) { return weak.lock()->scriptedSpawner(); };
        return start(play);
    }
    std::shared_ptr<RoutedPlay> startRouted() { return startScripted<RoutedPlay>(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            host.step();
    }
    /// Moves the pointer to (x, y) with the button down or up, seen from the next step.
    void pointer(double x, double y, bool down) { host.input().scriptMouse(x, y, down); }
    engine::SoundSystem& sound() { return *host.globals().sound; }

    assets_test::TempDir scratch;
};

} // namespace playtest
